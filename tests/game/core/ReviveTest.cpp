/*
 * Checks what follows when the car is wrecked: whether a second chance is offered, how its
 * countdown runs, and how a video or gems bring the car back or the run is lost. The tests start a
 * level through RunEndScene, let it play briefly, wreck the car with one hit and then move time on
 * with RunFor. The countdown runs although the game state is Paused. The order of the analytics
 * events is checked along with the results.
 */
#include "RunEndKit.h"

#include "engine/core/Random.h"

using runend::RunEndScene;
using namespace game;

namespace {

class ReviveTest : public RunEndScene {};

} // namespace

TEST_F(ReviveTest, FirstLevelHasNoSecondChance) {
    StartLevel(0);
    RunFor(1.0f);
    Wreck();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(controller->Result(), RunResult::Lost);
    EXPECT_FALSE(Sent("PlayerReviveCountdownStarted"));
    ASSERT_TRUE(Sent("LevelLose:Time_"));
    EXPECT_LT(IndexOf("PlayerDied"), IndexOf("LevelLose:Time_"));
    // The lose screen comes two seconds after the loss, even in the paused state: it is still
    // hidden at 1.9 and shown at 2.1.
    RunFor(1.9f);
    EXPECT_FALSE(controller->LoseScreen->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(controller->LoseScreen->activeSelf());
}

TEST_F(ReviveTest, CountdownRunsOutAndTheRunIsLost) {
    StartLevel(3);
    RunFor(0.5f);
    EXPECT_EQ(revive->gemCostDisplay->text, "100");
    Wreck();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(revive->Timer(), 10.0f);
    EXPECT_TRUE(Sent("PlayerReviveCountdownStarted"));
    EXPECT_EQ(mediation.calls.back(), "load rewarded") << "a video is made ready for the offer";
    // This leaves 6.6 of the 10 seconds. The display rounds up to 7, and the circle is filled to
    // 6.6 / 10 = 0.66.
    RunFor(3.4f);
    EXPECT_EQ(revive->timerDisplay->text, "7");
    EXPECT_EQ(revive->tickSound->playId(), 3u) << "a tick for each of 10, 9 and 8 gone by";
    EXPECT_NEAR(revive->timerCircle->fillAmount, 0.66f, 1e-3f);
    EXPECT_EQ(controller->Result(), RunResult::Running);
    // With the 3.4 seconds above this makes the full 10. The ticks go from 3 to 9, one for each
    // second gone by except the last.
    RunFor(6.6f);
    EXPECT_EQ(revive->Timer(), 0.0f);
    EXPECT_EQ(revive->tickSound->playId(), 9u) << "no tick at the end: the run is lost";
    EXPECT_EQ(controller->Result(), RunResult::Lost);
    // The + 1 asks for the very next event. Time_0.5 is the half second played before the wreck,
    // so the ten seconds of countdown are not added to the run's clock.
    EXPECT_EQ(IndexOf("PlayerReviveCountdownEnded") + 1, IndexOf("LevelLose:Time_0.5"))
        << "the countdown ends, then the run is lost at the clock it had";
    // A video that ends after the loss brings nothing back.
    Reward("InGame_Revive");
    EXPECT_FALSE(Car().IsAliveInRun());
}

TEST_F(ReviveTest, VideoRevivesWithFullHealthAndEveryEnemyDead) {
    StartLevel(3);
    RunFor(0.5f);
    ASSERT_EQ(LiveEnemies(), 2);
    Wreck();
    RunFor(3.4f);
    revive->ShowReviveAd();
    EXPECT_EQ(mediation.calls.back(), "show rewarded InGame_Revive") << "straight to the network";
    Reward("InGame_MultiplyMoney");
    EXPECT_FALSE(Car().IsAliveInRun()) << "another placement's reward";
    Reward("InGame_Revive");
    EXPECT_TRUE(Car().IsAliveInRun());
    EXPECT_EQ(Car().CurrentHealth(), 100.0f);
    EXPECT_EQ(controller->HealthDisplay->text, "100/100");
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(State(), GameState::Gameplay);
    EXPECT_EQ(revive->Timer(), 0.0f);
    EXPECT_EQ(revive->Revives(), 1);
    const std::vector<std::string> events = Events();
    const auto revived = std::find_if(events.begin(), events.end(), [](const std::string& e) {
        return e.rfind("PlayerRevived:Time_", 0) == 0;
    });
    ASSERT_NE(revived, events.end());
    // The prefix "PlayerRevived:Time_" is 19 characters long, so what remains is the number: the
    // countdown time left, 10 − 3.4 = 6.6, with about one 0.02-second frame of slack.
    EXPECT_NEAR(std::stof(revived->substr(19)), 6.6f, 0.021f);
    Reward("InGame_Revive");
    EXPECT_EQ(revive->Revives(), 1) << "nothing to revive once play goes on";
}

TEST_F(ReviveTest, GemsPayForTheReviveOnlyWhenThereAreEnough) {
    StartLevel(3);
    RunFor(0.5f);
    // One gem short of the price of 100, so the purchase is refused and nothing is taken.
    store->SetInt("TotalGems", 99);
    Wreck();
    RunFor(1.0f);
    revive->BuyRevive();
    EXPECT_EQ(popup->popupText->text, "Not enough Gems!");
    EXPECT_EQ(store->GetInt("TotalGems", 0), 99);
    EXPECT_FALSE(Car().IsAliveInRun());
    RunFor(1.0f);
    EXPECT_NEAR(revive->Timer(), 8.0f, 0.01f) << "the countdown goes on";
    store->SetInt("TotalGems", 150);
    // A refused purchase leaves the offer open, so the same countdown can still be bought out: 150
    // − 100 = 50.
    revive->BuyRevive();
    EXPECT_EQ(store->GetInt("TotalGems", 0), 50);
    EXPECT_TRUE(Car().IsAliveInRun());
    // The second death of the run is the last.
    RunFor(1.0f);
    Wreck();
    // The same level made an offer at the first death, so it is the number of deaths that rules it
    // out now.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(revive->Deaths(), 2);
    EXPECT_EQ(controller->Result(), RunResult::Lost);
}

TEST_F(ReviveTest, RevivingWithTheEndBossAliveWinsFirst) {
    StartLevel(3, true);
    RunFor(0.5f);
    ASSERT_EQ(LiveEnemies(), 3);
    Wreck();
    // Called right after the wreck with the timer still full, which is why the event reads
    // Time_10. Reviving kills the live enemies, and the end boss among them brings the win. The
    // car has to be back in the run by then, because a boss killed while the car is wrecked does
    // not win.
    revive->RevivePlayer();
    EXPECT_EQ(controller->Result(), RunResult::Won);
    ASSERT_TRUE(Sent("PlayerRevived:Time_10"));
    EXPECT_LT(IndexOf("LevelWin"), IndexOf("PlayerRevived:Time_10"));
}

TEST_F(ReviveTest, WreckedCarIsStillAndOutOfReachWhateverTheState) {
    StartLevel(3, true);
    RunFor(0.5f);
    // The walkers stand right at the car.
    for (const auto& enemy : spawner->SpawnedEnemies())
        enemy->transform().SetPosition({1.2f, 0.0f, 0.0f});
    // At 1.2 units the colliders overlap, as the radii are 1.0 and 0.5, so damage from contact
    // would show up in the two seconds below.
    Wreck();
    states->SetState(GameState::Gameplay); // the pause menu closing over the countdown, say
    const float health = Car().CurrentHealth();
    RunFor(2.0f);
    EXPECT_FALSE(Car().enabled());
    EXPECT_FALSE(Car().GetComponent<engine::Rigidbody2D>()->simulated());
    EXPECT_EQ(Car().CurrentHealth(), health);
    // A win that comes while the car is wrecked is no win.
    for (const auto& enemy : spawner->SpawnedEnemies())
        if (enemy) enemy->Kill();
    // The end boss is among the dead, which wins the run in the test before this one; with the car
    // wrecked the result stays open.
    EXPECT_EQ(controller->Result(), RunResult::Running);
    EXPECT_FALSE(Sent("LevelWin"));
}
