// One frame at 60 frames a second of game time (its physics steps, Update, LateUpdate and the
// headless render) with N walkers from the shipped template chasing the shipped car, which the
// stick drives round in curves. Horde/PhysicsOnly/N is the same scene with the same bodies pushed
// at the car by a bare component: what the enemies themselves add is the difference.
// In Horde/N the car fires four shipped guns (ricochet minigun, shotgun, bouncing sniper and the
// side guns with their twin), and every walker they kill is replaced, so N stay alive.

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameLayers.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/CameraController.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/stats/StatController.h"
#include "game/weapons/WeaponController.h"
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
// Minigun and side guns take the car's top and side mounts; shotgun and sniper ride along on it.
constexpr int kMountedGuns[] = {1, 5};
constexpr int kCarriedGuns[] = {2, 3};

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
        Player& car = *Content().templates.Find(kCar)->Instantiate()->GetComponent<Player>();
        for (int i = 0; i < count; ++i)
            enemies ? MakeWalker(Around()) : MakeBody(Around());
        if (enemies) ArmCar(car);
    }

    // The stick sweeps round, so the car drives in wide curves through the crowd.
    void Frame() {
        for (; fallen > 0; --fallen)
            MakeWalker(Player::Instance()->transform().position() + Around());
        heading += 0.01f;
        stick->SetDirection({std::cos(heading), std::sin(heading)});
        world.Tick(kFrame);
    }

    engine::World world;
    long kills = 0;

private:
    // A crowd from shoulder to shoulder out to the spawn ring.
    static Vector3 Around() {
        const Vector2 direction = engine::Random::onUnitCircle();
        return Vector3(direction * engine::Random::Range(4.0f, 60.0f));
    }

    void MakeWalker(Vector3 at) {
        auto* walker = Content().templates.Find(kWalker)->Instantiate(at, {})->GetComponent<Enemy>();
        walker->Died.Add([this](IDamageable&) {
            ++fallen;
            ++kills;
        });
    }

    // The guns read the shipped default and car stats; the camera follows, so sniper rounds
    // bounce off the screen's edges.
    void ArmCar(Player& car) {
        runStats.AddStatData(*Content().defaultVehicleStats);
        engine::GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->AddComponent<engine::Camera>();
        auto* follow = eye->AddComponent<CameraController>();
        follow->CameraOffset = {0.0f, 0.0f, -60.0f};
        follow->SetTarget(&car.transform());
        for (int id : kMountedGuns)
            car.EquipWeapon(*Content().weapons->Find(id));
        for (int id : kCarriedGuns) {
            const Weapon& record = *Content().weapons->Find(id);
            engine::GameObject* gun = record.Model.Instantiate(&car.transform());
            gun->transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            gun->GetComponent<WeaponController>()->WeaponData = &record;
        }
        for (WeaponController* gun : world.FindObjectsOfType<WeaponController>())
            gun->runStats = &runStats;
    }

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
    StatController runStats;
    int fallen = 0;
};

void Run(benchmark::State& state, bool enemies) {
    HordeScene scene(static_cast<int>(state.range(0)), enemies);
    for (int i = 0; i < kSettleFrames; ++i)
        scene.Frame();
    const long killsBefore = scene.kills;
    for (auto _ : state)
        scene.Frame();
    if (enemies)
        state.counters["killsPerGameSecond"] =
            static_cast<double>(scene.kills - killsBefore) /
            (static_cast<double>(kFrame) * static_cast<double>(state.iterations()));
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
