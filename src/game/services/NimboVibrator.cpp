#include "game/services/NimboVibrator.h"

#include "engine/store/PreferenceStore.h"
#include "platform/vibrator/Vibrator.h"

namespace game {

namespace {
constexpr const char* VibrationKey = "Vibration";
}

void NimboVibrator::Vibrate(std::int64_t milliseconds) {
    if (engine::PreferenceStore::HasInstance() && engine::PreferenceStore::Instance().GetInt(VibrationKey, 1) == 0)
        return;
    platform::Vibrator::Current().Vibrate(milliseconds);
}

} // namespace game
