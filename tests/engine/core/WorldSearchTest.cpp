#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Pickup : Component {};
struct Chest : Pickup {};
struct Rock : Component {};
// Reached from its second base, not from Component.
struct Marked {
    virtual ~Marked() = default;
};
struct MarkedRock : Rock, Marked {};

// What a walk of every object finds: active (or not, with includeInactive), not going, in the
// objects' order, then the components' order on each.
template <class T> std::vector<T*> Walk(const World& world, bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& o : world.Objects())
        if (o->IsAlive() && (includeInactive || o->activeInHierarchy()) && !o->IsDestroying())
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
    return out;
}

class WorldSearchTest : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent);
    }
    void ExpectSameAsWalk(const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(world.FindObjectsOfType<Pickup>(), Walk<Pickup>(world));
        EXPECT_EQ(world.FindObjectsOfType<Chest>(), Walk<Chest>(world));
        EXPECT_EQ(world.FindObjectsOfType<Marked>(), Walk<Marked>(world));
        EXPECT_EQ(world.FindObjectsOfType<Pickup>(true), Walk<Pickup>(world, true));
        EXPECT_EQ(world.FindObjectsOfType<Chest>(true), Walk<Chest>(world, true));
        const std::vector<Pickup*> pickups = Walk<Pickup>(world);
        EXPECT_EQ(world.FindObjectOfType<Pickup>(), pickups.empty() ? nullptr : pickups.front());
    }
    World world;
};

} // namespace

// The kinds are kept from their first search on: every later change to the objects must show in
// the next search exactly as a walk of every object would show it, order included (the autopilot
// takes the first of several equal chests).
TEST_F(WorldSearchTest, KeptKindsFollowObjectsMadeChangedAndGone) {
    GameObject* a = Make("a");
    a->AddComponent<Pickup>();
    GameObject* b = Make("b");
    b->AddComponent<Rock>();
    b->AddComponent<Chest>();
    GameObject* holder = Make("holder");
    GameObject* inside = Make("inside", &holder->transform());
    inside->AddComponent<Chest>();
    Make("stone")->AddComponent<MarkedRock>();
    ExpectSameAsWalk("the first search");

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    Component* added = nullptr;
    const std::vector<Step> steps = {
        {"a new object", [&] { Make("c")->AddComponent<Pickup>(); }},
        {"a pickup added to the oldest object", [&] { added = a->AddComponent<Chest>(); }},
        {"a marked rock added to an old object", [&] { b->AddComponent<MarkedRock>(); }},
        {"a parent switched off", [&] { holder->SetActive(false); }},
        {"the parent back on", [&] { holder->SetActive(true); }},
        {"a component going", [&] { world.Destroy(added); }},
        {"that component gone", [&] { world.Tick(World::fixedDeltaTime); }},
        {"an object going", [&] { world.Destroy(b); }},
        {"that object gone", [&] { world.Tick(World::fixedDeltaTime); }},
        {"a parent going with its child", [&] { world.Destroy(holder); }},
        {"both gone, one more made",
         [&] {
             world.Tick(World::fixedDeltaTime);
             Make("d")->AddComponent<Chest>();
         }},
        {"made inside a build, before it wakes",
         [&] {
             BuildScope build(world);
             Make("e")->AddComponent<Pickup>();
             ExpectSameAsWalk("inside the build");
         }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectSameAsWalk(step.what);
    }
    EXPECT_EQ(world.FindObjectsOfType<Chest>().size(), 1u);
}

// An object keeps what it found for a kind: every change to its components must show in the next
// look-up, and in a visit of each, as a fresh search of them (GetComponents keeps nothing) would
// show it.
TEST_F(WorldSearchTest, KeptLookUpsFollowComponentsAddedAndGoing) {
    GameObject* o = Make("o");
    auto expectKind = [o]<class T>(T*) {
        const std::vector<T*> all = o->GetComponents<T>();
        EXPECT_EQ(o->GetComponent<T>(), all.empty() ? nullptr : all.front());
        std::vector<T*> visited;
        o->ForEachComponent<T>([&visited](T* t) { visited.push_back(t); });
        EXPECT_EQ(visited, all);
    };
    auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        expectKind(static_cast<Pickup*>(nullptr));
        expectKind(static_cast<Chest*>(nullptr));
        expectKind(static_cast<Rock*>(nullptr));
        expectKind(static_cast<Marked*>(nullptr));
    };
    expectFresh("nothing on it yet");

    Rock* rock = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a rock added", [&] { rock = o->AddComponent<Rock>(); }},
        {"a chest added", [&] { o->AddComponent<Chest>(); }},
        {"a pickup added after the chest", [&] { o->AddComponent<Pickup>(); }},
        {"a marked rock added", [&] { o->AddComponent<MarkedRock>(); }},
        {"the first rock going", [&] { world.Destroy(rock); }},
        {"the first rock gone", [&] { world.Tick(World::fixedDeltaTime); }},
        {"the chest switched off", [&] { o->GetComponent<Chest>()->SetEnabled(false); }},
        {"the chest going", [&] { world.Destroy(o->GetComponent<Chest>()); }},
        {"the chest gone", [&] { world.Tick(World::fixedDeltaTime); }},
        {"the object going", [&] { world.Destroy(o); }},
    };
    for (const Step& step : steps) {
        step.change();
        expectFresh(step.what);
    }
    EXPECT_EQ(o->GetComponent<Pickup>(), nullptr);
}
