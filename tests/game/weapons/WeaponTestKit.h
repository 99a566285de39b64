#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/stats/Stat.h"
#include "game/stats/StatController.h"
#include "game/stats/StatData.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/IDamageable.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <cmath>
#include <memory>
#include <vector>

namespace weaponkit {

inline constexpr float kStep = engine::World::fixedDeltaTime;
inline constexpr int kEnemyLayer = game::GameLayers::Enemy;
inline constexpr int kShotLayer = game::GameLayers::Projectile;

// Names the game's layers, once per test program.
inline void DefineLayers() {
    if (engine::LayerMask::NameToLayer(game::GameLayers::EnemyName) < 0) game::GameLayers::Define();
}

// Run stats a test sets by value. The percentage stats start at 100, as the default stats give.
class TestStats {
public:
    TestStats() {
        for (game::StatType type : {game::StatType::DamageModifier, game::StatType::BossDamageModifier,
                                    game::StatType::AttackSpeedModifier, game::StatType::ProjectileSpeed,
                                    game::StatType::SizeModifier, game::StatType::Duration})
            Set(type, 100.0f);
    }

    // Adds the difference as a new source, so the container raises its change event.
    void Set(game::StatType type, float value) {
        const float change = value - controller.GetStatValue(type);
        if (change == 0.0f) return;
        auto& stat = *stats.emplace_back(std::make_unique<game::Stat>());
        stat.Type = type;
        auto& source = *sources.emplace_back(std::make_unique<game::StatData>());
        source.StatValues.push_back(std::make_shared<const game::StatValue>(stat, change));
        controller.AddStatData(source);
    }

    game::StatController controller;

private:
    std::vector<std::unique_ptr<game::Stat>> stats;
    std::vector<std::unique_ptr<game::StatData>> sources;
};

// A zombie standing still where it is put: tagged, on the enemy layer, with a round body.
inline game::Enemy* SpawnEnemy(engine::Vector2 at, float health = 100.0f,
                               game::Enemy::EnemyType type = game::Enemy::EnemyType::normal) {
    DefineLayers();
    engine::World& world = engine::World::Current();
    engine::BuildScope scope(world);
    engine::GameObject* object = world.CreateGameObject("Zombie");
    object->SetTag("Enemy");
    object->SetLayer(kEnemyLayer);
    object->transform().SetPosition({at.x, at.y, 0.0f});
    object->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* enemy = object->AddComponent<game::Enemy>();
    enemy->maxHealth = health;
    enemy->Type = type;
    return enemy;
}

// Something hurt by hits that records what reached it.
struct Dummy : engine::Component, game::IDamageable {
    float health = 100.0f;
    std::vector<std::pair<float, bool>> hits;
    std::vector<engine::Vector2> pushes;

    float CurrentHealth() const override { return health; }
    bool TakeDamage(float damage, bool isCrit) override {
        hits.emplace_back(damage, isCrit);
        health = std::max(health - damage, 0.0f);
        return health <= 0.0f;
    }
    void Knockback(engine::Vector2 push) override { pushes.push_back(push); }
    void Die() override {}
};

// The turn of the muzzle a weapon of this kit lies in: -90 degrees about x, forward along +y.
inline engine::Quaternion MountRotation() {
    return engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
}

// Fills a weapon root as a behaviour template does: the controller and its muzzle ahead of it.
template <class Controller> Controller* BuildWeapon(engine::GameObject& root) {
    auto* weapon = root.AddComponent<Controller>();
    engine::GameObject* muzzle = root.world().CreateGameObject("Muzzle", &root.transform());
    muzzle->transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    weapon->muzzle = &muzzle->transform();
    weapon->targetsLayerMask = 1 << kEnemyLayer;
    return weapon;
}

// A weapon mounted as the equip step does it, reading the given stats.
template <class Controller>
Controller* Mount(const game::Weapon& record, TestStats& stats, engine::Vector3 at = {},
                  const engine::Template& shot = {}) {
    DefineLayers();
    engine::World& world = engine::World::Current();
    engine::BuildScope scope(world);
    engine::GameObject* root = world.CreateGameObject("Weapon");
    auto* weapon = BuildWeapon<Controller>(*root);
    root->transform().SetPosition(at);
    root->transform().SetRotation(MountRotation());
    weapon->WeaponData = &record;
    weapon->runStats = &stats.controller;
    weapon->bulletPrefab = shot;
    return weapon;
}

// A projectile template of the given kind; with a speed it gets a body and a trigger circle.
template <class Kind> engine::Template ShotTemplate(float speed = 0.0f, float radius = 0.2f) {
    return engine::Template("Shot", [speed, radius](engine::GameObject& root) {
        DefineLayers();
        root.SetLayer(kShotLayer);
        if (speed > 0.0f) {
            auto* body = root.AddComponent<engine::Rigidbody2D>();
            // The default launch of 1000 at ProjectileSpeed 100 gives this speed in one step.
            body->SetMass(1000.0f * kStep / speed);
            auto* circle = root.AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(radius);
            circle->SetIsTrigger(true);
        }
        root.AddComponent<Kind>();
    });
}

// Signed turn in degrees of a projectile about its weapon muzzle's own up axis.
inline float TurnFromMuzzle(const engine::Transform& muzzle, const engine::Transform& shot) {
    const engine::Vector3 f0 = muzzle.forward();
    const engine::Vector3 f = shot.forward();
    const engine::Vector3 up = muzzle.up();
    const float sine = engine::Vector3::Dot(engine::Vector3::Cross(f0, f), up);
    return std::atan2(sine, engine::Vector3::Dot(f0, f)) * engine::Mathf::Rad2Deg;
}

// Every live projectile, in the order they were made.
inline std::vector<game::Bullet*> Shots() {
    std::vector<game::Bullet*> out;
    for (game::Bullet* b : engine::World::Current().FindObjectsOfType<game::Bullet>())
        if (!b->gameObject()->IsDestroying()) out.push_back(b);
    return out;
}

} // namespace weaponkit
