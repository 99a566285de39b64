// One frame at 60 frames a second of game time (its physics steps, Update, LateUpdate and the
// headless render) with N walkers from the shipped template chasing the shipped car, which the
// stick drives round in curves. Horde/PhysicsOnly/N is the same scene with the same bodies pushed
// at the car by a bare component: what the enemies themselves add is the difference.

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentLoader.h"
#include "game/content/GameLayers.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "platform/joystick/Joystick.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace game;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 120;
constexpr const char* kCar = "Car_Rustbucket";
constexpr const char* kWalker = "Walker";

const GameContent& Content() {
    static const std::unique_ptr<GameContent> content = [] {
        GameLayers::Define();
        return std::move(ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data").content);
    }();
    return *content;
}

// The chase without the enemy: the walker's pull toward the car, nothing else.
struct Pusher : engine::Component {
    engine::Rigidbody2D* body = nullptr;
    float movementSpeed = 0.0f;
    void Awake() override { body = GetComponent<engine::Rigidbody2D>(); }
    void Update() override {
        const Vector3 toCar = Player::Instance()->transform().position() - transform().position();
        body->AddForce(Vector2(toCar.normalized()) * movementSpeed * engine::Time::deltaTime());
    }
};

class HordeScene {
public:
    explicit HordeScene(int count, bool enemies) {
        engine::Random::InitState(5);
        world.CreateGameObject("States")->AddComponent<NimboGameStateManager>();
        engine::GameObject* ui = world.CreateGameObject("Input");
        stick = ui->AddComponent<platform::Joystick>();
        ui->AddComponent<InputController>()->SetJoystick(stick);
        Content().templates.Find(kCar)->Instantiate();
        for (int i = 0; i < count; ++i)
            enemies ? MakeWalker(Around()) : MakeBody(Around());
    }

    // The stick sweeps round, so the car drives in wide curves through the crowd.
    void Frame() {
        heading += 0.01f;
        stick->SetDirection({std::cos(heading), std::sin(heading)});
        world.Tick(kFrame);
    }

    engine::World world;

private:
    // A crowd from shoulder to shoulder out to the spawn ring.
    static Vector3 Around() {
        const Vector2 direction = engine::Random::onUnitCircle();
        return Vector3(direction * engine::Random::Range(4.0f, 60.0f));
    }

    void MakeWalker(Vector3 at) { Content().templates.Find(kWalker)->Instantiate(at, {}); }

    void MakeBody(Vector3 at) {
        const EnemyModel& walker = *Content().enemies.Find(kWalker);
        engine::BuildScope scope(world);
        engine::GameObject* body = world.CreateGameObject("Body");
        body->SetLayer(GameLayers::Enemy);
        body->transform().SetPosition(at);
        auto* rb = body->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(walker.body.mass);
        rb->SetLinearDrag(walker.body.linearDrag);
        rb->SetFreezeRotation(true);
        body->AddComponent<engine::CircleCollider2D>()->SetRadius(walker.body.radius);
        body->AddComponent<Pusher>()->movementSpeed = walker.Value(&Enemy::movementSpeed);
    }

    platform::Joystick* stick = nullptr;
    float heading = 0.0f;
};

void Run(benchmark::State& state, bool enemies) {
    HordeScene scene(static_cast<int>(state.range(0)), enemies);
    for (int i = 0; i < kSettleFrames; ++i)
        scene.Frame();
    for (auto _ : state)
        scene.Frame();
    state.counters["gameSecondsPerSecond"] = benchmark::Counter(
        static_cast<double>(kFrame) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Horde(benchmark::State& state) {
    Run(state, true);
}
void PhysicsOnly(benchmark::State& state) {
    Run(state, false);
}

} // namespace

BENCHMARK(Horde)->Name("Horde")->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsOnly)
    ->Name("Horde/PhysicsOnly")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
