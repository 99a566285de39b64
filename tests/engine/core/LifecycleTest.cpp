/*
 * Checks when the world calls a component's callbacks, how frame time turns into fixed steps, and
 * how objects and components leave. Most callback tests let probes write their label and the
 * callback's name into one shared list, then compare that list after a tick. Destruction takes
 * effect during a tick, so tests act first, tick, and only then look. A fixed step is 0.02
 * seconds, which is why many frames here have that length.
 */
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Outlives the single tests, so the fixture empties it before each one, and tests with several
// cases empty it themselves.
std::vector<std::string> calls;

struct Probe : Component {
    explicit Probe(std::string l = "p") : label(std::move(l)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Creates a probe from inside its own Update, once.
struct Spawner : Probe {
    Spawner() : Probe("s") {}
    bool spawned = false;
    void Update() override {
        Probe::Update();
        if (spawned) return;
        spawned = true;
        world().CreateGameObject("child")->AddComponent<Probe>("c");
        calls.push_back("after-create");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    World world;
};

} // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationStartWaitsForTheFrame) {
    auto* p = world.CreateGameObject("a")->AddComponent<Probe>();
    // Both calls happen inside AddComponent, before any frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    world.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    (void)p;
}

TEST_F(LifecycleTest, BuildScopeDefersWakeSoFieldsAreSetFirst) {
    {
        // Holds back the waking until the closing brace. Without it Awake would run inside
        // AddComponent and be logged under the old label "p".
        BuildScope scope(world);
        auto* p = world.CreateGameObject("a")->AddComponent<Probe>();
        p->label = "configured";
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInsideUpdateStartsNextFrame) {
    world.CreateGameObject("s")->AddComponent<Spawner>();
    // Half a fixed step, so no FixedUpdate appears. The child wakes at once, in the middle of its
    // maker's Update, but gets neither Start, Update nor LateUpdate in this frame.
    world.Tick(0.01f); // no fixed step this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake",
                                               "c.OnEnable", "after-create", "s.LateUpdate"}));
    calls.clear();
    // The two halves now add up to one fixed step. The child's Start comes before it, so its
    // FixedUpdate never sees a component that has not started.
    world.Tick(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "s.FixedUpdate", "c.FixedUpdate", "s.Update",
                                               "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndDeactivateDiffer) {
    struct Case {
        const char* name;
        void (*act)(GameObject&, Probe&);
        std::vector<std::string> expected;
    };
    // Switching off the component, its object or the parent all look the same to the probe:
    // OnDisable once, and no update in the frame that follows. Only destruction adds OnDestroy.
    const Case cases[] = {
        {"disable component", [](GameObject&, Probe& p) { p.SetEnabled(false); }, {"p.OnDisable"}},
        {"deactivate object", [](GameObject& g, Probe&) { g.SetActive(false); }, {"p.OnDisable"}},
        {"deactivate parent",
         [](GameObject& g, Probe&) { g.transform().parent()->gameObject()->SetActive(false); },
         {"p.OnDisable"}},
        {"destroy", [](GameObject& g, Probe&) { Destroy(&g); }, {"p.OnDisable", "p.OnDestroy"}},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* parent = w.CreateGameObject("parent");
        GameObject* go = w.CreateGameObject("go", &parent->transform());
        auto* p = go->AddComponent<Probe>();
        // Gets Start and the first updates out of the way, so that the list holds only what the
        // action caused.
        w.Tick(0.02f);
        calls.clear();
        c.act(*go, *p);
        w.Tick(0.02f);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    world.Tick(0.02f);
    // Neither adding the component nor a whole frame wakes it while its object is inactive.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    world.Tick(0.02f);
    EXPECT_EQ(calls.front(), "p.Awake");
    // OnEnable lies between the two, at index 1.
    EXPECT_EQ(calls[2], "p.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNull) {
    GameObject* go = world.CreateGameObject("a");
    GameObject* child = world.CreateGameObject("b", &go->transform());
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;
    Destroy(go);
    // The target can still be used for the rest of the frame. After the tick the handles read as
    // empty, while the raw pointers may no longer be followed; the child went with its parent
    // without being named.
    EXPECT_TRUE(ref) << "still there until the frame ends";
    world.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, AHandleEqualsOnlyItsLiveTarget) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    const Ref<GameObject> toA = a;
    const Ref<GameObject> none;
    struct Case {
        const char* name;
        // Refers to the handles above instead of copying them, so they have to outlive the table.
        const Ref<GameObject>& handle;
        const GameObject* other;
        bool equal;
    };
    const Case alive[] = {
        {"its target", toA, a, true},
        {"another object", toA, b, false},
        {"null", toA, nullptr, false},
        {"empty and null", none, nullptr, true},
        {"empty and an object", none, a, false},
    };
    for (const Case& c : alive)
        EXPECT_EQ(c.handle == c.other, c.equal) << c.name;
    Destroy(a);
    world.Tick(0.02f);
    // The raw pointer to a is stale by now, so the handle is compared with null and with an object
    // that still lives.
    EXPECT_TRUE(toA == nullptr) << "a gone target reads as null";
    EXPECT_FALSE(toA == b);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Ref<GameObject> ref = world.CreateGameObject("a");
    Destroy(ref.Get(), 0.1f);
    // Four frames make 0.08 seconds, short of the 0.1 asked for, and the next makes 0.11. Both
    // sides keep clear of the limit, so rounding cannot tip the result.
    for (int i = 0; i < 4; ++i)
        world.Tick(0.02f);
    EXPECT_TRUE(ref);
    world.Tick(0.03f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    world.CreateGameObject("a")->AddComponent<Probe>();
    for (int i = 0; i < 60; ++i)
        world.Tick(1.0f / 60.0f);
    // One second holds 50 steps of 0.02. A frame of 1/60 is shorter than a step, so some frames
    // run none, and the time left over must carry on to the next frame for the total to come out.
    EXPECT_EQ(world.fixedStepCount(), 50);
    EXPECT_NEAR(world.time(), 1.0f, 1e-4f);
}

// A frame that fell behind catches up at most the longest frame's worth of fixed steps; the rest
// is dropped from the game time, so neither the next frame nor the clock makes up for it.
TEST_F(LifecycleTest, LateFramesCatchUpAtMostTheLongestFrame) {
    struct Case {
        const char* name;
        float longestFrame; // 0: the world's own
        std::vector<float> frames;
        long steps;
        float time;
    };
    // With a limit of 0.1 a frame of one second counts as 0.1: five steps, and the clock shows
    // 0.1. Two normal frames after it add one step each, 7 in all, with nothing made up. The
    // world's own limit of a third of a second holds 16 whole steps. A limit below one step is
    // raised to 0.02, so two frames of 0.05 give one step each.
    const std::vector<Case> cases = {
        {"on time", 0.1f, std::vector<float>(60, 1.0f / 60.0f), 50, 1.0f},
        {"far behind", 0.1f, {1.0f}, 5, 0.1f},
        {"dropped, not stored up", 0.1f, {1.0f, 0.02f, 0.02f}, 7, 0.14f},
        {"behind twice", 0.1f, {0.5f, 0.5f}, 10, 0.2f},
        {"the world's own limit", 0.0f, {1.0f}, 16, 1.0f / 3.0f},
        {"never below one step", 0.001f, {0.05f, 0.05f}, 2, 0.04f},
    };
    for (const Case& c : cases) {
        World w;
        if (c.longestFrame > 0.0f) w.SetMaximumDeltaTime(c.longestFrame);
        // The total alone would not show a single frame that ran too many steps.
        std::vector<long> stepsPerFrame;
        for (float dt : c.frames) {
            const long before = w.fixedStepCount();
            w.Tick(dt);
            stepsPerFrame.push_back(w.fixedStepCount() - before);
        }
        // The conversion cuts off the fraction, and the small addition keeps a quotient such as
        // 4.9999 from becoming 4.
        const long most = w.maximumDeltaTime() / World::fixedDeltaTime + 1e-3f;
        EXPECT_EQ(w.fixedStepCount(), c.steps) << c.name;
        EXPECT_NEAR(w.time(), c.time, 1e-4f) << c.name;
        EXPECT_LE(*std::max_element(stepsPerFrame.begin(), stepsPerFrame.end()), most) << c.name;
    }
}

// The world takes what went out of its lists: every other object and component stays, in its
// order, and goes on updating, whatever went around it and however it went.
TEST_F(LifecycleTest, WhatGoesLeavesTheListsAndTheRestKeepsItsOrder) {
    // Logs nothing but its updates, so the list is exactly the order in which the world walks its
    // updaters.
    struct Updater : Component {
        explicit Updater(std::string l) : label(std::move(l)) {}
        std::string label;
        void Update() override { calls.push_back(label); }
    };
    struct Case {
        const char* name;
        std::vector<std::string> objectsGone;
        std::vector<std::string> componentsGone;
    };
    // Destroying o2 takes o3 with it, which is why the case that removes everything does not name
    // o3. Cases that name only components must leave all eight objects standing.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"scattered objects", {"o1", "o4", "o5"}, {}},
        {"the first and the last", {"o0", "o7"}, {}},
        {"a parent and its child", {"o2"}, {}},
        {"the child alone", {"o3"}, {}},
        {"components alone", {}, {"u1", "u6", "late0"}},
        {"a component added late and its object", {"o0"}, {"late0"}},
        {"objects and components at once", {"o6", "o1"}, {"u5", "u4"}},
        {"everything", {"o0", "o1", "o2", "o4", "o5", "o6", "o7"}, {}},
        {"the last alone", {"o7"}, {}},
        {"a run and a component after it", {"o4", "o5", "o6"}, {"u7"}},
        {"every updater but one", {}, {"u0", "u1", "u2", "u3", "u4", "u6", "u7", "late0"}},
    };
    for (const Case& c : cases) {
        World world;
        // o3 hangs below o2; every object carries an updater between two idle components, and o0
        // gets one more after all the others were made.
        std::map<std::string, GameObject*> objects;
        std::map<std::string, Component*> components;
        for (int i = 0; i < 8; ++i) {
            const std::string name = "o" + std::to_string(i);
            GameObject* o = world.CreateGameObject(name, i == 3 ? &objects["o2"]->transform() : nullptr);
            objects[name] = o;
            o->AddComponent<Component>();
            components["u" + std::to_string(i)] = o->AddComponent<Updater>("u" + std::to_string(i));
            o->AddComponent<Component>();
        }
        // Belongs to the first object but was made last, so it updates after all the others: the
        // order follows creation of the component, not of its object.
        components["late0"] = objects["o0"]->AddComponent<Updater>("late0");
        world.Tick(0.02f); // the idle components leave on their first frame
        for (const std::string& name : c.objectsGone)
            Destroy(objects[name]);
        for (const std::string& name : c.componentsGone)
            Destroy(components[name]);
        // This frame carries out the removals; the list is then cleared, so that only a frame
        // after them is compared.
        world.Tick(0.02f);
        calls.clear();
        world.Tick(0.02f);

        // Knows only the names the case lists. That o3 goes with o2 is added where it is used.
        auto went = [&](const std::string& name) {
            return std::find(c.objectsGone.begin(), c.objectsGone.end(), name) != c.objectsGone.end();
        };
        std::vector<std::string> updates;
        std::vector<std::string> kept;
        for (int i = 0; i < 8; ++i) {
            const std::string o = "o" + std::to_string(i), u = "u" + std::to_string(i);
            const bool objectWent = went(o) || (i == 3 && went("o2"));
            if (!objectWent) kept.push_back(o);
            const auto& alone = c.componentsGone;
            // An updater is expected only if neither its object nor the component itself was
            // removed.
            if (!objectWent && std::find(alone.begin(), alone.end(), u) == alone.end()) updates.push_back(u);
        }
        // Added after the loop, since its place is behind u7 whenever it is still there.
        if (!went("o0") &&
            std::find(c.componentsGone.begin(), c.componentsGone.end(), "late0") == c.componentsGone.end())
            updates.push_back("late0");
        EXPECT_EQ(calls, updates) << c.name;
        std::vector<std::string> left;
        for (const auto& o : world.Objects())
            left.push_back(o->name());
        EXPECT_EQ(left, kept) << c.name;
        // Made after the others went, a new one joins at the end.
        world.CreateGameObject("new")->AddComponent<Updater>("new");
        calls.clear();
        world.Tick(0.02f);
        world.Tick(0.02f);
        updates.push_back("new");
        // Two frames have been logged, and the first is the one in which the new updater starts.
        // Counting back from the end by the expected number picks out the second, settled frame.
        EXPECT_EQ(
            std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(updates.size()), calls.end()),
            updates)
            << c.name;
    }
}
