/*
 * Runs two damage number providers through their first tick and checks that one stays as the
 * instance, with a filled pool for each of its looks, and that destroying it clears the instance.
 */
#include "game/weapons/DamageNumberProvider.h"
#include "engine/core/World.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(DamageNumberProvider, OneProviderReadiesEveryLookOnItsFirstRun) {
    engine::World world;
    auto* provider = world.CreateGameObject("Numbers")->AddComponent<game::DamageNumberProvider>();
    engine::GameObject* second = world.CreateGameObject("Numbers2");
    second->AddComponent<game::DamageNumberProvider>();
    // Set before the first tick, because the pools are filled during it.
    provider->prewarmCount = 5;
    world.Tick(1.0f / 60.0f);

    EXPECT_EQ(game::DamageNumberProvider::Instance(), provider);
    // The object itself remains and can still be asked; it is the surplus component that has gone.
    EXPECT_EQ(second->GetComponent<game::DamageNumberProvider>(), nullptr);
    const platform::DamageNumberTemplate* looks[] = {&provider->DamageNumberPrefab(),
                                                     &provider->CritDamageNumberPrefab(),
                                                     &provider->XpDamageNumberPrefab(),
                                                     &provider->LevelUpDamageNumberPrefab(),
                                                     &provider->WeaponChestDamageNumberPrefab(),
                                                     &provider->HealDamageNumberPrefab(),
                                                     &provider->DamageReceivedDamageNumberPrefab(),
                                                     &provider->InstaKillDamageNumberPrefab()};
    // A set drops repeated names, so two looks sharing a name would leave fewer than eight, even
    // though each pool size check passed.
    std::set<std::string> names;
    for (const auto* look : looks) {
        names.insert(look->name);
        EXPECT_EQ(world.System<platform::DamageNumbers>().PoolSize(look->name), 5) << look->name;
    }
    EXPECT_EQ(names.size(), 8u); // pools are kept per name: each look needs its own

    engine::Destroy(provider->gameObject());
    // The instance is checked after a further tick, which gives the destruction time to take
    // effect.
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(game::DamageNumberProvider::Instance(), nullptr);
}
