#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "game/enemies/Enemy.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace game {

// One kind of enemy as authored in enemies.json: the values its template gives the enemy, its
// physics body and its look. Zombies are round heads with two arms reaching forward; bosses are
// bigger and wear a coloured ring.
struct EnemyModel {
    struct Body {
        float radius = 0.55f;
        float mass = 1.0f;
        float linearDrag = 1.0f;
    };
    struct Look {
        engine::Color skin;
        engine::Color clothes;
        engine::Color blood;
        std::optional<engine::Color> ring;
    };

    EnemyType type = EnemyType::normal;
    // Authored values that differ from the enemy's own defaults.
    std::vector<std::pair<float Enemy::*, float>> values;
    const engine::Template* drop = nullptr;
    Body body;
    Look look;
    // Walk and attack; shared by every kind.
    std::shared_ptr<const engine::AnimatorController> animator;

    // The authored value, or the enemy's default when none is authored.
    float Value(float Enemy::*field) const;
};

} // namespace game
