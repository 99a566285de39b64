#pragma once

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace game {

struct GameContent;
class StatsMenu;

// The stats panel over the garage or the level: the car's weapon mounts and its stat rows, with a
// close button. Built hidden.
class StatsScreen {
public:
    static constexpr const char* Name = "Stats";

    static StatsMenu* Build(engine::Transform* canvas, const GameContent& content);
    // The button shows the panel.
    static void OpenWith(engine::Button& button, StatsMenu& menu);
    // The panel over the level, opened from the pause menu.
    static void AddToPauseMenu(engine::Transform* canvas, engine::Transform* pausePanel,
                               const GameContent& content);
};

} // namespace game
