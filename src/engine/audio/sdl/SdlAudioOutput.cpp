#include "engine/audio/sdl/SdlAudioOutput.h"

#include "engine/audio/Synth.h"
#include "engine/audio/VoiceMixer.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
// About 23 ms a block: short enough for a shot to land with its muzzle flash.
constexpr Uint16 kBlockFrames = 1024;

// The sound libraries under SDL write their own complaints to standard error while SDL looks for
// a device; SDL's error says it all in one line, so they are kept quiet for as long as it looks.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(VoiceMixer& mixer, std::string& reason) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer));
    SDL_AudioSpec want{};
    want.freq = Synth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device_ == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<AudioOutput> OpenAudioDevice(VoiceMixer& mixer, std::string& reason) {
    return SdlAudioOutput::Open(mixer, reason);
}

} // namespace engine
