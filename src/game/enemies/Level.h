#pragma once

#include "engine/math/AnimationCurve.h"
#include "game/enemies/LevelTimeSlot.h"

#include <string>
#include <vector>

namespace game {

// A playable level's enemy schedule.
struct Level {
    int Id = 0;
    std::string DisplayName;
    // Target strength of the horde over the level's time, 0 to 1.
    engine::AnimationCurve Difficulty;
    float DifficultyModifier = 200.0f;
    float WaveDuration = 60.0f;
    std::vector<LevelTimeSlot> LevelTimeSlots;

    // The clock runs to the start of the last slot.
    float Duration() const {
        return WaveDuration * static_cast<float>(static_cast<int>(LevelTimeSlots.size()) - 1);
    }
    // Where the clock stands in the level, 0 to 1. A level of one slot is at its end from the start.
    float Progress(float timer) const { return Duration() > 0.0f ? timer / Duration() : 1.0f; }
};

} // namespace game
