// A crowd of circle bodies as dense as a level's horde, once through the engine (components,
// transforms written back, contacts reported) and once on bare Box2D with the same settings.
// Each body wanders about its own place, pulled back to it, so the crowd keeps moving and
// jostling but never packs tighter while it is measured. Time is per physics step.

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
constexpr float drag = 1.0f;
constexpr float angularDrag = 0.05f;
constexpr float friction = 0.4f;
constexpr float step = World::fixedDeltaTime;
constexpr int settleSteps = 50;
constexpr int measuredSteps = 100;
// Places a little more than a diameter apart, jittered: about one touching neighbour per body,
// as a level's horde has once it has closed on the car.
constexpr float spacing = 2.2f * radius;
constexpr float jitter = 0.3f * radius;
// Back toward its place, and a shove that turns slowly, different for each body.
constexpr float spring = 8.0f;
constexpr float wander = 4.0f;
constexpr float wanderTurn = 2.0f; // radians per second

struct Place {
    Vector2 home;
    float phase;
};

std::vector<Place> CrowdPlaces(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> shift(-jitter, jitter);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<Place> out;
    for (int i = 0; i < count; ++i)
        out.push_back({{static_cast<float>(i % side - side / 2) * spacing + shift(rng),
                        static_cast<float>(i / side - side / 2) * spacing + shift(rng)},
                       angle(rng)});
    return out;
}

Vector2 Push(const Place& place, Vector2 at, float time) {
    const float turn = place.phase + wanderTurn * time;
    return (place.home - at) * spring + Vector2{std::cos(turn), std::sin(turn)} * wander;
}

struct Wanderer : Component {
    Place place;
    Rigidbody2D* body = nullptr;
    void Awake() override { body = GetComponent<Rigidbody2D>(); }
    void FixedUpdate() override {
        const Vector3 p = transform().position();
        body->AddForce(Push(place, {p.x, p.y}, world().time()));
    }
};

void EngineHorde(benchmark::State& state) {
    World world;
    {
        BuildScope scope(world);
        for (const Place& place : CrowdPlaces(static_cast<int>(state.range(0)))) {
            GameObject* go = world.CreateGameObject("zombie");
            go->transform().SetPosition({place.home.x, place.home.y, 0.0f});
            go->AddComponent<CircleCollider2D>()->SetRadius(radius);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetLinearDrag(drag);
            rb->SetAngularDrag(angularDrag);
            go->AddComponent<Wanderer>()->place = place;
        }
    }
    for (int i = 0; i < settleSteps; ++i)
        world.Tick(step);
    const Physics2D& physics = world.System<Physics2D>();
    const double solverBefore = physics.SolverSeconds();
    for (auto _ : state)
        world.Tick(step);
    state.counters["box2dMs"] = (physics.SolverSeconds() - solverBefore) / measuredSteps * 1e3;
    state.counters["contactsPerBody"] =
        2.0 * physics.TouchingContactCount() / static_cast<double>(state.range(0));
}

void RawHorde(benchmark::State& state) {
    b2World world({0.0f, 0.0f});
    world.SetAllowSleeping(false);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = friction;
    const std::vector<Place> places = CrowdPlaces(static_cast<int>(state.range(0)));
    std::vector<b2Body*> bodies;
    for (const Place& place : places) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {place.home.x, place.home.y};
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
    float time = 0.0f;
    auto stepOnce = [&] {
        time += step;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const b2Vec2 at = bodies[i]->GetPosition();
            const Vector2 force = Push(places[i], {at.x, at.y}, time);
            bodies[i]->ApplyForceToCenter({force.x, force.y}, true);
        }
        world.Step(step, Physics2D::velocityIterations, Physics2D::positionIterations);
    };
    for (int i = 0; i < settleSteps; ++i)
        stepOnce();
    for (auto _ : state)
        stepOnce();
    int touching = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching() ? 1 : 0;
    state.counters["contactsPerBody"] = 2.0 * touching / static_cast<double>(state.range(0));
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
