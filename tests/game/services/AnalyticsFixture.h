#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "platform/analytics/FakeAppAnalytics.h"
#include "platform/analytics/FakeGameAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A world with the two scenes, an empty save and both analytics services faked.
class AnalyticsFixture : public testing::Test {
protected:
    AnalyticsFixture() {
        world.Scenes().Register("Garage", [] {});
        world.Scenes().Register("InGame", [] {});
        world.Scenes().LoadScene("Garage");
    }

    template <class T> T* Create(const char* name) { return world.CreateGameObject(name)->AddComponent<T>(); }

    engine::World world;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    // The fakes are the game's services while they live; reset one to play without it.
    std::optional<platform::FakeGameAnalytics> gameService{std::in_place};
    std::optional<platform::FakeAppAnalytics> appService{std::in_place};
    platform::FakeGameAnalytics& game = *gameService;
    platform::FakeAppAnalytics& app = *appService;
};
