// A crowded horde of circle bodies pushed toward one point each step, once through the engine
// (components, transforms written back, contacts reported) and once on bare Box2D with the same
// settings. Time is per physics step.

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr float radius = 0.5f;
constexpr float pull = 20.0f;
constexpr float drag = 1.0f;
constexpr float angularDrag = 0.05f;
constexpr float friction = 0.4f;
constexpr float step = World::fixedDeltaTime;
constexpr int settleSteps = 50;
constexpr int measuredSteps = 100;

// A jittered grid one diameter apart: the horde starts shoulder to shoulder.
std::vector<Vector2> HordeStart(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<Vector2> out;
    for (int i = 0; i < count; ++i)
        out.push_back({static_cast<float>(i % side - side / 2) + jitter(rng),
                       static_cast<float>(i / side - side / 2) + jitter(rng)});
    return out;
}

// Toward the origin at a constant strength.
Vector2 Pull(Vector2 at) {
    return (-at).normalized() * pull;
}

struct Chaser : Component {
    Rigidbody2D* body = nullptr;
    void Awake() override { body = GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override {
        Vector3 p = transform().position();
        body->AddForce(Pull({p.x, p.y}));
    }
};

void EngineHorde(benchmark::State& state) {
    World world;
    {
        BuildScope scope(world);
        for (Vector2 at : HordeStart(static_cast<int>(state.range(0)))) {
            GameObject* go = world.CreateGameObject("zombie");
            go->transform().SetPosition({at.x, at.y, 0.0f});
            go->AddComponent<CircleCollider2D>()->SetRadius(radius);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetLinearDrag(drag);
            rb->SetAngularDrag(angularDrag);
            go->AddComponent<Chaser>();
        }
    }
    for (int i = 0; i < settleSteps; ++i)
        world.Tick(step);
    for (auto _ : state)
        world.Tick(step);
    state.counters["fixedSteps"] = static_cast<double>(world.fixedStepCount());
}

void RawHorde(benchmark::State& state) {
    b2World world({0.0f, 0.0f});
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = friction;
    std::vector<b2Body*> bodies;
    for (Vector2 at : HordeStart(static_cast<int>(state.range(0)))) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {at.x, at.y};
        def.linearDamping = drag;
        def.angularDamping = angularDrag;
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&fixture);
        b2MassData mass; // a mass of 1, as the engine's default
        body->GetMassData(&mass);
        mass.I /= mass.mass;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
        bodies.push_back(body);
    }
    auto stepOnce = [&] {
        for (b2Body* body : bodies) {
            Vector2 force = Pull({body->GetPosition().x, body->GetPosition().y});
            body->ApplyForceToCenter({force.x, force.y}, true);
        }
        world.Step(step, Physics2D::velocityIterations, Physics2D::positionIterations);
    };
    for (int i = 0; i < settleSteps; ++i)
        stepOnce();
    for (auto _ : state)
        stepOnce();
}

} // namespace

BENCHMARK(EngineHorde)
    ->Name("PhysicsHorde/Engine")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(measuredSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RawHorde)
    ->Name("PhysicsHorde/Raw")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(measuredSteps)
    ->Unit(benchmark::kMillisecond);
