#include "game/services/NimboVibrator.h"

#include "engine/store/PreferenceStore.h"
#include "platform/vibrator/Vibrator.h"

namespace game {

namespace {
constexpr const char* VibrationKey = "Vibration";
}

void NimboVibrator::Vibrate(std::int64_t milliseconds) {
    const engine::PreferenceStore* store = engine::PreferenceStore::Instance();
    if (store && store->GetInt(VibrationKey, 1) == 0) return;
    if (platform::Vibrator* vibrator = platform::Vibrator::Instance()) vibrator->Vibrate(milliseconds);
}

} // namespace game
