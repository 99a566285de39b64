/*
 * Gathers the level markers below it and listens to each, so that opening one menu closes the one
 * opened before.
 */
#include "game/world/LevelMap.h"

#include "engine/core/GameObject.h"
#include "game/world/MapLevelButton.h"

namespace game {

void LevelMap::Awake() {
    for (MapLevelButton* marker : gameObject()->GetComponentsInChildren<MapLevelButton>(true)) {
        levelButtons.emplace_back(marker);
        marker->OpenedMenu.Add(this, &LevelMap::LevelButtonOpenedMenu);
    }
}

void LevelMap::LevelButtonOpenedMenu(MapLevelButton* opened) {
    // Without this check, a marker opened again would close its own menu.
    if (previousOpenedLevelMapButton == opened) return;
    if (MapLevelButton* previous = previousOpenedLevelMapButton.Get()) previous->CloseMenu();
    previousOpenedLevelMapButton = opened;
}

} // namespace game
