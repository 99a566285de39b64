/*
 * Checks how analytics events travel from one call on the event manager to two recording services:
 * design events in `game` and app events in `app`. Design events are recorded at the call itself,
 * while app events also depend on a dependency check that a test must complete by hand. In-game
 * events take their level, stage and attempt from the level data, and scene visits take their
 * number from the save. The tests therefore set up the level and the check first, make the call,
 * and then compare both lists, ticking the world where work is left for the next frame.
 */
#include "game/services/NimboEventManager.h"

#include "engine/core/Log.h"
#include "game/core/LevelDataHolder.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboAppAnalytics.h"

#include <functional>

using Nimbo::NimboEventManager;
using platform::DependencyStatus;
using Design = platform::FakeGameAnalytics::Design;
using AppEvent = platform::FakeAppAnalytics::Event;

namespace {

// Puts both services on one object, as the duplicate test later does with a second one.
// Constructing it leaves one dependency check pending, so a test that needs app events at once
// must first complete it as Available.
class NimboEventManagerTest : public AnalyticsFixture {
protected:
    NimboEventManagerTest() {
        tracking = world.CreateGameObject("Tracking");
        manager = tracking->AddComponent<NimboEventManager>();
        appAnalytics = tracking->AddComponent<game::NimboAppAnalytics>();
        levelData = Create<game::LevelDataHolder>("LevelData");
    }

    // Starts level/stage so that this is its attempt-th start.
    void StartLevel(int level, int stage, int attempt) {
        // SetLevelData counts a start on top of the stored number, so one less is stored. For
        // attempt 3 the save holds 2, and the events then say Attempt_3.
        store->SetInt(game::LevelDataHolder::LevelAttemptKey(level, stage), attempt - 1);
        levelData->SetLevelData(level, stage, 1);
    }

