/*
 * Brings the mixer's voices in line with the enabled sources. EndOfFrame locks the output and
 * calls Sync, which steps the duckings, closes gaps in the entry list and then updates each
 * source's clip and one-shots. An entry remembers the voices it started and the last playId and
 * serial it saw, so changes are found by comparison. PlayOneShot starts voices that belong to no
 * source. Voices are touched only under the output's lock, because a device may be mixing them on
 * its own thread.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Beyond the screen's edge a placed sound fades out over half a screen.
constexpr float kFalloffPerScreen = 2.0f;

// Unlocks on every way out of a scope, early returns included. Copying is barred because a copy
// would unlock a second time.
class OutputLock {
public:
    explicit OutputLock(AudioOutput& output) : output_(output) { output_.Lock(); }
    ~OutputLock() { output_.Unlock(); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    AudioOutput& output_;
};

} // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() {
    // Closed before any member is destroyed, since a device may still be pulling from the voices
    // on its own thread.
    output_.reset();
}

void AudioSystem::SetBank(SoundBank* bank) {
    bank_ = bank;
    if (bank_ && output_) bank_->RenderAll();
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_.reset();
    // Bank and output may be set in either order; whichever comes second has the sounds rendered.
    if (bank_ && output) bank_->RenderAll();
    output_ = std::move(output);
}

void AudioSystem::AddSource(AudioSource& source) {
    // A slot of 0 or more means the source has already joined; a second entry would play it twice.
    if (source.audioSlot_ >= 0) return;
    source.audioSlot_ = static_cast<int>(entries_.size());
    entries_.push_back({&source, 0, source.playId(), 0, {}});
    // One-shots queued before the source joined are heard too.
    if (!source.oneShots().empty()) entries_.back().lastShot = source.oneShots().front().serial - 1;
}

void AudioSystem::RemoveSource(AudioSource& source) {
    if (source.audioSlot_ < 0) return;
    Entry& entry = entries_[static_cast<std::size_t>(source.audioSlot_)];
    if (output_) {
        OutputLock lock(*output_);
        StopAll(entry);
    }
    // Emptied rather than erased: erasing would shift the later entries and leave their sources
    // with wrong slots. CompactEntries removes the gap at the next Sync.
    entry = Entry{};
    source.audioSlot_ = -1;
    entriesHaveGaps_ = true;
}

void AudioSystem::CompactEntries() {
    if (!entriesHaveGaps_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.source == nullptr; });
    // Every entry may have moved, so each source is told its new slot; RemoveSource indexes by it.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].source->audioSlot_ = static_cast<int>(i);
    entriesHaveGaps_ = false;
}

void AudioSystem::StopAll(Entry& entry) {
    voices_.Stop(entry.clip);
    for (const auto& [serial, voice] : entry.shots)
        voices_.Stop(voice);
}

const std::string& AudioSystem::GroupOf(const std::string& group) const {
    return group.empty() ? mixer_.defaultGroup() : group;
}

void AudioSystem::PlayClick(ClickSound kind) {
    const AudioClip& own = clicks_[static_cast<int>(kind)];
    PlayOneShot(own.empty() ? clicks_[static_cast<int>(ClickSound::Press)] : own);
}

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume, const std::string& group) {
    if (!output_ || !bank_) return;
    const SoundBank::Sound* sound = bank_->Find(clip.name);
    if (!sound) return;
    VoiceMixer::Params params;
    params.gain = std::max(volume, 0.0f) * mixer_.GroupGain(GroupOf(group));
    OutputLock lock(*output_);
    // Finished voices are dropped before a new one is added, so the list does not grow with every
    // sound played.
    std::erase_if(free_, [this](VoiceId v) { return !voices_.IsPlaying(v); });
    if (VoiceId v = voices_.Play(*sound, params)) free_.push_back(v);
}

// Returns the pan and lowers the gain of places off screen. With blend 1, a place at x 0.75 and
// mid-height pans 0.5 at full gain; at x 1.25 it lies a quarter screen outside, so the pan is held
// at 1 and the gain is halved.
float AudioSystem::Place(Vector3 at, float blend, float& gain) {
    const Camera* camera = Camera::main();
    if (blend <= 0.0f || !camera) return 0.0f;
    const Vector3 view = camera->WorldToViewportPoint(at);
    // A place that is not in front of the camera is heard in the middle, with its gain unchanged.
    if (view.z <= 0.0f) return 0.0f;
    const float outside = std::max(std::fabs(view.x - 0.5f), std::fabs(view.y - 0.5f)) - 0.5f;
    if (outside > 0.0f) gain *= 1.0f - blend * std::min(1.0f, outside * kFalloffPerScreen);
    return std::clamp(view.x * 2.0f - 1.0f, -1.0f, 1.0f) * blend;
}

// The source's level (volume, mute, its groups) before its place on screen is counted.
VoiceMixer::Params AudioSystem::ParamsOf(const AudioSource& source) {
    VoiceMixer::Params p;
    p.gain =
        source.mute() ? 0.0f : source.volume() * mixer_.GroupGain(GroupOf(source.outputAudioMixerGroup()));
    p.pitch = source.pitch();
    p.loop = source.loop();
    p.paused = source.isPaused();
    return p;
}

VoiceMixer::Params AudioSystem::Placed(VoiceMixer::Params params, Vector3 at, float blend) {
    // params is this function's own copy, so lowering its gain leaves the caller's level as it
    // was.
    params.pan = Place(at, blend, params.gain);
    return params;
}

void AudioSystem::SyncClip(Entry& entry, const VoiceMixer::Params& params) {
    const AudioSource& source = *entry.source;
    const SoundBank::Sound* sound = source.isClipActive() ? bank_->Find(source.clip().name) : nullptr;
    const bool restarted = entry.clipPlayId != source.playId();
    entry.clipPlayId = source.playId();
    if (!sound || restarted) {
        voices_.Stop(entry.clip);
        entry.clip = 0;
        if (!sound) return;
        // Uses startTime rather than time: the source's clock may already have moved on since
        // Play, and starting there would cut off the beginning. Seconds times the sample rate give
        // the position in samples.
        entry.clip = voices_.Play(*sound, params, source.startTime() * Synth::kSampleRate);
        return;
    }
    if (voices_.Set(entry.clip, params)) return;
    // Lost to louder sounds: a loop comes back where the source has got to.
    if (params.loop && !params.paused)
        entry.clip = voices_.Play(*sound, params, source.time() * Synth::kSampleRate);
}

VoiceMixer::Params AudioSystem::ShotParams(const AudioSource& source, const AudioSource::OneShot& shot,
                                           VoiceMixer::Params level, const VoiceMixer::Params& placed) {
    // A shot with its own position starts from the unplaced level; starting from the placed one
    // would fade it for the source's position as well.
    if (!shot.placed)
        level = placed;
    else
        level = Placed(level, shot.position, source.spatialBlend());
    // A one-shot plays once even when its source loops.
    level.loop = false;
    level.gain *= shot.volumeScale;
    return level;
}

// One-shots are kept in the order they were played, so both lists are searched by serial.
void AudioSystem::SyncShots(Entry& entry, const VoiceMixer::Params& level, const VoiceMixer::Params& placed) {
    const AudioSource& source = *entry.source;
    const auto& shots = source.oneShots();
    const auto bySerial = [](const AudioSource::OneShot& shot, std::uint64_t serial) {
        return shot.serial < serial;
    };
    // Voices whose one-shot the source dropped (stopped, or its time ran out) go too.
    std::erase_if(entry.shots, [&](const std::pair<std::uint64_t, VoiceId>& voice) {
        const auto shot = std::lower_bound(shots.begin(), shots.end(), voice.first, bySerial);
        if (shot == shots.end() || shot->serial != voice.first) {
            voices_.Stop(voice.second);
            return true;
        }
        // When the voice is gone the pair is dropped, and the shot is not started again because
        // its serial is no longer above lastShot.
        return !voices_.Set(voice.second, ShotParams(source, *shot, level, placed));
    });
    for (auto shot = std::lower_bound(shots.begin(), shots.end(), entry.lastShot + 1, bySerial);
         shot != shots.end(); ++shot) {
        // Moved on before the lookup, so a shot whose sound is unknown, or that gets no voice, is
        // tried once and not again each frame.
        entry.lastShot = shot->serial;
        const SoundBank::Sound* sound = bank_->Find(shot->clip.name);
        if (!sound) continue;
        if (VoiceId v = voices_.Play(*sound, ShotParams(source, *shot, level, placed)))
            entry.shots.emplace_back(shot->serial, v);
    }
}

void AudioSystem::SyncSource(Entry& entry) {
    const AudioSource& source = *entry.source;
    // Most sources are silent most of the time (a pickup waiting for the car).
    if (!source.isClipActive() && source.oneShots().empty() && !entry.clip && entry.shots.empty()) return;
    const VoiceMixer::Params level = ParamsOf(source);
    const VoiceMixer::Params placed = Placed(level, source.transform().position(), source.spatialBlend());
    SyncClip(entry, placed);
    SyncShots(entry, level, placed);
    if (entry.clip || !entry.shots.empty()) sounding_.insert(GroupOf(entry.source->outputAudioMixerGroup()));
}

void AudioSystem::Sync() {
    // Duckings go by the groups noted in the previous Sync, because their depth must be set before
    // this pass reads any gain. A sound therefore starts to duck others one pass later.
    mixer_.UpdateDucking(world_.deltaTime(), [this](const std::string& group) {
        // A sounding group also counts for all its parents, so ducking by a parent reacts to its
        // children.
        return std::any_of(sounding_.begin(), sounding_.end(),
                           [&](const std::string& g) { return mixer_.IsInGroup(g, group); });
    });
    sounding_.clear();
    // Must come before the loop, since SyncSource follows each entry's source pointer and a
    // removed entry has none.
    CompactEntries();
    for (Entry& entry : entries_)
        SyncSource(entry);
}

void AudioSystem::EndOfFrame() {
    if (!output_) return;
    if (bank_) {
        // The lock ends with this block, before Advance, so an output that mixes on request does
        // so with the voices already up to date.
        OutputLock lock(*output_);
        Sync();
    }
    output_->Advance(world_.deltaTime());
}

} // namespace engine
