#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace game {

// Everything weapons, enemies and crashes can hurt: enemies and the player's car.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    // Receives the one that died.
    engine::Event<IDamageable&> Died;
    // (current health, maximum health).
    engine::Event<float, float> HealthChanged;

    virtual float CurrentHealth() const = 0;
    // True when this hit killed the target.
    virtual bool TakeDamage(float _damage, bool _isCrit) = 0;
    virtual void Knockback(engine::Vector2 _knockback) = 0;
    virtual void Die() = 0;
};

} // namespace game
