#pragma once

#include "engine/audio/AudioOutput.h"

#include <SDL.h>

namespace engine {

// The default audio device through SDL's own callback: the mixer is pulled on SDL's audio
// thread, and the game's changes to the voices are made under the device's lock.
class SdlAudioOutput final : public AudioOutput {
public:
    static std::unique_ptr<SdlAudioOutput> Open(VoiceMixer& mixer, std::string& reason);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Lock() override { SDL_LockAudioDevice(device_); }
    void Unlock() override { SDL_UnlockAudioDevice(device_); }

private:
    explicit SdlAudioOutput(VoiceMixer& mixer) : mixer_(mixer) {}
    static void Fill(void* self, Uint8* stream, int bytes);

    VoiceMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace engine
