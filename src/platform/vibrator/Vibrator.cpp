/*
 * Turns a vibration request into controller rumble, narrowing its 64-bit length to the engine's
 * int.
 */
#include "platform/vibrator/Vibrator.h"

#include "engine/input/Haptics.h"

#include <algorithm>
#include <limits>

namespace platform {

void ControllerVibrator::Vibrate(std::int64_t milliseconds) {
    // A negative length becomes 0, and one above the int range its maximum, so the cast cannot
    // wrap.
    auto ms = std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max());
    engine::Haptics::Rumble(static_cast<int>(ms));
}

} // namespace platform
