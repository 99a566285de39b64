#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/enemies/Level.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

// The level's director: owns the level clock and raises the win when the end boss dies.
class EnemySpawner : public engine::Component {
public:
    static EnemySpawner* Instance();

    const game::Level* Level() const { return level; }
    float Timer() const { return timer; }

    engine::Event<> EndBossKilled;

    // Authored
    std::vector<game::Level> Levels;
    engine::Ref<engine::Text> timerDisplay;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void UpdateClockLabel();

    const game::Level* level = nullptr;
    float timer = 0.0f;
};

} // namespace game