    engine::GameObject* tracking = nullptr;
    NimboEventManager* manager = nullptr;
    game::NimboAppAnalytics* appAnalytics = nullptr;
    game::LevelDataHolder* levelData = nullptr;
};

// One call and exactly what each service should have recorded after it. An empty list is an
// expectation too: that service must get nothing. The in-game rows assume level 2, stage 1,
// attempt 3, which the test sets before its loop.
struct TrackCase {
    const char* name;
    std::function<void(NimboEventManager&)> call;
    std::vector<Design> design;
    std::vector<AppEvent> app;
};

const TrackCase trackCases[] = {
    {"in-game event",
     [](NimboEventManager& m) { m.TrackInGameEvent("StartLevel"); },
     {{"Level_2_Stage1:Attempt_3:StartLevel", std::nullopt}},
     {{"StartLevel", {{"Level", "2"}, {"Stage", "1"}, {"Attempt", "3"}}}}},
    {"in-game event with parameter",
     [](NimboEventManager& m) { m.TrackInGameEvent("PlayerRevived", "Time", "12.5"); },
     {{"Level_2_Stage1:Attempt_3:PlayerRevived:Time_12.5", std::nullopt}},
     {{"PlayerRevived", {{"Level", "2"}, {"Stage", "1"}, {"Attempt", "3"}, {"Time", "12.5"}}}}},
    {"scene visit",
     [](NimboEventManager& m) { m.TrackSceneVisit(); },
     {{"SceneVisit_Garage", 1.0f}},
     {{"SceneVisit", {{"SceneName", "Garage"}, {"SceneVisit", "1"}}}}},
    {"logged event",
     [](NimboEventManager& m) { m.LogEvent("PrivacyAccepted"); },
     {{"PrivacyAccepted", std::nullopt}},
     {{"PrivacyAccepted", {}}}},
    {"logged event with parameter",
     [](NimboEventManager& m) { m.LogEvent("FeedbackFormStateChanged", "State", "Opened"); },
     {{"FeedbackFormStateChanged:Opened", std::nullopt}},
     {{"FeedbackFormStateChanged", {{"State", "Opened"}}}}},
    {"logged event with map in given order",
     [](NimboEventManager& m) {
         // The map form sends no design event, hence the empty list below. The parameters must
         // come out in the order given: RewardName stands before RewardAmount, so sorting them by
         // name would fail this row.
         m.LogEvent("RewardedVideoAdRewarded",
                    {{"PlacementName", "InGame_Revive"}, {"RewardName", "Revive"}, {"RewardAmount", "1"}});
     },
     {},
     {{"RewardedVideoAdRewarded",
       {{"PlacementName", "InGame_Revive"}, {"RewardName", "Revive"}, {"RewardAmount", "1"}}}}},
};

TEST_F(NimboEventManagerTest, EachOperationSendsItsEventsToBothServices) {
    app.CompleteDependencyChecks(DependencyStatus::Available);
    StartLevel(2, 1, 3);
    for (const TrackCase& c : trackCases) {
        SCOPED_TRACE(c.name);
        game.designEvents.clear();
        app.events.clear();
        // Clears the visit counts, so that the scene visit row starts at 1 wherever it stands in
        // the table. The in-game rows still report attempt 3 after this, because the attempt is
        // held by the level data once the level has started.
        store->DeleteAll();
        c.call(*NimboEventManager::Instance());
        EXPECT_EQ(game.designEvents, c.design);
        EXPECT_EQ(app.events, c.app);
    }
}

TEST_F(NimboEventManagerTest, FirstStartOfTheFirstLevel) {
    app.CompleteDependencyChecks(DependencyStatus::Available);
    // Nothing is stored for this level, so the start counts as attempt 1. Level 0 is a real level
    // and must appear as "0" in both services, not be taken for a missing value.
    levelData->SetLevelData(0, 1, 1);
    manager->TrackInGameEvent("StartLevel");
    EXPECT_EQ(game.designEvents,
              (std::vector<Design>{{"Level_0_Stage1:Attempt_1:StartLevel", std::nullopt}}));
    EXPECT_EQ(app.events,
              (std::vector<AppEvent>{{"StartLevel", {{"Level", "0"}, {"Stage", "1"}, {"Attempt", "1"}}}}));
}

TEST_F(NimboEventManagerTest, PrefixFollowsTheLevelDataAtEachCall) {
    app.CompleteDependencyChecks(DependencyStatus::Available);
    StartLevel(0, 1, 1);
    manager->TrackInGameEvent("LevelWin");
    // Changes level, stage and attempt together between two calls of the same event. A prefix
    // built once and kept would still say Level_0_Stage1:Attempt_1 for the second one.
    StartLevel(11, 0, 20);
    manager->TrackInGameEvent("LevelWin");
    ASSERT_EQ(game.designEvents.size(), 2u);
    EXPECT_EQ(game.designEvents[0].event, "Level_0_Stage1:Attempt_1:LevelWin");
    EXPECT_EQ(game.designEvents[1].event, "Level_11_Stage0:Attempt_20:LevelWin");
    EXPECT_EQ(app.events[1].parameters[0], (platform::AppParameter{"Level", "11"}));
}

// Nothing is lost to the check's delay: app events wait for it and go out in order once it passes.
TEST_F(NimboEventManagerTest, AppEventsWaitForTheDependencyCheckWhileDesignEventsGoOut) {
    StartLevel(0, 1, 1);
    // The check is left open on purpose, so the four calls below happen while it is still
    // undecided.
    ASSERT_EQ(app.PendingChecks(), 1u);
    manager->LogEvent("PrivacyAccepted");
    manager->LogEvent("FeedbackFormStateChanged", "State", "Opened");
    manager->LogEvent("RewardedVideoAdClicked", {{"PlacementName", "InGame_Revive"}});
    manager->TrackInGameEvent("StartLevel");
    world.Tick(0.02f);
    // Four calls give three design events, because the LogEvent with a parameter map goes to the
    // app service alone.
    EXPECT_EQ(game.designEvents.size(), 3u);
    EXPECT_TRUE(app.events.empty());
    EXPECT_FALSE(appAnalytics->IsReady());

    app.CompleteDependencyChecks(DependencyStatus::Available);
    EXPECT_TRUE(appAnalytics->IsReady());
    EXPECT_TRUE(app.events.empty()) << "sent from the main thread, not the check's";
    // Completing the check makes the service ready but sends nothing yet. The next tick sends what
    // has waited, in the order of the calls.
    world.Tick(0.02f);
    const std::vector<AppEvent> waited{{"PrivacyAccepted", {}},
                                       {"FeedbackFormStateChanged", {{"State", "Opened"}}},
                                       {"RewardedVideoAdClicked", {{"PlacementName", "InGame_Revive"}}},
                                       {"StartLevel", {{"Level", "0"}, {"Stage", "1"}, {"Attempt", "1"}}}};
    EXPECT_EQ(app.events, waited);
    // With the queue emptied, an event goes straight out: no tick stands between this call and the
    // comparison.
    manager->LogEvent("LevelWin");
    ASSERT_EQ(app.events.size(), 5u);
    EXPECT_EQ(app.events[4], (AppEvent{"LevelWin", {}}));
}

// An event made between the check's end and the next frame still keeps its place behind the
// ones that waited.
TEST_F(NimboEventManagerTest, AnEventRightAfterTheCheckFollowsTheWaitingOnes) {
    manager->LogEvent("PrivacyAccepted");
    app.CompleteDependencyChecks(DependencyStatus::Available);
    // There is no tick here, so this call itself has to send the waiting event before its own.
    // Sending LevelWin directly would turn the order round.
    manager->LogEvent("LevelWin");
    EXPECT_EQ(app.events, (std::vector<AppEvent>{{"PrivacyAccepted", {}}, {"LevelWin", {}}}));
}

// A failed check holds back app events made before it as well as those made after it, and leaves
// the service not ready. Design events do not depend on the check, so both calls still arrive
// there.
TEST_F(NimboEventManagerTest, FailedDependencyCheckKeepsAppEventsDroppedAndSaysWhy) {
    // The capture has to exist before the check completes, or the error it looks for could be
    // missed.
    engine::LogCapture log;
    manager->LogEvent("FeedbackFormStateChanged", "State", "Opened");
    app.CompleteDependencyChecks(DependencyStatus::Unavailable);
    world.Tick(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NimboAppAnalytics: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ": 1"));

