#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Canvas;
class ShapeRenderer;
class Text;
} // namespace engine

namespace game {

class LevelMap;
struct Level;

// A level's marker on the garage's map: locked, the next level to beat (its menu open), or
// finished. The menu holds the start button; the marker's canvas is seen through the map's camera.
class MapLevelButton : public engine::Component {
public:
    enum class LevelButtonState { locked = 0, unlocked = 1, finished = 2 };
    static constexpr const char* MaxLevelUnlockedKey = "MaxLevelUnlocked";

    engine::Event<MapLevelButton*> OpenedMenu;

    // Authored
    const Level* level = nullptr;
    engine::Ref<engine::Button> levelButton;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::GameObject> currentLevelMarker;
    engine::Ref<engine::GameObject> selectedLevelMarker;
    engine::Ref<engine::GameObject> levelMenu;
    engine::Ref<engine::Canvas> canvas; // the marker's labels and buttons, pinned to it in the world
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::ShapeRenderer> meshRenderer; // the marker's body, coloured by state
    engine::Color lockedMaterial{0.3f, 0.3f, 0.32f, 1.0f};
    engine::Color unlockedMaterial{0.95f, 0.42f, 0.12f, 1.0f};
    engine::Color finishedMaterial{0.35f, 0.8f, 0.3f, 1.0f};

    LevelButtonState State() const { return state; }
    LevelMap* Map() const { return levelMap.Get(); }

    void OpenMenu();
    void CloseMenu();

    void Awake() override;
    void Start() override;

private:
    void StartLevel();
    void SetState(LevelButtonState newState, const engine::Color& material, bool current);

    engine::Ref<LevelMap> levelMap;
    LevelButtonState state = LevelButtonState::locked;
};

} // namespace game
