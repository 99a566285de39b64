/*
 * Loads named scenes into a world and checks what is destroyed, what stays and when. A scene is a
 * name registered with a function that creates its objects. Outside a frame a load takes effect at
 * once, an asynchronous one moves on with the world's ticks, and one asked for during a tick is
 * done by the time that tick returns. The tests watch objects through Ref, which turns false once
 * its object is destroyed.
 */
#include "engine/scene/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

TEST(SceneManager, AsyncLoadReplacesTheSceneButKeepsSurvivors) {
    World world;
    SceneManager& scenes = world.Scenes();
    scenes.Register("Garage", [&] { world.CreateGameObject("GarageThing"); });
    scenes.Register("InGame", [&] { world.CreateGameObject("LevelThing"); });
    std::vector<std::string> changes;
    scenes.activeSceneChanged.Add([&](const Scene& from, const Scene& to) {
        // Looks for the new scene's object during the notice itself, so the recorded text shows
        // whether building came before the notice.
        const bool built = world.Find(to.name() == "Garage" ? "GarageThing" : "LevelThing") != nullptr;
        changes.push_back(from.name() + ">" + to.name() + (built ? "" : " (not built yet)"));
    });

    scenes.LoadScene("Garage");
    Ref<GameObject> garageThing = world.Find("GarageThing");
    Ref<GameObject> survivor = world.CreateGameObject("Survivor");
    scenes.DontDestroyOnLoad(*survivor);

    auto load = scenes.LoadSceneAsync("InGame");
    std::vector<float> progress;
    // The limit of 20 ticks ends the loop if the load does not finish; the assertion after it then
    // fails.
    while (!load->isDone() && progress.size() < 20) {
        world.Tick(1.0f / 60.0f);
        progress.push_back(load->progress());
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_GE(progress.size(), 3u) << "loading takes several frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(garageThing);
    EXPECT_TRUE(survivor);
    EXPECT_NE(world.Find("LevelThing"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().name(), "InGame");
    // The first entry has nothing before the arrow because the scene active before the first load
    // has an empty name.
    EXPECT_EQ(changes, (std::vector<std::string>{">Garage", "Garage>InGame"}));
}

TEST(SceneManager, KeepingAChildKeepsItsWholeRootAndSaysSo) {
    World world;
    SceneManager& scenes = world.Scenes();
    scenes.Register("Garage", [] {});
    scenes.Register("InGame", [] {});
    scenes.LoadScene("Garage");
    Ref<GameObject> root = world.CreateGameObject("Services");
    Ref<GameObject> child = world.CreateGameObject("Tracking", &root->transform());
    // Capture starts before the call that is expected to warn.
    LogCapture log;
    scenes.DontDestroyOnLoad(*child);
    scenes.LoadScene("InGame");
    EXPECT_TRUE(root);
    EXPECT_TRUE(child);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "SceneManager: \"Tracking\" outlives scene loads only with its "
                             "whole root \"Services\""));
}

TEST(SceneManager, LoadInsideAFrameWaitsForItsEnd) {
    struct Loader : Component {
        void Update() override {
            // The load is requested from a component that it will destroy, while that component's
            // Update is still running.
            world().Scenes().LoadScene("B");
            stillHere = world().Find("FromA") != nullptr;
        }
        bool stillHere = false;
    };
    World world;
    world.Scenes().Register("A", [&] { world.CreateGameObject("FromA")->AddComponent<Loader>(); });
    world.Scenes().Register("B", [] {});
    world.Scenes().LoadScene("A");
    Ref<Loader> loader = world.FindObjectOfType<Loader>();
    // One tick covers both the Update that asks for the load and the load itself.
    world.Tick(0.02f);
    EXPECT_FALSE(loader) << "gone once the frame ended";
    EXPECT_EQ(world.Scenes().ActiveScene().name(), "B");
}

TEST(SceneManager, UnknownSceneIsReportedAndNothingChanges) {
    World world;
    world.Scenes().Register("A", [] {});
    world.Scenes().LoadScene("A");
    LogCapture log;
    auto load = world.Scenes().LoadSceneAsync("Nowhere");
    // An unknown name still gives a handle, already done, so a loop waiting on it ends.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named Nowhere"));
    EXPECT_EQ(world.Scenes().ActiveScene().name(), "A");
}
