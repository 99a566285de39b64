#include "EnemyTestKit.h"

#include "engine/math/Quaternion.h"
#include "engine/render/WorldMesh.h"
#include "game/enemies/ZombieRenderer.h"

#include <algorithm>

using enemytest::EnemyScene;
using enemytest::kFrame;

namespace {

constexpr engine::Color kRing{0.3f, 0.6f, 1.0f, 1.0f};
constexpr engine::Color kBarRed{0.9f, 0.15f, 0.1f, 1.0f};
constexpr engine::Color kBarBack{0.05f, 0.05f, 0.05f, 0.85f};

struct ZombieRendererTest : EnemyScene {};

} // namespace

// However the boss turns, its health bar sits over its ring on the screen and shows what is left.
TEST_F(ZombieRendererTest, ABossCarriesItsHealthBarOverItsRingLevelWithTheScreen) {
    for (float facing : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(facing);
        game::Enemy* boss = MakeEnemy({10.0f, 5.0f, 0.0f}, [](game::Enemy& e) { e.maxHealth = 200.0f; });
        boss->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, facing));
        engine::GameObject* figure = world.CreateGameObject("Figure", &boss->transform());
        auto* look = figure->AddComponent<game::ZombieRenderer>();
        look->ring = kRing;
        Run(kFrame);
        boss->TakeDamage(50.0f, false);
        engine::WorldMesh mesh;
        look->AddTo(mesh);
        float ringTop = -1e9f, barLow = 1e9f, fillLeft = 1e9f, fillRight = -1e9f, barLeft = 1e9f,
              barRight = -1e9f;
        for (const engine::WorldVertex& v : mesh.vertices) {
            const engine::Vector3 p = v.position - boss->transform().position();
            if (v.color == kRing) ringTop = std::max(ringTop, p.y);
            if (v.color == kBarRed) {
                fillLeft = std::min(fillLeft, p.x);
                fillRight = std::max(fillRight, p.x);
            }
            if (v.color == kBarRed || v.color == kBarBack) {
                barLow = std::min(barLow, p.y);
                barLeft = std::min(barLeft, p.x);
                barRight = std::max(barRight, p.x);
            }
        }
        EXPECT_GT(barLow, ringTop) << "over the ring";
        EXPECT_NEAR(barLeft, -barRight, 1e-4f) << "centred and level";
        EXPECT_NEAR(fillLeft, barLeft, 1e-4f);
        EXPECT_NEAR((fillRight - fillLeft) / (barRight - barLeft), 0.75f, 1e-4f) << "three quarters left";
        engine::Destroy(boss->gameObject());
        Run(kFrame);
    }
}
