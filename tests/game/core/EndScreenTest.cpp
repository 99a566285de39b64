/*
 * Plays a short run, builds the lose screen on top of it and checks its texts, the stored values,
 * the ad requests and the tracking events. Show does the common part, and the tests then press
 * buttons or deliver rewards by hand through the inherited scene. Saved values such as the best
 * time or the count of earlier end screens must be in the store before Show, because the screen
 * has already had its first frame when Show returns. Requesting a video and receiving its reward
 * are separate steps, so each can be tested without the other.
 */
#include "RunEndKit.h"

#include "engine/ui/Button.h"
#include "game/content/ScreenAnimations.h"
#include "game/core/EndScreen.h"
#include "game/lottery/Lottery.h"
#include "game/scenes/RunEndScreens.h"

#include <filesystem>
#include <functional>

using runend::RunEndScene;
using namespace game;

namespace {

// The shipped lose screen at the end of a run on the given level with the given money.
class EndScreenTest : public RunEndScene {
protected:
    // The animations move into the fixture because Show and one test pass them by reference after
    // this constructor's local result is gone.
    EndScreenTest() {
        auto loaded = LoadScreenAnimationsFile(std::filesystem::path(SCRAPDRIVE_SOURCE_DIR) / "data");
        animations = std::move(loaded.animations);
    }
    // The order is that of a real run: level, playing time, money, then the screen. The closing
    // tick gives the screen a frame before a test reads it. The returned component belongs to the
    // world, not to the caller.
    EndScreen* Show(int level, float runSeconds, int money) {
        StartLevel(level);
        RunFor(runSeconds);
        controller->AddMoney(money);
        engine::GameObject* screen =
            RunEndScreens::BuildEndScreen("LoseScreen", "WRECKED!", false, canvas, *animations, {});
        screen->SetActive(true);
        world.Tick(0.02f);
        return screen->GetComponent<EndScreen>();
    }
    // Looks the screen up by name at each call, so it reads the current text. Needs a built screen
    // and a child that carries a Text.
    std::string Text(const char* child) const {
        return world.Find("LoseScreen")
            ->transform()
            .Find(child)
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    }
    // An unset reference counts as not shown, just like an inactive object.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }

    std::unique_ptr<ScreenAnimations> animations;
};

} // namespace

TEST_F(EndScreenTest, TimeAgainstTheBestTime) {
    // 120 seconds is the best time of level 1, shown below as 02:00.
    store->SetFloat("Highscore_1_1", 120.0f);
    EndScreen* end = Show(1, 75.9f, 0);
    // 75.9 seconds are cut to whole ones, not rounded: 1 minute and 15 seconds.
    EXPECT_EQ(Text("TimeScore"), "01:15");
    EXPECT_EQ(Text("BestTime"), "Best: 02:00");
    EXPECT_TRUE(Shown(end->bestTimeDisplay->gameObject()));
    EXPECT_FALSE(Shown(end->newRecordNotification));
    EXPECT_EQ(store->GetFloat("Highscore_1_1", 0.0f), 120.0f);
}

// Longer is better here: 40 seconds beat the stored 30, so the record notice replaces the best
// time and the new time is saved.
TEST_F(EndScreenTest, MatchingOrBeatingTheBestIsARecord) {
    store->SetFloat("Highscore_1_1", 30.0f);
    EndScreen* end = Show(1, 40.0f, 0);
    EXPECT_TRUE(Shown(end->newRecordNotification));
    EXPECT_FALSE(Shown(end->bestTimeDisplay->gameObject()));
    // The tolerance is a little more than one 0.02 second tick.
    EXPECT_NEAR(store->GetFloat("Highscore_1_1", 0.0f), 40.0f, 0.03f);
}

// Halfway at half time, then the exact sum, even one a float cannot hold.
class EndScreenMoneyTest : public EndScreenTest, public testing::WithParamInterface<int> {};

TEST_P(EndScreenMoneyTest, CountsUpInThreeSecondsToTheExactSum) {
    const int money = GetParam();
    Show(0, 1.0f, money);
    RunFor(1.5f);
    // Show has already ticked once, so about 1.52 of the 3 seconds have passed. For 90 the text
    // must lie within 2.8 of 45; the added 1.0 leaves room for cutting to whole numbers.
    EXPECT_NEAR(std::stod(Text("Money")), money / 2.0, money * 0.02 + 1.0);
    RunFor(2.0f);
    EXPECT_EQ(Text("Money"), std::to_string(money));
}

// 19999999 is odd and above 2 to the 24th, where floats are 2 apart, so a sum passed through a
// float would end as 19999998 or 20000000.
INSTANTIATE_TEST_SUITE_P(Sums, EndScreenMoneyTest, testing::Values(90, 19999999));

TEST_F(EndScreenTest, DoublingIsOfferedFromTheSecondEndScreenOn) {
    EndScreen* first = Show(0, 1.0f, 10);
    EXPECT_EQ(store->GetInt("ftueMultiplyMoney", 0), 1);
    EXPECT_FALSE(Shown(first->multiplyMoneyButton));
    // The reward arrives although no button was offered, and must not be paid.
    Reward("InGame_MultiplyMoney");
    EXPECT_EQ(store->GetInt("TotalMoney", 0), 0) << "not offered, not paid";
    store->SetInt("ftueMultiplyMoney", 1);
    // The old screen is destroyed and a tick passes before its successor of the same name is
    // built.
    engine::Destroy(first->gameObject());
    world.Tick(0.02f);
    engine::GameObject* second =
        RunEndScreens::BuildEndScreen("LoseScreen", "WRECKED!", false, canvas, *animations, {});
    world.Tick(0.02f);
    EXPECT_TRUE(Shown(second->GetComponent<EndScreen>()->multiplyMoneyButton));
}

