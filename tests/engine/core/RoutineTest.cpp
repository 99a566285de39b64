/*
 * Runs coroutines owned by a component and checks when they advance, when they stop and when the
 * world drops them. Ticker supplies the routines and counts the waits they finish, RunFor feeds
 * the world small equal frames, and the tests read the counter and the world's routine count
 * between runs.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Ticker : Component {
    int ticks = 0;
    bool finished = false;
    Routine Count(float every, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{every};
            ++ticks;
        }
        finished = true;
    }
    Routine Inner() {
        co_await WaitForSeconds{0.125f};
        ++ticks;
    }
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        finished = true;
    }
};

// Frames of 1/64 s keep game time exact, so waits end on known frames.
void RunFor(World& w, float seconds) {
    for (float t = 0; t < seconds; t += 0.015625f) w.Tick(0.015625f);
}

} // namespace

TEST(Routine, WaitKeepsRunningWhileDisabledStopsOnDeactivation) {
    World world;
    auto* t = world.CreateGameObject("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->Count(0.125f, 10));
    t->SetEnabled(false);
    // 24 frames of 1/64 s hold three waits of 8 frames each, hence 3 ticks.
    RunFor(world, 0.375f);
    EXPECT_EQ(t->ticks, 3) << "a disabled component keeps its routines";
    t->gameObject()->SetActive(false);
    RunFor(world, 0.375f);
    EXPECT_EQ(t->ticks, 3) << "deactivation stops them";
    t->gameObject()->SetActive(true);
    // Seven of the ten rounds are still to come, so a routine that resumed here would push the
    // counter past 3.
    RunFor(world, 0.375f);
    EXPECT_EQ(t->ticks, 3) << "and they do not come back";
}

TEST(Routine, NestedRoutinesRunInTurn) {
    World world;
    auto* t = world.CreateGameObject("t")->AddComponent<Ticker>();
    t->StartCoroutine(t->Outer());
    // 12 frames cover the first Inner, done at frame 8. The second starts only then and ends at
    // frame 16, within the 8 frames of the next run.
    RunFor(world, 0.1875f);
    EXPECT_EQ(t->ticks, 1);
    RunFor(world, 0.125f);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_TRUE(t->finished);
    world.Tick(0.02f);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routine, DestroyedOwnerEndsItsRoutines) {
    World world;
    auto* t = world.CreateGameObject("t")->AddComponent<Ticker>();
    // A full count would take 5 s, so after 0.2 s only the owner's destruction can have emptied
    // the list.
    t->StartCoroutine(t->Count(0.05f, 100));
    Destroy(t->gameObject());
    RunFor(world, 0.2f);
    EXPECT_EQ(world.RoutineCount(), 0u);
}
