/*
 * Leads the garage to a level by pressing UI buttons from a coroutine begun in Start. The routine
 * deals with the consent question first, then tries the map, and turns to the level list only when
 * the map has no unlocked marker. It waits lookTime before each new look at the screen, so a press
 * and the choice that follows it fall in different frames.
 */
#include "app/GarageAutopilot.h"
#include "app/ConsentPilot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/enemies/Level.h"
#include "game/world/LevelMap.h"
#include "game/world/LevelSelection.h"
#include "game/world/MapLevelButton.h"

#include <algorithm>
#include <optional>

namespace app {

namespace {
constexpr const char* kMapTab = "Garage/BottomMenu/Map";
constexpr const char* kGarageTab = "Garage/BottomMenu/Garage";
constexpr const char* kPlayButton = "Garage/GarageScreen/PlayButton";
} // namespace

std::string GarageAutopilot::StartButtonPath(int levelId) {
    return "MapLevel" + std::to_string(levelId) + "/LevelMenu/StartButton";
}

void GarageAutopilot::Start() {
    StartCoroutine(PlayNextLevel());
}

engine::Routine GarageAutopilot::PlayNextLevel() {
    co_await engine::WaitForSeconds{lookTime};
    // With this answer the routine ends before pressing a garage button.
    if (ConsentPilot::AcceptWhenAsked() == ConsentPilot::Answer::AcceptedIntoTheFirstLevel) co_return;
    Press(kMapTab);
    co_await engine::WaitForSeconds{lookTime};
    // The furthest marker the map lets the player start.
    std::optional<int> next;
    // There is no break, so the last unlocked marker in list order wins: if the second and fourth
    // match, the fourth's level id is kept.
    if (const auto* map = world().FindObjectOfType<game::LevelMap>())
        for (const auto& marker : map->LevelButtons())
            if (marker && marker->level &&
                marker->State() == game::MapLevelButton::LevelButtonState::unlocked)
                next = marker->level->Id;
    if (next) {
        Press(StartButtonPath(*next));
        co_return;
    }
    // Every level beaten: the map offers no start, so replay the last level from the list.
    Press(kGarageTab);
    co_await engine::WaitForSeconds{lookTime};
    Press(kPlayButton);
    co_await engine::WaitForSeconds{lookTime};
    Press(ListButtonPath(LastListedLevel()));
}

std::string GarageAutopilot::ListButtonPath(int index) {
    return "Garage/LevelSelection/Panel/Box/Levels/Level" + std::to_string(index);
}

// Later buttons overwrite earlier ones: with 0 and 1 interactable and 2 not, the result is 1.
// Without a list or an interactable button it is 0.
int GarageAutopilot::LastListedLevel() const {
    int last = 0;
    if (const auto* list = world().FindObjectOfType<game::LevelSelection>())
        for (std::size_t i = 0; i < list->Buttons().size(); ++i)
            if (list->Buttons()[i] && list->Buttons()[i]->IsInteractable()) last = static_cast<int>(i);
    return last;
}

// A refused press is only logged, and the routine goes on to its next step.
void GarageAutopilot::Press(const std::string& path) const {
    const std::string refused = engine::UI::Press(path);
    if (!refused.empty()) engine::Log::Warning("GarageAutopilot: cannot press " + path + ": " + refused);
}

} // namespace app