    manager->LogEvent("PrivacyAccepted");
    EXPECT_FALSE(appAnalytics->IsReady());
    EXPECT_EQ(game.designEvents.size(), 2u);
    EXPECT_TRUE(app.events.empty());
}

TEST_F(NimboEventManagerTest, WithoutAppAnalyticsOnlyDesignEventsGoOut) {
    app.CompleteDependencyChecks(DependencyStatus::Available);
    // The object stays and loses just this component. The tick lets the removal take effect before
    // Instance is expected to be null; the event manager must then cope with having no app
    // service.
    engine::Destroy(appAnalytics);
    world.Tick(0.02f);
    ASSERT_EQ(game::NimboAppAnalytics::Instance(), nullptr);

    manager->LogEvent("PrivacyAccepted");
    EXPECT_EQ(game.designEvents.size(), 1u);
    EXPECT_TRUE(app.events.empty());
}

// The design event's value is the running count for that scene, so five visits send 1 to 5.
// Another scene has its own key and starts again at 1, which makes the sixth event
// SceneVisit_InGame with 1.
TEST_F(NimboEventManagerTest, SceneVisitsCountPerSceneInTheSave) {
    app.CompleteDependencyChecks(DependencyStatus::Available);
    for (int visit = 1; visit <= 5; ++visit)
        manager->TrackSceneVisit();
    world.Scenes().LoadScene("InGame");
    manager->TrackSceneVisit();

    EXPECT_EQ(store->GetInt("SceneVisitAttempt_Garage"), 5);
    EXPECT_EQ(store->GetInt("SceneVisitAttempt_InGame"), 1);
    ASSERT_EQ(game.designEvents.size(), 6u);
    EXPECT_EQ(game.designEvents[0], (Design{"SceneVisit_Garage", 1.0f}));
    EXPECT_EQ(game.designEvents[4], (Design{"SceneVisit_Garage", 5.0f}));
    EXPECT_EQ(game.designEvents[5], (Design{"SceneVisit_InGame", 1.0f}));
    EXPECT_EQ(app.events[4], (AppEvent{"SceneVisit", {{"SceneName", "Garage"}, {"SceneVisit", "5"}}}));
}

TEST_F(NimboEventManagerTest, InGameEventWithoutLevelDataIsDroppedWithAnError) {
    // The whole object goes, so the manager finds no level data to build a prefix from. The log
    // capture starts after the tick, which ties the error to the TrackInGameEvent call and not to
    // the removal.
    engine::Destroy(levelData->gameObject());
    world.Tick(0.02f);
    engine::LogCapture log;
    manager->TrackInGameEvent("StartLevel");
    EXPECT_TRUE(game.designEvents.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NimboEventManager: "));
}

TEST_F(NimboEventManagerTest, ServicesSurviveSceneLoadsAndLaterDuplicatesRemoveOnlyThemselves) {
    world.Scenes().LoadScene("InGame");
    ASSERT_EQ(NimboEventManager::Instance(), manager);
    ASSERT_EQ(game::NimboAppAnalytics::Instance(), appAnalytics);

    // A Ref can be tested after the ticks and loads below to see whether the object still exists,
    // which a plain pointer could not tell.
    engine::Ref<engine::GameObject> second = world.CreateGameObject("Tracking");
    second->AddComponent<NimboEventManager>();
    second->AddComponent<game::NimboAppAnalytics>();
    // The duplicates are gone after this tick, yet Instance still has to return the first
    // components. A duplicate that cleared or replaced Instance while going away would break the
    // checks that follow.
    world.Tick(0.02f);

    EXPECT_EQ(NimboEventManager::Instance(), manager);
    EXPECT_EQ(game::NimboAppAnalytics::Instance(), appAnalytics);
    EXPECT_EQ(app.PendingChecks(), 1u) << "a duplicate starts no second check";
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponent<NimboEventManager>(), nullptr);
    EXPECT_EQ(second->GetComponent<game::NimboAppAnalytics>(), nullptr);

    world.Scenes().LoadScene("Garage");
    EXPECT_TRUE(second) << "the duplicate's object also survives loads";
    ASSERT_EQ(NimboEventManager::Instance(), manager);
    manager->LogEvent("PrivacyAccepted");
    // One event and not two shows that the removed duplicate does not send a copy.
    EXPECT_EQ(game.designEvents.size(), 1u);
}

} // namespace
