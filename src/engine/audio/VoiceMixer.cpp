/*
 * Keeps a fixed set of voice slots and sums the busy ones into a stereo block. Play picks a victim
 * if a limit is reached, then takes a slot. Set and Stop just change a voice's parameters or flag;
 * the next Mix acts on them by ramping from the gains the last block ended on to those Targets
 * gives. A stopping voice is already gone for Find and for the limits, but holds its slot until it
 * has faded.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Room beside the limit for voices still fading out.
constexpr int kFadeSlotsPerVoice = 2;

bool Quieter(const VoiceMixer::Params& a, std::uint64_t aStarted, const VoiceMixer::Params& b,
             std::uint64_t bStarted) {
    return a.gain != b.gain ? a.gain < b.gain : aStarted < bStarted;
}

} // namespace

VoiceMixer::VoiceMixer(int maxVoices)
    : maxVoices_(std::max(maxVoices, 1)), voices_(static_cast<std::size_t>(maxVoices_ * kFadeSlotsPerVoice)) {
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id && v.sound && !v.stopping) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    return const_cast<VoiceMixer*>(this)->Find(id);
}

int VoiceMixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound && !v.stopping; }));
}

double VoiceMixer::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : -1.0;
}

// The voice that must make way for a new one of `sound`: null when there is room.
VoiceMixer::Voice* VoiceMixer::VictimFor(const SoundBank::Sound& sound) {
    int same = 0;
    int all = 0;
    Voice* quietestSame = nullptr;
    Voice* quietestAll = nullptr;
    for (Voice& v : voices_) {
        if (!v.sound || v.stopping) continue;
        ++all;
        if (!quietestAll || Quieter(v.params, v.started, quietestAll->params, quietestAll->started))
            quietestAll = &v;
        if (v.sound != &sound) continue;
        ++same;
        if (!quietestSame || Quieter(v.params, v.started, quietestSame->params, quietestSame->started))
            quietestSame = &v;
    }
    // The sound's own limit is tested first, so a sound that has reached it replaces one of its
    // own voices even when there is room overall.
    if (same >= std::max(sound.maxVoices, 1)) return quietestSame;
    if (all >= maxVoices_) return quietestAll;
    return nullptr;
}

// Play calls VictimFor first, which leaves at most maxVoices_ − 1 voices that are not stopping.
// With twice maxVoices_ slots, a full table therefore holds a fading voice, and oldestFading is
// not null after the loop.
VoiceMixer::Voice& VoiceMixer::FreeSlot() {
    Voice* oldestFading = nullptr;
    for (Voice& v : voices_) {
        if (!v.sound) return v;
        if (v.stopping && (!oldestFading || v.started < oldestFading->started)) oldestFading = &v;
    }
    // Every slot is busy fading: the oldest fade ends at once.
    *oldestFading = Voice{};
    return *oldestFading;
}

VoiceMixer::VoiceId VoiceMixer::Play(const SoundBank::Sound& sound, const Params& params, double startFrame) {
    if (sound.samples.empty()) return 0;
    if (Voice* victim = VictimFor(sound)) {
        if (victim->params.gain > params.gain) return 0;
        // A voice not yet mixed may already hold its full gains, so fading it out would make it
        // heard for a block.
        if (victim->sounded) victim->stopping = true;
        else *victim = Voice{};
    }
    Voice& v = FreeSlot();
    v = Voice{};
    // The voice keeps only this pointer, so the sound must stay where it is for as long as the
    // voice plays.
    v.sound = &sound;
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    v.started = ++starts_;
    v.params = params;
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(sound.samples.size() - 1));
    // From the start a sound's own attack shapes its onset; from the middle it glides in.
    if (startFrame <= 0.0) Targets(v, v.left, v.right);
    return v.id;
}

bool VoiceMixer::Set(VoiceId id, const Params& params) {
    Voice* v = Find(id);
    if (!v) return false;
    v->params = params;
    return true;
}

void VoiceMixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->stopping = true;
}

void VoiceMixer::Targets(const Voice& voice, float& left, float& right) {
    const Params& p = voice.params;
    const float gain = voice.stopping || p.pitch <= 0.0f ? 0.0f : std::max(p.gain, 0.0f);
    const float pan = std::clamp(p.pan, -1.0f, 1.0f);
    // Panning lowers the far side only: at 0.5 the left gets half the gain and the right all of
    // it.
    left = gain * std::min(1.0f, 1.0f - pan);
    right = gain * std::min(1.0f, 1.0f + pan);
}

bool VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
    float targetLeft = 0.0f;
    float targetRight = 0.0f;
    Targets(v, targetLeft, targetRight);
    const float* samples = v.sound->samples.data();
    const auto size = static_cast<double>(v.sound->samples.size());
    const std::size_t last = v.sound->samples.size() - 1;
    const bool loop = v.params.loop;
    const double step = std::max(v.params.pitch, 0.0f);
    const float stepLeft = (targetLeft - v.left) / static_cast<float>(frames);
    const float stepRight = (targetRight - v.right) / static_cast<float>(frames);
    float left = v.left;
    float right = v.right;
    double position = v.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= size) {
            if (!loop) return false;
            // At a high pitch one step can pass the end of a short sound more than once, hence
            // whole lengths are taken off.
            position -= size * std::floor(position / size);
        }
        const auto index = static_cast<std::size_t>(position);
        const float a = samples[index];
        // At position 2.25 the output is three quarters of sample 2 and one quarter of sample 3.
        // The last sample blends into the first one in a loop, otherwise into silence.
        const float b = index < last ? samples[index + 1] : (loop ? samples[0] : 0.0f);
        const float s = a + (b - a) * static_cast<float>(position - static_cast<double>(index));
        left += stepLeft;
        right += stepRight;
        out[2 * i] += s * left;
        out[2 * i + 1] += s * right;
        position += step;
    }
    v.position = position;
    v.sounded = true;
    v.left = targetLeft;
    v.right = targetRight;
    // A stopping voice has come down to zero gain by now, so it ends after this one block.
    return !v.stopping && (loop || position < size);
}

void VoiceMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        // A paused voice that was stopped is still mixed, or it would hold its slot until FreeSlot
        // reclaimed it.
        if (!v.sound || (v.params.paused && !v.stopping)) continue;
        if (!MixVoice(v, out, frames)) v = Voice{};
    }
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine
