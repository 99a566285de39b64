#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class VoiceMixer;

// Where the mix goes. A device that mixes on its own thread is locked around every change the
// game makes to the voices; one that mixes on request does so as game time moves on.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Lock() {}
    virtual void Unlock() {}
    // Game time has moved on by `seconds`.
    virtual void Advance(float /*seconds*/) {}
};

// The speakers, pulling from the mixer on the audio thread. Null, with the reason in one line,
// when there is no audio device.
std::unique_ptr<AudioOutput> OpenAudioDevice(VoiceMixer& mixer, std::string& reason);

} // namespace engine
