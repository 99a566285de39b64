#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameState.h"

#include <memory>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class IDamageable;
class StatContainer;
class WeaponController;

// A zone that hurts zombies entering it or standing in it. It grows to its full size at the
// projectile speed (or starts full), ticks on its weapon's area interval and, when it destroys
// itself, lasts its weapon's area lifetime. It sits under a weapon (an aura, a cone) or is left
// behind by a spent shell.
class AreaOfEffect : public engine::Component {
public:
    enum class DamageMode { OnEnter = 0, OnStay = 1 };

    // A zombie inside; its damageable lives on the collider's object, so it goes with the collider.
    struct CollidedObject {
        CollidedObject(engine::Collider2D& collision, IDamageable& damageable)
            : collision(&collision), damageable(&damageable) {}
        engine::Ref<engine::Collider2D> collision;
        IDamageable* damageable;
    };

    // Authored.
    engine::Ref<engine::ParticleSystem> mainVfx; // its object is scaled with the size
    engine::Template impactVfx;
    bool startWithMaxSize = false;
    bool hasOffset = false; // the zone reaches forward from its origin
    bool selfDestruct = false;
    DamageMode damageMode = DamageMode::OnStay;
    // Set by the shell that leaves it, else the nearest weapon among its parents.
    engine::Ref<WeaponController> weaponController;

    float maxSize() const;
    float CurrentLifeTime() const { return currentLifeTime; }
    const std::vector<CollidedObject>& CollidedObjects() const { return collidedObjects; }
    engine::Collider2D* TriggerCollider() const { return triggerCollider.Get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    virtual void Instance_OnGameStateChanged(GameState state);

private:
    void Reset();
    void SwitchOff();
    void SetSize(float s);
    void Hit(const CollidedObject& entry);
    void OnSizeModifierChanged(float newValue, float previousValue);

    std::vector<CollidedObject> collidedObjects;
    engine::Ref<engine::Collider2D> triggerCollider;
    float currentLifeTime = 0.0f;
    float attackCooldown = 0.0f;
    std::shared_ptr<StatContainer> sizeModifier;
};

} // namespace game
