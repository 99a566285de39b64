#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Color.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class StatItem;
struct Weapon;

// The authored side of the two choice screens: what they offer, their odds and their looks.
struct LotteryContent {
    struct LevelUp {
        float openingDelay = 0.0f;
        int ftueDelay = 1;
        // Percent per rarity (common first), one row per player level from 1 to 30.
        std::array<std::vector<float>, 6> rarities;
        std::vector<const StatItem*> basePool;
        std::vector<const StatItem*> extension1;
        std::vector<const StatItem*> extension2;
        engine::AudioClip claimSound; // the claimed values summing up
    };
    struct WeaponChoice {
        float openingDelay = 0.0f;
        int ftueDelay = 1;
        std::vector<std::vector<const Weapon*>> pools; // by level index
    };
    struct CardLook {
        std::vector<engine::Color> frames;      // by rarity
        std::vector<engine::Color> backgrounds; // by rarity
        engine::Color weaponBackground;
        std::shared_ptr<const engine::AnimatorController> animator;
        engine::AudioClip appearSound;
    };

    LevelUp levelUp;
    WeaponChoice weapons;
    CardLook cards;
    std::shared_ptr<const engine::AnimatorController> screenAnimator;
};

} // namespace game
