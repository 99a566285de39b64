/*
 * Checks how an event treats its list of listeners: doubles, changes made while it is being
 * raised, and owners that have been destroyed. The listener component counts its calls, so each
 * test reads the outcome from hits.
 */
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// RemoveSelf goes through source, which must be set before the event is raised.
struct Listener : Component {
    int hits = 0;
    Event<int>* source = nullptr;
    void OnHit(int) { ++hits; }
    void RemoveSelf(int) {
        ++hits;
        source->Remove(this, &Listener::RemoveSelf);
    }
};

} // namespace

TEST(Event, DoubleSubscriptionRunsTwiceAndRemovalTakesOne) {
    World world;
    auto* l = world.CreateGameObject("l")->AddComponent<Listener>();
    Event<int> e;
    e.Add(l, &Listener::OnHit);
    e.Add(l, &Listener::OnHit);
    e.Invoke(1);
    EXPECT_EQ(l->hits, 2);
    e.Remove(l, &Listener::OnHit);
    e.Invoke(1);
    EXPECT_EQ(l->hits, 3);
}

TEST(Event, RaiseUsesTheListAsItStoodWhenItBegan) {
    World world;
    auto* a = world.CreateGameObject("a")->AddComponent<Listener>();
    auto* b = world.CreateGameObject("b")->AddComponent<Listener>();
    Event<int> e;
    a->source = &e;
    e.Add(a, &Listener::RemoveSelf);
    e.Add(b, &Listener::OnHit);
    // Removing a in the middle of the raise must not make the raise skip b.
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 2);

    // A listener added during a raise runs from the next raise on.
    e.Add([&](int) { e.Add(a, &Listener::OnHit); });
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    // The lambda adds a again in each raise; only the listener added by the first one runs here,
    // so hits goes from 1 to 2.
    e.Invoke(0);
    EXPECT_EQ(a->hits, 2);
}

TEST(Event, DestroyedOwnerIsSkipped) {
    World world;
    auto* l = world.CreateGameObject("l")->AddComponent<Listener>();
    Event<int> e;
    e.Add(l, &Listener::OnHit);
    Destroy(l->gameObject());
    world.Tick(0.02f);
    e.Invoke(5); // would touch freed memory if called
    // The dead entry is passed over but stays in the list.
    EXPECT_EQ(e.Count(), 1u);
}
