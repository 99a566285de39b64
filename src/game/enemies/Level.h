#pragma once

#include "game/enemies/LevelTimeSlot.h"

#include <string>
#include <vector>

namespace game {

// A playable level's enemy schedule.
struct Level {
    int Id = 0;
    std::string DisplayName;
    float WaveDuration = 60.0f;
    std::vector<LevelTimeSlot> LevelTimeSlots;

    // The clock runs to the start of the last slot.
    float Duration() const {
        return WaveDuration * static_cast<float>(static_cast<int>(LevelTimeSlots.size()) - 1);
    }
};

} // namespace game
