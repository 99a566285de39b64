#pragma once

#include <cstdint>

namespace game {

// Device vibration, honouring the player's vibration setting.
class NimboVibrator {
public:
    static void Vibrate(std::int64_t milliseconds);
};

} // namespace game
