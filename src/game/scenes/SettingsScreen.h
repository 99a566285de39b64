#pragma once

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The settings screen, the same in the garage and in the pause menu: volume sliders with their
// icons and step buttons, the switches, the render scale, and a close button. Built hidden.
class SettingsScreen {
public:
    static constexpr const char* Name = "Settings";

    static engine::GameObject* Build(engine::Transform* canvas);
    // The screen over the level, opened from the pause menu.
    static void AddToPauseMenu(engine::Transform* canvas, engine::Transform* pausePanel);
    // The button shows the screen.
    static void OpenWith(engine::Button& button, engine::GameObject& screen);
    // The frame-rate read-out over every scene, on a canvas of its own that survives scene loads.
    static void BuildFpsDisplay();
};

} // namespace game
