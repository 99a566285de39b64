#include "app/GarageAutopilot.h"
#include "app/ConsentPilot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UI.h"
#include "game/enemies/Level.h"
#include "game/world/LevelMap.h"
#include "game/world/MapLevelButton.h"

#include <algorithm>

namespace app {

namespace {
constexpr const char* kMapTab = "Garage/BottomMenu/Map";
}

std::string GarageAutopilot::StartButtonPath(int levelId) {
    return "MapLevel" + std::to_string(levelId) + "/LevelMenu/StartButton";
}

void GarageAutopilot::Start() {
    StartCoroutine(PlayNextLevel());
}

engine::Routine GarageAutopilot::PlayNextLevel() {
    co_await engine::WaitForSeconds{lookTime};
    if (ConsentPilot::AcceptWhenAsked() == ConsentPilot::Answer::AcceptedIntoTheFirstLevel) co_return;
    Press(kMapTab);
    co_await engine::WaitForSeconds{lookTime};
    // The furthest marker the map lets the player start.
    int next = 0;
    if (const auto* map = world().FindObjectOfType<game::LevelMap>())
        for (const auto& marker : map->LevelButtons())
            if (marker && marker->State() == game::MapLevelButton::LevelButtonState::unlocked)
                next = marker->level ? marker->level->Id : next;
    Press(StartButtonPath(next));
}

void GarageAutopilot::Press(const std::string& path) const {
    const std::string refused = engine::UI::Press(path);
    if (!refused.empty()) engine::Log::Warning("GarageAutopilot: cannot press " + path + ": " + refused);
}

} // namespace app
