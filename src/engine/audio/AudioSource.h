#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {

// A sound emitter's playback state; a sound back-end turns it into output. The clip's clock runs
// at pitch × deltaTime while playing; at the clip's end a looping source starts over, any other
// stops. One-shots play alongside the clip and end by themselves. Pause holds everything, UnPause
// resumes it, Stop ends everything. Disabling the component stops it; enabling it plays it when
// playOnAwake is set.
class AudioSource : public Component {
public:
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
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

    // The clip is playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AdvanceClip(float dt);

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::string mixerGroup_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
