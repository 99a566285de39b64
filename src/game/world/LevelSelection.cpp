/*
 * Fills a panel with one button per level in Start and starts the chosen level through the garage
 * menu. The stored highest unlocked level decides which buttons can be pressed, and it is read
 * once, so a later change does not reach buttons already made.
 */
#include "game/world/LevelSelection.h"

#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/Level.h"
#include "game/garage/GarageMenuController.h"
#include "game/services/NimboEventManager.h"
#include "game/world/MapLevelButton.h"

#include <string>

namespace game {

void LevelSelection::Start() {
    // Comes before the early return so the panel starts hidden even when no buttons can be made.
    ShowLevelSelection(false);
    if (!LevelButtonPrefab || !ButtonHolder) return;
    const int maxLevel = engine::PreferenceStore::Instance()->GetInt(MapLevelButton::MaxLevelUnlockedKey, 0);
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        engine::GameObject* object = LevelButtonPrefab.Instantiate(&ButtonHolder->transform());
        // One name per level, so a scenario can start any of them by path.
        object->SetName("Level" + std::to_string(i));
        auto* button = object->GetComponent<engine::Button>();
        // An object without a Button stays in the panel but is not listed, so positions in buttons
        // can differ from level indices.
        if (!button) continue;
        buttons.emplace_back(button);
        const int index = static_cast<int>(i);
        // The index is captured by value because the click comes after the loop has ended.
        button->onClick.Add(this, object, [index] {
            if (GarageMenuController* garage = GarageMenuController::Instance()) garage->LoadLevel(index, 1);
        });
        if (auto* label = object->GetComponentInChildren<engine::Text>(true))
            label->text = Levels[i]->DisplayName;
        // With a stored value of 2, levels 0 to 2 can be pressed; with nothing stored, only level
        // 0.
        button->interactable = maxLevel >= index;
    }
}

void LevelSelection::ShowLevelSelection(bool value) {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject()->SetActive(value);
    if (!value) return;
    const LevelDataHolder* levelData = LevelDataHolder::Instance();
    if (auto* events = Nimbo::NimboEventManager::Instance(); events && levelData)
        events->LogEvent("UI_Button_Garage_Play", "VehicleId", std::to_string(levelData->VehicleId()));
}

} // namespace game
