/*
 * Runs the analytics starter through its dependency check, from pending to ready. One test leaves
 * the check with the fixture's fake and completes it by hand. The tests with a local service let a
 * worker thread complete it, and these reset the fake and build the local service before they
 * create the starter. The last test covers the game analytics starter instead.
 */
#include "game/services/NimboAppAnalytics.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboAnalytics.h"
#include "platform/analytics/LocalAppAnalytics.h"
#include "platform/analytics/TempProfile.h"

#include <chrono>
#include <thread>

using game::NimboAppAnalytics;

namespace {

using NimboAppAnalyticsTest = AnalyticsFixture;

TEST_F(NimboAppAnalyticsTest, ReadyOnceTheCheckPassesAndSaysSo) {
    engine::LogCapture log;
    auto* starter = Create<NimboAppAnalytics>("Tracking");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NimboAppAnalytics: "));
    // Creating the starter is enough to ask for the check; no frame has run yet.
    EXPECT_EQ(app.PendingChecks(), 1u);
    EXPECT_FALSE(starter->IsReady());

    app.CompleteDependencyChecks(platform::DependencyStatus::Available);
    EXPECT_TRUE(starter->IsReady());
    // One message from creation and one from becoming ready; the capture opened before the
    // starter, so it holds both.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(NimboAppAnalyticsTest, ReadyAfterTheLocalServiceWorkerCompletes) {
    TempProfile profile;
    appService.reset();
    platform::LocalAppAnalytics local(profile.folder());
    auto* starter = Create<NimboAppAnalytics>("Tracking");
    // Blocks until the worker has finished, so the flag can be read once, without a loop or a
    // frame.
    local.WaitForDependencyChecks();
    EXPECT_TRUE(starter->IsReady());
}

// The program's way of waiting: the main thread reads the flag while the worker writes it.
TEST_F(NimboAppAnalyticsTest, MainThreadSeesTheWorkersReadiness) {
    TempProfile profile;
    appService.reset();
    platform::LocalAppAnalytics local(profile.folder());
    auto* starter = Create<NimboAppAnalytics>("Tracking");
    // The limit turns a flag that never arrives into a failed expectation instead of a hang.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!starter->IsReady() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    EXPECT_TRUE(starter->IsReady());
    local.WaitForDependencyChecks();
}

TEST_F(NimboAppAnalyticsTest, StarterGoneBeforeTheWorkerFinishes) {
    TempProfile profile;
    appService.reset();
    platform::LocalAppAnalytics local(profile.folder());
    auto* starter = Create<NimboAppAnalytics>("Tracking");
    // Destruction is carried out by the tick that follows, while the check may still be running.
    engine::Destroy(starter->gameObject());
    world.Tick(0.02f);
    local.WaitForDependencyChecks(); // the continuation must not touch the destroyed starter
    EXPECT_EQ(NimboAppAnalytics::Instance(), nullptr);
}

// A game that closes a moment after the player accepted: the event waiting for the check is
// not lost with the starter.
TEST_F(NimboAppAnalyticsTest, EventsWaitingWhenTheStarterGoesStillGoOut) {
    TempProfile profile;
    appService.reset();
    platform::LocalAppAnalytics local(profile.folder());
    auto* starter = Create<NimboAppAnalytics>("Tracking");
    int delivered = 0;
    starter->Deliver([&delivered](platform::AppAnalyticsService&) { ++delivered; });
    ASSERT_FALSE(starter->IsReady());
    engine::Destroy(starter->gameObject());
    world.Tick(0.02f);
    // Read before the wait below, so the delivery does not rely on it; exactly one also rules out
    // a second send.
    EXPECT_EQ(delivered, 1);
    local.WaitForDependencyChecks();
}

TEST_F(NimboAppAnalyticsTest, GameAnalyticsStarterStartsTheServiceOnce) {
    Create<game::NimboAnalytics>("Tracking");
    world.Tick(0.02f);
    // Neither creation nor the first frame may add a second start.
    EXPECT_EQ(game.starts, 1);
}

} // namespace
