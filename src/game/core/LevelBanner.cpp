#include "game/core/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayOnly.h"
#include "game/core/LevelDataHolder.h"

namespace game {

void LevelBanner::Start() {
    const LevelDataHolder* holder = LevelDataHolder::Instance();
    const auto index = static_cast<std::size_t>(holder ? holder->LevelIndex() : 0);
    if (engine::Text* text = title.Get()) text->text = index < levelNames.size() ? levelNames[index] : "";
}

// Counts only time in play, so a tutorial card or the pause menu does not use the banner up.
void LevelBanner::Update() {
    if (!GameplayOnly::Running()) return;
    shown += engine::Time::deltaTime();
    if (shown >= showFor) gameObject()->SetActive(false);
}

} // namespace game
