#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClickSound.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SoundBank;

// Makes the sound sources heard. At the end of every frame each enabled source's playback state
// is carried over to the voices: a clip that (re)starts gets a voice from where the source
// starts it, new one-shots get theirs, pause holds them at their sample, volume, pitch, mute,
// the mixer groups' gains and the place on screen follow the source, and whatever the source
// stopped fades out. A looping clip that lost its voice to louder sounds gets one again when
// there is room. Without an output nothing is mixed at all.
class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    VoiceMixer& voices() { return voices_; }

    // Where clips are found by name; not owned, must outlive the system. Rendered once there is
    // an output to hear it.
    void SetBank(SoundBank* bank);
    // Null: silent. Replaces (and closes) the output before.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

    // A sound of no source, heard to its end whatever the game does (a menu's click).
    void PlayOneShot(const AudioClip& clip, float volume = 1.0f, const std::string& group = "");
    // What each kind of tap sounds like; none by default. A kind without its own sound clicks
    // as a plain press.
    void SetClickSound(ClickSound kind, AudioClip clip) { clicks_[static_cast<int>(kind)] = std::move(clip); }
    void PlayClick(ClickSound kind = ClickSound::Press);

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);

    void EndOfFrame() override;

private:
    using VoiceId = VoiceMixer::VoiceId;
    struct Entry {
        AudioSource* source = nullptr;
        VoiceId clip = 0;
        std::uint32_t clipPlayId = 0;
        std::uint64_t lastShot = 0; // newest one-shot already given its chance of a voice
        std::vector<std::pair<std::uint64_t, VoiceId>> shots;
    };

    void Sync();
    void SyncSource(Entry& entry);
    void SyncClip(Entry& entry, const VoiceMixer::Params& params);
    void SyncShots(Entry& entry, const VoiceMixer::Params& level, const VoiceMixer::Params& placed);
    void StopAll(Entry& entry);
    VoiceMixer::Params ParamsOf(const AudioSource& source);
    static VoiceMixer::Params Placed(VoiceMixer::Params params, Vector3 at, float blend);
    static VoiceMixer::Params ShotParams(const AudioSource& source, const AudioSource::OneShot& shot,
                                         VoiceMixer::Params level, const VoiceMixer::Params& placed);
    // Pan of a place on screen and the fall-off of gain beyond the screen's edge.
    static float Place(Vector3 at, float blend, float& gain);
    const std::string& GroupOf(const std::string& group) const;
    void CompactEntries();

    World& world_;
    AudioMixer mixer_;
    VoiceMixer voices_;
    SoundBank* bank_ = nullptr;
    std::vector<Entry> entries_;
    bool entriesHaveGaps_ = false;
    std::vector<VoiceId> free_; // voices of no source
    std::set<std::string> sounding_;
    AudioClip clicks_[3];
    std::unique_ptr<AudioOutput> output_; // last: closed before the voices it pulls from
};

} // namespace engine
