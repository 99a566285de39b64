/*
 * Keeps the play state and clocks of one clip and its one-shots, without making any sound itself.
 * Update moves the clocks on by frame time scaled by pitch, and the audio system reads the result.
 * It learns of a new start from a changed playId and of new one-shots from their serials.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Mathf::Clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Mathf::Clamp01(blend);
}

void AudioSource::SetTime(float seconds) {
    Restart(Mathf::Clamp(seconds, 0.0f, std::max(clip_.length, 0.0f)));
}

void AudioSource::Restart(float at) {
    // time_ runs on from here while startTime_ stays put; the new playId_ makes AudioSystem
    // replace the voice.
    time_ = at;
    startTime_ = at;
    ++playId_;
}

void AudioSource::Play() {
    if (clip_.empty()) return;
    playing_ = true;
    paused_ = false;
    Restart(0.0f);
}

void AudioSource::Pause() {
    // Ignored when nothing plays, so an idle source does not hold back a later one-shot.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.empty()) return;
    // Serials only grow and shots are added at the end, so the list stays sorted, as the searches
    // in AudioSystem require.
    oneShots_.push_back({clip, std::max(volumeScale, 0.0f), 0.0f, ++oneShotSerial_, false, {}});
}

void AudioSource::PlayOneShotAt(const AudioClip& clip, Vector3 position, float volumeScale) {
    if (clip.empty()) return;
    oneShots_.push_back({clip, std::max(volumeScale, 0.0f), 0.0f, ++oneShotSerial_, true, position});
}

void AudioSource::OnEnable() {
    world().System<AudioSystem>().AddSource(*this);
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->RemoveSource(*this);
}

void AudioSource::Update() {
    if (paused_) return;
    float dt = Time::deltaTime() * pitch_;
    if (playing_) AdvanceClip(dt);
    std::erase_if(oneShots_, [dt](OneShot& shot) {
        shot.time += dt;
        return shot.time >= shot.clip.length;
    });
}

// A looping clip of no length plays until stopped.
void AudioSource::AdvanceClip(float dt) {
    time_ += dt;
    if (time_ < clip_.length) return;
    if (!loop_) {
        playing_ = false;
        time_ = 0.0f;
    } else {
        // Keeps the overshoot: 2.3 s into a 2 s clip becomes 0.3. playId_ is left alone, so the
        // looping voice runs on undisturbed.
        time_ = clip_.length > 0.0f ? std::fmod(time_, clip_.length) : 0.0f;
    }
}

} // namespace engine
