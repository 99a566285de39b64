/*
 * Checks which listeners an event calls, in which order, and what adding, removing or destroying
 * them does, also in the middle of a raise. The listeners are components living in a world,
 * because the event has to notice when the owner of a subscription is gone. Each one records its
 * calls in a counter or in a list of names shared by the case.
 */
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The two pointers are used without a check: heard must be set before Hear is subscribed, and
// source before RemoveSelf is.
struct Listener : Component {
    std::string name;
    std::vector<std::string>* heard = nullptr;
    void Hear(int) { heard->push_back(name); }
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
    // Only one of two equal subscriptions goes, so the next raise adds one hit and not two.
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
    // Comes first in the list and takes itself out while the raise is running. The listener behind
    // it must neither be skipped in this raise nor lost for the next.
    e.Add(a, &Listener::RemoveSelf);
    e.Add(b, &Listener::OnHit);
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 2);

    // A listener added during a raise runs from the next raise on.
    e.Add([&](int) { e.Add(a, &Listener::OnHit); });
    // The added lambda runs and subscribes a again, but a itself stays at 1 until the following
    // raise. That one adds yet another subscription, which again does not run at once, so a
    // reaches 2 and not 3.
    e.Invoke(0);
    EXPECT_EQ(a->hits, 1);
    e.Invoke(0);
    EXPECT_EQ(a->hits, 2);
}

TEST(Event, DestroyedOwnerIsSkipped) {
    World world;
    auto* l = world.CreateGameObject("l")->AddComponent<Listener>();
    Event<int> e;
    e.Add(l, &Listener::OnHit);
    Destroy(l->gameObject());
    // Destroy only marks the object; this tick takes it away.
    world.Tick(0.02f);
    e.Invoke(5); // would touch freed memory if called
    // The subscription was passed over, not removed, so it still counts.
    EXPECT_EQ(e.Count(), 1u);
}

// Whatever came and went before, a raise calls the listeners left in the order they came, a
// listener added twice twice, and removing takes the latest of a pair.
TEST(Event, ListenersLeftKeepTheirOrderAfterRemovals) {
    struct Case {
        const char* name;
        std::vector<std::string> steps; // "+a" adds a's listener, "-a" removes it
        std::vector<std::string> heard;
    };
    // In the pair case, taking the earlier entry would leave b before a, and the expected order
    // tells the two apart. In the last case d alone is left after three removals, e joins behind
    // it, d goes, and b comes back at the end. Removing a listener that was never added changes
    // nothing.
    const Case cases[] = {
        {"none removed", {"+a", "+b", "+c"}, {"a", "b", "c"}},
        {"the first", {"+a", "+b", "+c", "-a"}, {"b", "c"}},
        {"the middle", {"+a", "+b", "+c", "-b"}, {"a", "c"}},
        {"the last", {"+a", "+b", "+c", "-c"}, {"a", "b"}},
        {"most of them", {"+a", "+b", "+c", "+d", "+e", "-a", "-c", "-e", "-d"}, {"b"}},
        {"all, then one comes back", {"+a", "+b", "-a", "-b", "+a"}, {"a"}},
        {"one that left comes back last", {"+a", "+b", "+c", "-a", "+a"}, {"b", "c", "a"}},
        {"the latest of a pair", {"+a", "+b", "+a", "-a"}, {"a", "b"}},
        {"one never added", {"+a", "-b"}, {"a"}},
        {"after the gaps closed", {"+a", "+b", "+c", "+d", "-b", "-c", "-a", "+e", "-d", "+b"}, {"e", "b"}},
    };
    for (const Case& c : cases) {
        World world;
        std::vector<std::string> heard;
        std::map<std::string, Listener*> listeners;
        // All five exist in every case, so a step may name one that was never subscribed.
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            Listener* l = world.CreateGameObject(name)->AddComponent<Listener>();
            l->name = name;
            l->heard = &heard;
            listeners[name] = l;
        }
        Event<int> e;
        for (const std::string& step : c.steps) {
            Listener* l = listeners[step.substr(1)];
            if (step[0] == '+')
                e.Add(l, &Listener::Hear);
            else
                e.Remove(l, &Listener::Hear);
        }
        e.Invoke(0);
        EXPECT_EQ(heard, c.heard) << c.name;
        // Removed entries may not linger in the count either.
        EXPECT_EQ(e.Count(), c.heard.size()) << c.name;
    }
}
