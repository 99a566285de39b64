#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>

#include <string>
#include <vector>

namespace engine {

// A sound emitter's playback state; a sound back-end turns it into output. The clip's clock runs
// at pitch × deltaTime while playing; at the clip's end a looping source starts over, any other
// stops. One-shots play alongside the clip and end by themselves. Pause holds everything, UnPause
// resumes it, Stop ends everything. Disabling the component stops it; enabling it plays it when
// playOnAwake is set. While enabled the source is heard through the world's AudioSystem; with a
// spatial blend above 0 it pans by where it (or a one-shot's own place) is on screen.
class AudioSource : public Component {
public:
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        std::uint64_t serial = 0; // later one-shots have larger serials
        bool placed = false;      // heard from `position` rather than from the source
        Vector3 position;
    };

    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume); // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch); // 0..3; playback never runs backwards
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // 0: heard in the middle (music, menus) … 1: panned by its place on screen.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    const std::string& outputAudioMixerGroup() const { return mixerGroup_; }
    void SetOutputAudioMixerGroup(std::string group) { mixerGroup_ = std::move(group); }

    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    // From the clip's start; nothing happens without a clip.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // A one-shot heard from a place of its own (one source voicing a whole horde).
    void PlayOneShotAt(const AudioClip& clip, Vector3 position, float volumeScale = 1.0f);

    // The clip is playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // The clip is playing, paused or not.
    bool isClipActive() const { return playing_; }
    // Changes whenever the clip (re)starts or is moved to another time, from startTime() on.
    std::uint32_t playId() const { return playId_; }
    float startTime() const { return startTime_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class AudioSystem;
    void AdvanceClip(float dt);
    void Restart(float at);

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    std::string mixerGroup_;
    float time_ = 0.0f;
    float startTime_ = 0.0f;
    std::uint32_t playId_ = 0;
    std::uint64_t oneShotSerial_ = 0;
    int audioSlot_ = -1; // place in the audio system while enabled
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
