#pragma once

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/analytics/FakeGameAnalytics.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace enemytest {

constexpr int kPlayerLayer = game::GameLayers::Player;
constexpr int kEnemyLayer = game::GameLayers::Enemy;
constexpr float kFrame = 1.0f / 60.0f;

// The car as enemies see it: where it is, how it moved, and the blows it takes.
struct TestPlayer : game::Player {
    struct Hit {
        float at;
        float damage;
    };
    std::vector<Hit> hits;
    bool TakeDamage(float _damage, bool /*_isCrit*/) override {
        hits.push_back({engine::World::Current().time(), _damage});
        return false;
    }
};

// A level scene cut down to what enemies meet: the game state, the level data, the event
// facade with a fake analytics service, the pop-ups, an empty save and the car at the origin.
class EnemyScene : public ::testing::Test {
protected:
    EnemyScene() {
        game::GameLayers::Define();
        states = Make<game::NimboGameStateManager>("GameStateManager");
        Make<game::LevelDataHolder>("LevelData");
        Make<Nimbo::NimboEventManager>("Events");
        numbers = Make<game::DamageNumberProvider>("DamageNumbers");
        numbers->prewarmCount = 0;
        engine::GameObject* car = world.CreateGameObject("Car");
        car->SetLayer(kPlayerLayer);
        car->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        car->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        player = car->AddComponent<TestPlayer>();
    }

    template <class T> T* Make(const char* name) { return world.CreateGameObject(name)->AddComponent<T>(); }

    // A zombie of radius 0.5 on a body without drag that stands still unless told otherwise.
    game::Enemy* MakeEnemy(engine::Vector3 at, const std::function<void(game::Enemy&)>& configure = {}) {
        engine::BuildScope scope(world);
        engine::GameObject* body = world.CreateGameObject("Zombie");
        body->SetTag(game::GameTags::Enemy);
        body->SetLayer(kEnemyLayer);
        body->transform().SetPosition(at);
        body->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
        body->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* enemy = body->AddComponent<game::Enemy>();
        enemy->movementSpeed = 0.0f;
        if (configure) configure(*enemy);
        return enemy;
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            world.Tick(kFrame);
    }

    // In-game design events without their level prefix.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.designEvents)
            out.push_back(e.event.substr(e.event.find(':', e.event.find(':') + 1) + 1));
        return out;
    }

    int PopUps(const platform::DamageNumberTemplate& look) const {
        return world.FindSystem<platform::DamageNumbers>()
                   ? world.FindSystem<platform::DamageNumbers>()->PoolSize(look.name)
                   : 0;
    }

    engine::World world;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    platform::FakeGameAnalytics analytics;
    game::NimboGameStateManager* states = nullptr;
    game::DamageNumberProvider* numbers = nullptr;
    TestPlayer* player = nullptr;
};

} // namespace enemytest
