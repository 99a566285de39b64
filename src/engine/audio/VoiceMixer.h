#pragma once

#include "engine/audio/SoundBank.h"

#include <cstdint>
#include <vector>

namespace engine {

// The sample mixer: voices of rendered sounds summed into interleaved stereo. Each voice has a
// gain, a pan (−1 left … 1 right, full level in the middle), a pitch (playback speed) and may
// loop or be paused, holding its place. Voices are limited per sound and overall; a new voice
// takes the place of the quietest one (the oldest of equals), or is refused when every voice it
// could replace is louder. Gain changes glide across one mixed block, so nothing clicks; a voice
// replaced before it was ever heard simply goes.
// Not thread-safe: an output that mixes on its own thread locks around every call.
class VoiceMixer {
public:
    using VoiceId = std::uint32_t; // 0: no voice
    static constexpr int kDefaultMaxVoices = 48;

    struct Params {
        float gain = 1.0f;
        float pan = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    explicit VoiceMixer(int maxVoices = kDefaultMaxVoices);

    // A voice of the rendered sound from `startFrame` on; 0 when refused.
    VoiceId Play(const SoundBank::Sound& sound, const Params& params, double startFrame = 0.0);
    // False when the voice is gone (ended, replaced or stopped); nothing changes then.
    bool Set(VoiceId id, const Params& params);
    // Fades out within the next block.
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const { return Find(id) != nullptr; }
    // Frames into its sound; −1 when the voice is gone.
    double Position(VoiceId id) const;
    // Voices sounding or paused, not counting those fading out.
    int ActiveVoices() const;

    // Overwrites frames × 2 floats (left, right) with the sum of the voices, clipped to [−1, 1].
    void Mix(float* out, int frames);

private:
    struct Voice {
        const SoundBank::Sound* sound = nullptr; // null: a free slot
        VoiceId id = 0;
        std::uint64_t started = 0;
        double position = 0.0;
        Params params;
        float left = 0.0f; // gains reached at the end of the last block
        float right = 0.0f;
        bool stopping = false;
        bool sounded = false; // mixed at least once
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    Voice* VictimFor(const SoundBank::Sound& sound);
    Voice& FreeSlot();
    static void Targets(const Voice& voice, float& left, float& right);
    // False once the voice is done.
    static bool MixVoice(Voice& voice, float* out, int frames);

    int maxVoices_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::uint64_t starts_ = 0;
};

} // namespace engine
