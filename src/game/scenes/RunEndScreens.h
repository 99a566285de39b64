#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct ScreenAnimations;

// The screens at the end of a run on the level's canvas, each hidden until the run shows it.
class RunEndScreens {
public:
    // The win or lose screen with its EndScreen: time and best time, money, doubling and continue.
    static engine::GameObject* BuildEndScreen(const char* name, const char* title, bool won,
                                              engine::Transform* canvas, const ScreenAnimations& animations);
    // The revive panel (the Revive's first child): radial countdown, video and gems buttons.
    static engine::GameObject* BuildRevive(engine::Transform* canvas, const ScreenAnimations& animations);
};

} // namespace game
