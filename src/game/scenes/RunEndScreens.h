#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct ScreenAnimations;

// The screens at the end of a run on the level's canvas, each hidden until the run shows it.
class RunEndScreens {
public:
    // The win or lose screen with its EndScreen: time and best time, money, doubling and continue;
    // `fanfare` sounds as it shows.
    static engine::GameObject* BuildEndScreen(const char* name, const char* title, bool won,
                                              engine::Transform* canvas, const ScreenAnimations& animations,
                                              const engine::AudioClip& fanfare);
    // The revive panel (the Revive's first child): radial countdown, video and gems buttons; the
    // countdown ticks every second and `revived` sounds when the car is back.
    static engine::GameObject* BuildRevive(engine::Transform* canvas, const ScreenAnimations& animations,
                                           const engine::AudioClip& revived, const engine::AudioClip& tick,
                                           const engine::AudioClip& bought);
};

} // namespace game
