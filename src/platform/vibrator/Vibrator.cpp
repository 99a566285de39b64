#include "platform/vibrator/Vibrator.h"

#include "engine/input/Haptics.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
std::unique_ptr<Vibrator>& Slot() {
    static std::unique_ptr<Vibrator> vibrator = std::make_unique<ControllerVibrator>();
    return vibrator;
}
} // namespace

Vibrator& Vibrator::Current() { return *Slot(); }

void Vibrator::Install(std::unique_ptr<Vibrator> vibrator) {
    Slot() = vibrator ? std::move(vibrator) : std::make_unique<ControllerVibrator>();
}

void ControllerVibrator::Vibrate(std::int64_t milliseconds) {
    auto ms = std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max());
    engine::Haptics::Rumble(static_cast<int>(ms));
}

} // namespace platform
