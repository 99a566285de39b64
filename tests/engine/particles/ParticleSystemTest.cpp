/*
 * Drives particle systems through whole world ticks and checks emission, playback, motion and
 * collisions. The fixture owns the world and builds each system with a long lifetime and no
 * emission, and a test's author callback then changes only what that test is about. Time passes
 * solely through Run or Tick, so the expected counts follow from rate, frame length and lifetime.
 * Systems in one test share the world, which is why loops destroy theirs at the end of each round.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CircleCollider2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes the random draws repeat from run to run. The tests that wait for a rare
    // draw, such as the smallest burst or the widest angle, rely on it.
    ParticleSystemTest() { Random::InitState(7); }

    // A long-lived effect so the count shows what was emitted.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& author = {},
                               Transform* parent = nullptr) {
        // The build scope holds back waking until this function returns. A system that plays on
        // awake therefore starts with the author's settings and not with the defaults.
        BuildScope scope(world);
        GameObject* go = world.CreateGameObject("Effect", parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100.0f;
        ps->emission.rateOverTime = 0.0f;
        if (author) author(*ps);
        return ps;
    }
    void Run(float seconds, float dt = 0.125f) {
        // The small allowance guards against rounding: 0.02 has no exact binary form, so fifty of
        // them may add up to just under 1 and would otherwise let a 51st frame run.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            world.Tick(dt);
    }
    World world;
};

} // namespace

TEST_F(ParticleSystemTest, EmitsByRateAndBursts) {
    using Burst = ParticleSystem::Burst;
    struct Case {
        std::string name;
        std::function<void(ParticleSystem&)> author;
        float seconds;
        int expected;
    };
    // The counts follow from the settings. At 3 per second a frame of 0.125 s is worth 0.375
    // particles, so the fraction must be carried to reach 6 in 2 s. The burst at 0 fires at 0, 1
    // and 2 s, making 3 * 5 = 15. The repeating burst fires at 0.5, 0.75 and 1 s, two particles
    // each time. The delayed system emits for half of its one second, so 4 per second gives 2.
    const Case cases[] = {
        {"rate", [](ParticleSystem& p) { p.emission.rateOverTime = 10; }, 2.0f, 20},
        {"fractional rate carries over", [](ParticleSystem& p) { p.emission.rateOverTime = 3; }, 2.0f, 6},
        {"burst at 0 every cycle",
         [](ParticleSystem& p) {
             p.main.duration = 1;
             p.emission.bursts = {Burst{0, 5, 5, 1, 0}};
         },
         2.5f, 15},
        {"burst repeats within a cycle",
         [](ParticleSystem& p) {
             p.main.duration = 2;
             p.main.looping = false;
             p.emission.bursts = {Burst{0.5f, 2, 2, 3, 0.25f}};
         },
         5.0f, 6},
        {"one cycle only",
         [](ParticleSystem& p) {
             p.main.duration = 1;
             p.main.looping = false;
             p.emission.rateOverTime = 8;
         },
         3.0f, 8},
        {"start delay",
         [](ParticleSystem& p) {
             p.main.startDelay = 0.5f;
             p.emission.rateOverTime = 4;
         },
         1.0f, 2},
        {"capped",
         [](ParticleSystem& p) {
             p.main.maxParticles = 5;
             p.emission.rateOverTime = 100;
         },
         1.0f, 5},
        {"emission off",
         [](ParticleSystem& p) {
             p.emission.enabled = false;
             p.emission.rateOverTime = 100;
             p.emission.bursts = {Burst{}};
         },
         1.0f, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem(c.author);
        Run(c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
        // Takes the finished system out of the shared world, so it does not run on beside the next
        // case.
        Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, BurstCountsStayWithinTheirRange) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.duration = 0.25f;
        p.emission.bursts = {ParticleSystem::Burst{0, 2, 4, 1, 0}};
    });
    // Each window holds one cycle start: the first frame, then every wrap.
    int previous = 0;
    bool sawMin = false, sawMax = false;
    for (int cycle = 0; cycle < 40; ++cycle) {
        // A cycle of 0.25 s is two frames. The first window is a single frame, which shifts the
        // later ones so that each contains exactly one wrap.
        Run(cycle == 0 ? 0.125f : 0.25f);
        // The difference equals the burst's size because no particle dies: lifetimes are 100 s and
        // the whole run takes about 10 s.
        int made = ps->particleCount() - previous;
        previous = ps->particleCount();
        ASSERT_GE(made, 2);
        ASSERT_LE(made, 4);
        // Both limits must turn up among the 40 draws, which shows that the range includes its
        // ends.
        sawMin |= made == 2;
        sawMax |= made == 4;
    }
    EXPECT_TRUE(sawMin && sawMax);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) { p.emission.rateOverTime = 4; });
    Run(1.0f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // Copied by value, so it can be compared with the same particle after the paused second.
    Vector3 before = ps->particles().front().position;
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->particles().front().position, before);
    EXPECT_FLOAT_EQ(ps->time(), 1.0f);
    ps->Play();
    // The clock goes on from 1 s, and half a second at 4 per second adds two particles to the four
    // kept through the pause.
    Run(0.5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 1.5f);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesFinishUnlessCleared) {
    struct Case {
        ParticleStopBehavior behavior;
        int leftAtOnce;
    };
    for (Case c :
         {Case{ParticleStopBehavior::StopEmitting, 4}, Case{ParticleStopBehavior::StopEmittingAndClear, 0}}) {
        ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
            p.main.startLifetime = 2.0f;
            p.emission.rateOverTime = 4;
        });
        Run(1.0f);
        ps->Stop(true, c.behavior);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_EQ(ps->time(), 0.0f);
        EXPECT_EQ(ps->particleCount(), c.leftAtOnce);
        // Born at 0.25, 0.5, 0.75 and 1 s, each lives 2 s.
        Run(1.25f);
        // After 1.25 s the clock stands at 2.25 s, just when the particle born at 0.25 s reaches
        // its 2 s. A particle is gone in the frame that completes its lifetime, so three are left;
        // the last goes at 3 s.
        EXPECT_EQ(ps->particleCount(), c.leftAtOnce == 0 ? 0 : 3);
        Run(0.75f);
        EXPECT_EQ(ps->particleCount(), 0);
        Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessToldOtherwise) {
    // Neither system plays on awake, so every state seen below comes from a call made here.
    ParticleSystem* parent = MakeSystem([](ParticleSystem& p) { p.main.playOnAwake = false; });
    ParticleSystem* child =
        MakeSystem([](ParticleSystem& p) { p.main.playOnAwake = false; }, &parent->transform());
    // The flag says whether children are included, and leaving it out includes them: Play(false)
    // leaves the child stopped, while the plain Play below starts it.
    parent->Play(false);
    EXPECT_TRUE(child->isStopped());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    child->Emit(3);
    // The child's three particles survive because the clear is limited to the parent.
    parent->Clear(false);
    EXPECT_EQ(child->particleCount(), 3);
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotEffectStopsWhenItsLastParticleDies) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.duration = 0.5f;
        p.main.looping = false;
        p.main.startLifetime = 1.0f;
        p.emission.bursts = {ParticleSystem::Burst{0, 10, 10, 1, 0}};
    });
    Run(0.5f);
    // Emission is over after the 0.5 s duration, but the system counts as playing while particles
    // are alive.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Run(0.5f); // the burst was born at the end of the first frame
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->time(), 0.0f);
    // Born at 0.125 s with a life of 1 s, the burst dies at 1.125 s, which is the end of this
    // frame. The system then stops by itself and its clock returns to 0.
    Run(0.125f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterForwardAndFade) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ParticleSystem* ps = MakeSystem([space](ParticleSystem& p) {
            p.main.playOnAwake = false;
            p.main.simulationSpace = space;
            p.main.startLifetime = 1.0f;
            p.main.startSpeed = 10.0f;
            p.main.startColor = Color(1, 0.5f, 0, 1);
            // Without a shape the particle starts at the emitter's position and flies straight
            // along its forward axis, so its path can be worked out exactly.
            p.shape.enabled = false;
            p.colorOverLifetime.enabled = true;
            p.colorOverLifetime.end = Color::clear();
        });
        // Turned so its forward points along the ground's +y.
        ps->transform().SetPosition({5, 0, 0});
        ps->transform().SetEulerAngles({-90, 0, 0});
        // Play is not called: a particle made by Emit moves and ages all the same.
        ps->Emit(1);
        Run(0.5f);
        ps->transform().SetPosition({5, -3, 0});
        const Particle& p = ps->particles().at(0);
        // Half a second at speed 10 carries the particle from (5, 0, 0) to (5, 5, 0). In world
        // space it stays there when the emitter drops by 3; in local space it goes along, to (5,
        // 2, 0).
        Vector3 expected = space == ParticleSimulationSpace::World ? Vector3{5, 5, 0} : Vector3{5, 2, 0};
        EXPECT_NEAR(Vector3::Distance(ps->WorldPosition(p), expected), 0.0f, 1e-4f);
        // Halfway through its life the colour is halfway to clear: alpha goes from 1 to 0.5 and
        // green from 0.5 to 0.25.
        EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(p.color.g, 0.25f, 1e-5f);
        // Ends the particle's life, so the reference p must not be read after this.
        Run(0.5f);
        EXPECT_EQ(ps->particleCount(), 0);
        Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ConeSpreadsWithinItsAngleAndScale) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.simulationSpace = ParticleSimulationSpace::Local;
        p.shape.angle = 30.0f;
        p.shape.radius = 2.0f;
        p.shape.scale = {1, 0, 1}; // flat fan along the emitter's x
    });
    ps->Emit(300);
    float widest = 0.0f;
    // Local space keeps velocity and position relative to the emitter, so the angle can be taken
    // against the plain forward axis. The zero y scale flattens both the start points and the
    // directions, hence the exact zeros.
    for (const Particle& p : ps->particles()) {
        float angle = Vector3::Angle(p.velocity, Vector3::forward());
        EXPECT_LE(angle, 30.0f + 1e-3f);
        EXPECT_LE(p.position.magnitude(), 2.0f + 1e-4f);
        EXPECT_EQ(p.velocity.y, 0.0f);
        EXPECT_EQ(p.position.y, 0.0f);
        widest = std::max(widest, angle);
    }
    // The limits in the loop would also hold if every particle flew straight ahead; this shows
    // that the cone is really filled.
    EXPECT_GT(widest, 25.0f);
}

namespace {

// Hears the particle touches reaching its object.
struct Listener : Component {
    std::vector<GameObject*> touched;
    void OnParticleCollision(GameObject& other) override { touched.push_back(&other); }
};

} // namespace

TEST_F(ParticleSystemTest, EachParticleTouchesAColliderOfTheMaskOnceAndBothSidesHearIt) {
    ParticleSystem* spray = MakeSystem([](ParticleSystem& p) {
        p.main.startLifetime = 2.0f;
        p.main.startSpeed = 10.0f;
        p.main.startSize = 0.4f;
        p.main.simulationSpace = ParticleSimulationSpace::World;
        p.shape.angle = 0.0f;
        p.shape.radius = 0.0f;
        p.collision.enabled = true;
        // Bit 9 stands for layer 9, where Wall is put. Ignored sits on layer 3, nearer and in the
        // line of flight, so only the mask can keep it from being touched.
        p.collision.collidesWith = 1 << 9;
    });
    // Forward (the emitter's z) turned onto the ground's +y.
    spray->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* sprayEars = spray->gameObject()->AddComponent<Listener>();
    // Builds the object within a scope, so its layer, position and radius are set before it wakes.
    // It returns the listener, through which the test reaches both the touches and the object.
    auto collider = [this](const char* name, Vector3 at, int layer) {
        BuildScope scope(world);
        GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
        return go->AddComponent<Listener>();
    };
    Listener* wall = collider("Wall", {0, 5, 0}, 9);
    Listener* ignored = collider("Ignored", {0, 2, 0}, 3);
    world.Tick(0.02f); // the colliders join the physics
    spray->Play();
    spray->Emit(6);
    int events = 0;
    // 100 frames of 0.02 s cover the full 2 s lifetime. A particle moves 0.2 a frame and the
    // circle is 2 across, so it overlaps for about ten frames and would be counted about ten times
    // if each overlap were a touch.
    for (int i = 0; i < 100; ++i) {
        world.Tick(0.02f);
        std::vector<ParticleCollisionEvent> touches;
        // Summing works because a call reports only the latest frame's touches; if older ones were
        // kept, they would be added again in every round.
        events += spray->GetCollisionEvents(*wall->gameObject(), touches);
        for (const ParticleCollisionEvent& t : touches)
            EXPECT_GT(t.velocity.y, 9.0f);
    }
    EXPECT_EQ(events, 6) << "one touch a particle, though each flies on through";
    EXPECT_TRUE(ignored->touched.empty()) << "not on the mask";
    ASSERT_FALSE(wall->touched.empty());
    EXPECT_EQ(wall->touched.front(), spray->gameObject());
    ASSERT_FALSE(sprayEars->touched.empty());
    EXPECT_EQ(sprayEars->touched.front(), wall->gameObject());
}

TEST_F(ParticleSystemTest, ALifetimeLossOfOneEndsTheTouchingParticle) {
    ParticleSystem* spray = MakeSystem([](ParticleSystem& p) {
        p.main.startLifetime = 2.0f;
        p.main.startSpeed = 10.0f;
        p.main.startSize = 0.4f;
        p.shape.angle = 0.0f;
        p.shape.radius = 0.0f;
        p.collision.enabled = true;
        p.collision.lifetimeLoss = 1.0f;
    });
    spray->transform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    {
        BuildScope scope(world);
        GameObject* go = world.CreateGameObject("Wall");
        go->transform().SetPosition({0, 5, 0});
        go->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    }
    world.Tick(0.02f);
    spray->Play();
    spray->Emit(4);
    // The wall's near edge is at y = 4, reached after about 0.4 s. Lifetimes are 2 s, so within
    // this one second age cannot be what removed the particles.
    Run(1.0f, 0.02f);
    EXPECT_EQ(spray->particleCount(), 0);
}
