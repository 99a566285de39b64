#pragma once

namespace engine {
class AudioSystem;
class SoundBank;
} // namespace engine

namespace game {

// The game's mixer: music and effects, each with its volume the settings set in decibels, and
// the boss warnings, which duck the music while they sound. Every button clicks (the ones that
// close or leave with their own sound), and every switch.
class GameAudio {
public:
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSfxVolume = "SfxVolume";
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSfxGroup = "SFX";
    static constexpr const char* kWarningsGroup = "Warnings";
    // How far the music goes down under a warning.
    static constexpr float kWarningDuckDecibels = -12.0f;

    // Sounds the game itself plays (content names the rest).
    static constexpr const char* kEngineSound = "engine_hum";
    static constexpr const char* kSkidSound = "skid";
    static constexpr const char* kCrashSound = "crash";
    static constexpr const char* kLevelUpSound = "level_up";
    static constexpr const char* kHitSound = "zombie_hit";
    static constexpr const char* kDeathSound = "zombie_death";
    static constexpr const char* kSplatSound = "zombie_splat";
    static constexpr const char* kBossHitSound = "boss_hit";
    static constexpr const char* kBossDeathSound = "boss_death";
    static constexpr const char* kClickSound = "button_click";
    static constexpr const char* kBackSound = "button_back";
    static constexpr const char* kToggleSound = "toggle_click";
    static constexpr const char* kChestSound = "chest_open";
    static constexpr const char* kCardRollSound = "card_roll";
    static constexpr const char* kCardRollFinishedSound = "card_roll_finished";
    static constexpr const char* kCardRefreshSound = "card_refresh";
    static constexpr const char* kAdRewardSound = "ad_reward";
    static constexpr const char* kPurchaseSound = "purchase";
    static constexpr const char* kUnlockSound = "unlock";
    static constexpr const char* kMoneyPickupSound = "money_pickup";
    static constexpr const char* kHealthPickupSound = "health_pickup";
    static constexpr const char* kMagnetPickupSound = "magnet_pickup";
    static constexpr const char* kHealSound = "heal";
    static constexpr const char* kLevelWonSound = "level_won";
    static constexpr const char* kLevelLostSound = "level_lost";
    static constexpr const char* kReviveSound = "revive";
    static constexpr const char* kReviveTickSound = "revive_tick";
    static constexpr const char* kRejoinSound = "rejoin_wave";
    static constexpr const char* kUpgradeSound = "upgrade";
    static constexpr const char* kNotEnoughMoneySound = "not_enough_money";
    static constexpr const char* kLevelMusic = "level_music";
    static constexpr const char* kBossMusic = "boss_music";
    static constexpr const char* kGarageMusic = "garage_music";
    static constexpr const char* kGameSounds[] = {
        kEngineSound,       kSkidSound,         kCrashSound,    kLevelUpSound,   kHitSound,
        kDeathSound,        kSplatSound,        kBossHitSound,  kBossDeathSound, kClickSound,
        kBackSound,         kToggleSound,       kChestSound,    kCardRollSound,  kCardRollFinishedSound,
        kCardRefreshSound,  kAdRewardSound,     kPurchaseSound, kUnlockSound,    kMoneyPickupSound,
        kHealthPickupSound, kMagnetPickupSound, kHealSound,     kLevelWonSound,  kLevelLostSound,
        kReviveSound,       kReviveTickSound,   kRejoinSound,   kUpgradeSound,   kNotEnoughMoneySound,
        kLevelMusic,        kBossMusic,         kGarageMusic};

    // Sources that name no group play as effects. The sounds must outlive the audio system.
    static void Define(engine::AudioSystem& audio, engine::SoundBank& sounds);
};

} // namespace game
