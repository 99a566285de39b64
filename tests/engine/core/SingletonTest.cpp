/*
 * Claims and releases one instance per class and checks who holds it. The components claim in
 * Awake and release in OnDestroy, the plain object in its constructor and destructor, and whoever
 * claims first stays the instance until it releases. The instance belongs to the class and not to
 * a World, so a holder left over from one test would show in the next.
 */
#include "engine/core/Singleton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A manager whose duplicate removes only its component, and one whose duplicate removes its object.
struct Keeper : Component, Singleton<Keeper> {
    void Awake() override { Claim(this, Duplicate::RemoveComponent); }
    void OnDestroy() override { Release(this); }
};
struct Owner : Component, Singleton<Owner> {
    void Awake() override { Claim(this, Duplicate::RemoveObject); }
    void OnDestroy() override { Release(this); }
};

// A service that is no world object.
struct Service : Singleton<Service> {
    Service() { Claim(this); }
    ~Service() { Release(this); }
};

} // namespace

TEST(Singleton, InstanceIsTheLiveComponentAndNullOnceItIsDestroyed) {
    World world;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    auto* first = world.CreateGameObject("First")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    Destroy(first->gameObject());
    // Destroy only marks the object; by the end of this tick it is gone, and OnDestroy has
    // released the claim.
    world.Tick(0.02f);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    auto* next = world.CreateGameObject("Next")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), next);
}

TEST(Singleton, SecondOneNamesBothObjectsAndRemovesWhatItsClassSays) {
    World world;
    auto* keeper = world.CreateGameObject("Keeper")->AddComponent<Keeper>();
    auto* owner = world.CreateGameObject("Owner")->AddComponent<Owner>();
    LogCapture log;
    GameObject* keeperCopy = world.CreateGameObject("Keeper copy");
    keeperCopy->AddComponent<Keeper>();
    // Held by Ref because the whole object goes in the tick below and a raw pointer could not be
    // asked about it afterwards. keeperCopy loses just its component, so a plain pointer still
    // serves.
    Ref<GameObject> ownerCopy = world.CreateGameObject("Owner copy");
    ownerCopy->AddComponent<Owner>();
    world.Tick(0.02f);

    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(Owner::Instance(), owner);
    EXPECT_EQ(keeperCopy->GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(ownerCopy.Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Keeper on \"Keeper copy\": another is live on \"Keeper\", so "
                             "this one removes its component."));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Owner on \"Owner copy\": another is live on \"Owner\", so this one removes its object."));
}

TEST(Singleton, ServiceIsTheFirstAliveAndASecondStaysUnused) {
    EXPECT_EQ(Service::Instance(), nullptr);
    {
        Service first;
        LogCapture log;
        {
            // This one dies at the inner brace, so its Release runs while first still holds the
            // claim and must leave that claim alone.
            Service second;
            EXPECT_EQ(Service::Instance(), &first);
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        }
        EXPECT_EQ(Service::Instance(), &first);
    }
    EXPECT_EQ(Service::Instance(), nullptr);
}
