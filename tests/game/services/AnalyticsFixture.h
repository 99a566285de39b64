#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/FakeAppAnalytics.h"
#include "platform/analytics/FakeGameAnalytics.h"

#include <gtest/gtest.h>

#include <memory>

// A world with the two scenes, an empty save and both analytics services faked.
class AnalyticsFixture : public testing::Test {
protected:
    AnalyticsFixture() {
        engine::PreferenceStore::SetInstance(store.get());
        platform::Analytics::SetGame(&game);
        platform::Analytics::SetApp(&app);
        world.Scenes().Register("Garage", [] {});
        world.Scenes().Register("InGame", [] {});
        world.Scenes().LoadScene("Garage");
    }
    ~AnalyticsFixture() override {
        platform::Analytics::SetGame(nullptr);
        platform::Analytics::SetApp(nullptr);
        engine::PreferenceStore::SetInstance(nullptr);
    }

    template <class T> T* Create(const char* name) { return world.CreateGameObject(name)->AddComponent<T>(); }

    engine::World world;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    platform::FakeGameAnalytics game;
    platform::FakeAppAnalytics app;
};
