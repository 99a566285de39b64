/*
 * Checks what the stored MaxLevelUnlocked value does to the level markers on the map and to the
 * buttons of the level list. The map tests set the value, call BuildMap and run one frame, after
 * which the markers have their states and the menu of the unlocked level is open. Pressing a
 * marker's button then moves the open menu from one marker to another. The list test builds its
 * own LevelSelection over the same five levels.
 */
#include "game/world/LevelMap.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/enemies/Level.h"
#include "game/garage/GarageFixture.h"
#include "game/world/LevelSelection.h"
#include "game/world/MapLevelButton.h"

#include <vector>

using namespace game;
using State = MapLevelButton::LevelButtonState;

namespace {

class LevelMapTest : public GarageFixture {
protected:
    // Sized once and never grown, because markers and the list keep pointers to its elements. Ids
    // run from 0 and equal the index.
    LevelMapTest() : levels(5) {
        for (int i = 0; i < 5; ++i)
            levels[static_cast<std::size_t>(i)].Id = i;
    }

    // Call it after the store is set and before Frame. The markers are created as children of the
    // map, in level order, so the vectors from States and OpenMenus can be read by level id.
    void BuildMap() {
        map = Create<LevelMap>("Map");
        for (const Level& level : levels) {
            engine::GameObject* object = world.CreateGameObject("Marker", &map->transform());
            auto* marker = object->AddComponent<MapLevelButton>();
            marker->level = &level;
            marker->levelMenu = world.CreateGameObject("Menu", &object->transform());
            marker->selectedLevelMarker = world.CreateGameObject("Selected", &object->transform());
            marker->currentLevelMarker = world.CreateGameObject("Current", &object->transform());
            // The button hangs under the canvas, apart from its marker, and is tied to it only by
            // this pointer.
            marker->levelButton = engine::DefaultControls::CreateButton("Tap", &canvas->transform(), "");
            markers.push_back(marker);
        }
    }

    std::vector<State> States() const {
        std::vector<State> out;
        for (const MapLevelButton* m : markers)
            out.push_back(m->State());
        return out;
    }
    std::vector<bool> OpenMenus() const {
        std::vector<bool> out;
        for (const MapLevelButton* m : markers)
            out.push_back(m->levelMenu->activeSelf());
        return out;
    }

    std::vector<Level> levels;
    LevelMap* map = nullptr;
    std::vector<MapLevelButton*> markers;
};

TEST_F(LevelMapTest, AFreshInstallOpensTheFirstLevelOnly) {
    // Nothing is stored, which counts as level 0 being the highest open one.
    BuildMap();
    Frame();
    EXPECT_EQ(States(), (std::vector<State>{State::unlocked, State::locked, State::locked, State::locked,
                                            State::locked}));
    EXPECT_EQ(OpenMenus(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(markers[0]->currentLevelMarker->activeSelf());
    markers[3]->levelButton->Press(); // locked: no action
    EXPECT_EQ(OpenMenus(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(LevelMapTest, BeatenLevelsAreFinishedAndOpeningOneClosesTheOther) {
    // The value is the id of the highest open level, not a count: 0 and 1 are finished, 2 is
    // unlocked, 3 and 4 stay locked.
    store->SetInt("MaxLevelUnlocked", 2);
    BuildMap();
    Frame();
    EXPECT_EQ(States(), (std::vector<State>{State::finished, State::finished, State::unlocked, State::locked,
                                            State::locked}));
    EXPECT_EQ(OpenMenus(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_FALSE(markers[0]->currentLevelMarker->activeSelf());
    // A finished level can still be opened, and doing so closes the menu of level 2.
    markers[0]->levelButton->Press();
    EXPECT_EQ(OpenMenus(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(markers[0]->selectedLevelMarker->activeSelf());
    EXPECT_FALSE(markers[2]->selectedLevelMarker->activeSelf());
    EXPECT_EQ(map->OpenedLevelButton(), markers[0]);
    int opened = 0;
    // Added after the first press, so it counts the second alone: the event is raised again
    // although the menus stay as they are.
    markers[0]->OpenedMenu.Add([&](MapLevelButton*) { ++opened; });
    markers[0]->levelButton->Press(); // the open one again: nothing changes
    EXPECT_EQ(OpenMenus(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(opened, 1);
}

TEST_F(LevelMapTest, TheListLetsThePlayerPressUpToTheUnlockedLevel) {
    store->SetInt("MaxLevelUnlocked", 1);
    auto* selection = Create<LevelSelection>("LevelSelection");
    engine::GameObject* panel = world.CreateGameObject("Panel", &selection->transform());
    selection->ButtonHolder = panel;
    selection->LevelButtonPrefab = engine::Template("Button", [](engine::GameObject& root) {
        engine::DefaultControls::CreateText("Label", &root.transform(), "");
        root.AddComponent<engine::Button>();
    });
    for (Level& level : levels) {
        level.DisplayName = "Level " + std::to_string(level.Id);
        selection->Levels.push_back(&level);
    }
    Frame();
    // The panel stays hidden until ShowLevelSelection(true), though its buttons are already built.
    EXPECT_FALSE(panel->activeSelf());
    std::vector<bool> interactable;
    for (const auto& button : selection->Buttons())
        interactable.push_back(button->interactable);
    // With 1 stored, ids 0 and 1 can be pressed.
    EXPECT_EQ(interactable, (std::vector<bool>{true, true, false, false, false}));
    // The panel is still inactive here, so the search has to include inactive children.
    EXPECT_EQ(selection->Buttons()[2]->gameObject()->GetComponentInChildren<engine::Text>(true)->text,
              "Level 2");
    selection->ShowLevelSelection(true);
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
