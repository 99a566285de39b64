#include "game/services/NimboVibrator.h"

#include "engine/store/PreferenceStore.h"
#include "game/services/NimboSettingsManager.h"
#include "platform/vibrator/Vibrator.h"

namespace game {

namespace {

// The setting as the settings hold it; before they exist, as the save does.
bool VibrationOn() {
    if (const NimboSettingsManager* settings = NimboSettingsManager::Instance()) return settings->Vibration();
    const engine::PreferenceStore* store = engine::PreferenceStore::Instance();
    return !store || store->GetInt(NimboSettingsManager::VibrationKey, 1) != 0;
}

} // namespace

void NimboVibrator::Vibrate(std::int64_t milliseconds) {
    if (!VibrationOn()) return;
    if (platform::Vibrator* vibrator = platform::Vibrator::Instance()) vibrator->Vibrate(milliseconds);
}

} // namespace game
