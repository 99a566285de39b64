#pragma once

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace game {

class NimboPauseMenu;

// The pause controls of the level scene: the HUD's pause button (which also carries the Escape
// key) and the overlay "PauseMenu" with its resume button, shut at first.
struct NimboPauseMenuBuilder {
    struct Parts {
        NimboPauseMenu* menu;
        engine::Button* pauseButton;
        engine::Button* resumeButton;
    };

    // Build the overlay after the HUD so that it covers it.
    static Parts Build(engine::Transform* canvas, engine::Transform* hud);
};

} // namespace game
