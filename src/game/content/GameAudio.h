#pragma once

namespace engine {
class AudioMixer;
}

namespace game {

// The game's mixer: music and effects, each with its volume the settings set in decibels, and
// the boss warnings, which duck the music while they sound.
class GameAudio {
public:
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSfxVolume = "SfxVolume";
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSfxGroup = "SFX";
    static constexpr const char* kWarningsGroup = "Warnings";
    // How far the music goes down under a warning.
    static constexpr float kWarningDuckDecibels = -12.0f;

    // Sources that name no group play as effects.
    static void Define(engine::AudioMixer& mixer);
};

} // namespace game
