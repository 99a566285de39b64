/*
 * Sets a marker's state once, in Start, by comparing its level's Id with the stored highest
 * unlocked level. Awake first ties the marker to its map and start button. Opening the menu raises
 * OpenedMenu, which the map uses to close the previous one.
 */
#include "game/world/MapLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/enemies/Level.h"
#include "game/garage/GarageMenuController.h"
#include "game/world/LevelMap.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}
} // namespace

void MapLevelButton::Awake() {
    levelMap = gameObject()->GetComponentInParent<LevelMap>();
    if (canvas && levelMap) canvas->worldCamera = levelMap->MapCamera();
    if (startButton) startButton->onClick.Add(this, &MapLevelButton::StartLevel);
    if (levelName && level) levelName->text = level->DisplayName;
}

void MapLevelButton::StartLevel() {
    if (GarageMenuController* garage = GarageMenuController::Instance(); garage && level)
        garage->LoadLevel(level->Id, 1);
}

// With a stored value of 2, Id 1 is finished, Id 2 is unlocked with its menu open, and Id 3 is
// locked. A locked marker returns before the click listener is added.
void MapLevelButton::Start() {
    CloseMenu();
    if (!level) return;
    const int maxLevel = engine::PreferenceStore::Instance()->GetInt(MaxLevelUnlockedKey, 0);
    if (level->Id > maxLevel) {
        SetState(LevelButtonState::locked, lockedMaterial, false);
        return;
    }
    if (levelButton) levelButton->onClick.Add(this, &MapLevelButton::OpenMenu);
    if (level->Id == maxLevel) {
        // The state must be set before the menu is opened: it begins as locked, and OpenMenu does
        // nothing while it is.
        SetState(LevelButtonState::unlocked, unlockedMaterial, true);
        OpenMenu();
    } else {
        SetState(LevelButtonState::finished, finishedMaterial, false);
    }
}

void MapLevelButton::SetState(LevelButtonState newState, const engine::Color& material, bool current) {
    state = newState;
    Show(currentLevelMarker, current);
    if (meshRenderer) meshRenderer->color = material;
}

void MapLevelButton::OpenMenu() {
    if (state == LevelButtonState::locked) return;
    Show(levelMenu, true);
    Show(selectedLevelMarker, true);
    OpenedMenu.Invoke(this);
}

// Raises no event, so the map can call it while handling OpenedMenu without being called back.
void MapLevelButton::CloseMenu() {
    Show(levelMenu, false);
    Show(selectedLevelMarker, false);
}

} // namespace game
