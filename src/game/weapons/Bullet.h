#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "game/core/GameState.h"
#include "game/stats/StatType.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace game {

class Enemy;
class StatContainer;
class WeaponController;

// Everything a weapon sends out that hits by touch. Its weapon sets Controller right after
// creating it; at first run it is launched by one push of the physics engine, and on touching a
// zombie it hands the hit to its weapon (or, carrying an area, bursts into it when spent). It is spent when
// its piercing runs out and expires with its lifetime.
class Bullet : public engine::Component {
public:
    engine::Ref<WeaponController> Controller;

    // Authored.
    engine::Template impactVfx;
    bool isChild = false;       // rides on the weapon's muzzle
    bool spawnOnGround = false; // lies on the ground plane
    // A shell with an area hurts only through the area it leaves where it is spent.
    engine::Template aoe;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    float size() const;
    int PierceCount() const { return pierceCount; }
    int PiercingLimit() const { return piercingLimit; }
    float Lifetime() const { return lifetime; }

    void Awake() override;
    // Runs the first-run step, then the hits of zombies touched before it.
    void Start() final;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // Launch, lifetime, listeners, size and piercing, once the weapon is known.
    virtual void FirstRun();
    virtual void Instance_OnGameStateChanged(GameState state);
    virtual void HitEnemy(engine::Collider2D& enemyCollider);

    // The player's stat through the weapon; 0 without one.
    float GetStatValue(StatType type) const;
    // The push along the projectile's forward axis that sends it off.
    void Launch();
    // Turns the heading within the ground plane (degrees, counter-clockwise).
    void TurnHeading(float degrees);
    // The heading within the ground plane, degrees from +x.
    float Heading() const;
    engine::Vector2 Forward2D() const;
    // The zombie on a touched collider, when it is still in play.
    static Enemy* EnemyOn(const engine::Collider2D& collider);
    void SpawnImpact() const;
    bool Spent() const { return piercingLimit < pierceCount; }

    engine::Ref<engine::Rigidbody2D> rb;
    int pierceCount = 0;
    int piercingLimit = 0;
    engine::Ref<engine::AudioSource> audioSource;
    float lifetime = 0.0f;

private:
    void OnSizeModifierChanged(float newValue, float previousValue);
    void HitEarlyContacts();
    void ApplySize();

    bool expires = true;
    bool started = false;
    // Zombies touched in the step the shot was fired, before it first ran; hit once it has.
    std::vector<engine::Ref<engine::Collider2D>> touchedBeforeStart;
    std::shared_ptr<StatContainer> sizeModifier;
};

} // namespace game