TEST_F(EndScreenTest, DoublingPaysTheRunsMoneyOnceMore) {
    // Any count above 0 means an end screen was seen before, so the doubling is offered.
    store->SetInt("ftueMultiplyMoney", 5);
    store->SetInt("TotalMoney", 1000);
    EndScreen* end = Show(0, 1.0f, 0);
    controller->AddMoney(40); // collected after the run's end was stored
    world.Tick(0.02f);
    EXPECT_TRUE(end->multiplyMoneyButton->GetComponent<engine::Button>()->interactable);
    // Pressing only requests the video and tracks the press with the current sum of 40. The money
    // comes with the reward further down.
    end->ShowMultiplyMoneyAd();
    EXPECT_EQ(mediation.calls.back(), "show rewarded InGame_MultiplyMoney");
    EXPECT_TRUE(Sent("LevelEndMultiplyLevelReward:Money_40"));
    Reward("InGame_Revive");
    EXPECT_EQ(store->GetInt("TotalMoney", 0), 1000) << "another placement's reward";
    Reward("InGame_MultiplyMoney");
    // A repeated reward must change nothing: 1000 + 40 stays 1040 and does not become 1080.
    Reward("InGame_MultiplyMoney");
    EXPECT_EQ(store->GetInt("TotalMoney", 0), 1040) << "once";
    EXPECT_EQ(Text("ExtraMoney"), "+40");
    EXPECT_FALSE(Shown(end->multiplyMoneyButton));
    EXPECT_FALSE(Shown(end->continueButton));
    EXPECT_FALSE(Sent("LevelEndContinue"));
}

// Each video offer of a level, pressed with a video ready and without: without one the player
// hears the same word as from the shop's button, and the network still gets the request.
TEST_F(EndScreenTest, EveryVideoOfferInALevelSaysSoWhenNoVideoIsReady) {
    store->SetInt("ftueMultiplyMoney", 5);
    EndScreen* end = Show(3, 1.0f, 40);
    Lottery* lottery = Create<Lottery>("LevelUpLottery");
    world.Tick(0.02f);
    // The lambdas capture this test's locals by reference. The ASSERT in the first one leaves only
    // that lambda, so the checks in the loop below still run.
    const struct {
        const char* placement;
        std::function<void()> press;
    } offers[] = {
        {"InGame_MultiplyMoney",
         [&] { ASSERT_TRUE(end->multiplyMoneyButton->GetComponent<engine::Button>()->Press()); }},
        {"InGame_Revive", [&] { revive->ShowReviveAd(); }},
        {Lottery::refreshAdUnitName, [&] { lottery->ShowRefreshAd(); }},
        {Lottery::claimAllAdUnitName, [&] { lottery->ShowClaimAllAd(); }},
    };
    for (const auto& offer : offers) {
        for (const bool ready : {true, false}) {
            // Emptied before each press, so a message left by the previous offer can't be taken
            // for this one's.
            popup->popupText->text = "";
            mediation.rewardedAvailable = ready;
            offer.press();
            EXPECT_EQ(popup->popupText->text, ready ? "" : Nimbo::NimboAdsManager::NoAdAvailableText)
                << offer.placement << (ready ? " with a video ready" : " with none");
            EXPECT_EQ(mediation.calls.back(), std::string("show rewarded ") + offer.placement);
        }
    }
}

// With nothing collected the button is visible but greyed. A reward that arrives anyway is still
// handled: it adds 0, shows +0 and hides the button.
TEST_F(EndScreenTest, ZeroMoneyCountsZeroAndDoublesToZero) {
    store->SetInt("ftueMultiplyMoney", 5);
    EndScreen* end = Show(0, 1.0f, 0);
    RunFor(3.0f);
    EXPECT_EQ(Text("Money"), "0");
    ASSERT_TRUE(Shown(end->multiplyMoneyButton));
    auto* doubling = end->multiplyMoneyButton->GetComponent<engine::Button>();
    EXPECT_FALSE(doubling->interactable) << "nothing to double: greyed";
    Reward("InGame_MultiplyMoney");
    EXPECT_EQ(store->GetInt("TotalMoney", 0), 0);
    EXPECT_EQ(Text("ExtraMoney"), "+0");
    EXPECT_FALSE(Shown(end->multiplyMoneyButton));
}

class EndScreenInterstitialTest : public EndScreenTest, public testing::WithParamInterface<int> {};

// The parameter is a level index counted from 0, so index 1 is the second level and the first that
// loads an interstitial.
TEST_P(EndScreenInterstitialTest, ShownFromTheSecondLevelOn) {
    const int level = GetParam();
    EndScreen* end = Show(level, 1.0f, 3);
    const bool loads = std::count(mediation.calls.begin(), mediation.calls.end(), "load interstitial") > 0;
    EXPECT_EQ(loads, level >= 1);
    mediation.interstitialReady = true;
    // Cleared so that the comparison below sees only the calls made by ContinueToMenu.
    mediation.calls.clear();
    end->ContinueToMenu();
    // Compares the whole list: on level 0 nothing may be requested even though an interstitial is
    // ready.
    EXPECT_EQ(mediation.calls, level >= 1
                                   ? std::vector<std::string>{"show interstitial InGame_LevelEndInterstitial"}
                                   : std::vector<std::string>{});
    EXPECT_TRUE(Sent("LevelEndContinue:Money_3"));
}

// 0 and 1 are the two sides of the limit; 4 is a later level.
INSTANTIATE_TEST_SUITE_P(Levels, EndScreenInterstitialTest, testing::Values(0, 1, 4));
