/*
 * Follows a rewarded video button from a click to the ad, the time lock and the gems. A click
 * needs a network time, no running lock and an available video; otherwise a notice tells the
 * player why nothing plays. The end of the lock is saved as a date and time, so it holds across
 * reopening and restarts, while the countdown on screen runs on ticks. The shop grants the gems
 * when the ads manager reports a reward for the button's own placement.
 */
#include "game/services/NimboRewardedVideoButton.h"

#include "ScriptedTime.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageFixture.h"
#include "game/garage/Shop.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboNotificationPopup.h"
#include "platform/ads/FakeAdMediation.h"

#include <chrono>
#include <string>

using namespace std::chrono_literals;
using Nimbo::NimboRewardedVideoButton;

namespace {

// The shop's gems button in the garage, with the ads manager, a notification popup and a
// network clock the test sets.
class RewardedButtonTest : public GarageFixture {
protected:
    RewardedButtonTest() {
        world.CreateGameObject("ThirdParty")->AddComponent<Nimbo::NimboAdsManager>();
        auto* popup = Create<Nimbo::NimboNotificationPopup>("Notification");
        popup->popupText = engine::DefaultControls::CreateText("Text", &canvas->transform(), "");
        shop = Create<game::Shop>("Shop");
        Build();
    }

    // Kept apart from the constructor so that the restart test can make a second button with the
    // same settings.
    void Build() {
        engine::Button* uiButton = engine::DefaultControls::CreateButton("Gems", &canvas->transform(), "");
        button = uiButton->gameObject()->AddComponent<NimboRewardedVideoButton>();
        // Serves as the placement shown and matched for rewards, and as the end of the save key,
        // so changing it would leave a stored lock behind.
        button->rewardedVideoAdUnitName = "Garage_ShopGems";
        button->timeLockMinutes = 30.0f;
        button->lockTimeDisplay = engine::DefaultControls::CreateText("LockTime", &canvas->transform(), "");
        button->lockedInfo = world.CreateGameObject("NoConnection");
        shop->shopGemsRewardedVideoButton = button;
    }

    // The press must be accepted even when the button is locked or offline, because the click is
    // what brings up the notice.
    void Click() { ASSERT_TRUE(button->GetComponent<engine::Button>()->Press()); }
    // Hands the reward straight to the ads manager's handler, so no video has to play first.
    void Reward(const std::string& placement) {
        Nimbo::NimboAdsManager::Instance()->RewardedVideoAdRewardedEvent({placement, "Gems", 1});
    }
    // The button's object hidden and shown again, as leaving and opening its tab does.
    void Reopen() {
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
    }
    std::string Notice() const { return Nimbo::NimboNotificationPopup::Instance()->popupText->text; }
    std::string LockText() const { return button->lockTimeDisplay->text; }

    platform::FakeAdMediation mediation;
    ScriptedTime clock;
    game::Shop* shop = nullptr;
    NimboRewardedVideoButton* button = nullptr;
};

TEST_F(RewardedButtonTest, AVideoLocksTheButtonForItsMinutes) {
    Frame();
    mediation.rewardedAvailable = true;
    Click();
    // The clock stands at 08:30 here, and the 30 minutes of lock give 09:00.
    EXPECT_EQ(store->GetString("RewardedVideoButtonUnlockTime_Garage_ShopGems"), "2026-12-24 09:00:00");
    EXPECT_EQ(mediation.calls.back(), "show rewarded Garage_ShopGems");
    world.Tick(0.5f);
    // Half a second leaves 1799.5 of 1800 seconds, and fractions are cut off: 29m 59s. After the
    // next half second 1799 remain, so the text stays the same.
    EXPECT_EQ(LockText(), "29m 59s");
    const int asked = clock.asked;
    world.Tick(0.5f);
    EXPECT_EQ(clock.asked, asked) << "no time request while counting down";
    Click();
    EXPECT_EQ(Notice(), "Come back in: 29m 59s");
    EXPECT_EQ(mediation.calls.back(), "show rewarded Garage_ShopGems") << "no second video";
}

TEST_F(RewardedButtonTest, OpeningItAgainCountsOnFromTheNetworksClock) {
    Frame();
    mediation.rewardedAvailable = true;
    Click();
    clock.Advance(10min);
    Reopen();
    // No tick has passed, so the 20 minutes can only come from asking the clock again on
    // reopening: 30 minus 10.
    EXPECT_FLOAT_EQ(button->UnlockTimer(), 20.0f * 60.0f);
    world.Tick(0.25f);
    EXPECT_EQ(LockText(), "19m 59s");
    clock.Advance(30min);
    Reopen();
    // 40 minutes have now passed on a lock of 30, so the timer is below zero and the button is
    // free again. The next click happens at 09:10 and locks it until 09:40.
    EXPECT_LT(button->UnlockTimer(), 0.0f);
    world.Tick(0.25f);
    EXPECT_EQ(LockText(), "");
    Click();
    EXPECT_EQ(store->GetString("RewardedVideoButtonUnlockTime_Garage_ShopGems"), "2026-12-24 09:40:00");
}

TEST_F(RewardedButtonTest, TheLockOutlivesARestart) {
    Frame();
    mediation.rewardedAvailable = true;
    Click();
    engine::Destroy(button->gameObject());
    // A tick of zero length finishes the removal without letting time pass.
    world.Tick(0.0f);
    clock.Advance(27min + 54s);
    {
        engine::BuildScope scene(world);
        Build(); // the app started again: a new button reads the save
    }
    Frame();
    world.Tick(1.0f / 60.0f);
    Click();
    // 30:00 less 27:54 leaves 126 seconds, and the short tick takes it just below that, which is
    // shown as 02m 05s.
    EXPECT_EQ(Notice(), "Come back in: 02m 05s");
    EXPECT_EQ(NimboRewardedVideoButton::TimeText(125.7f), "02m 05s");
    // Minutes are not turned into hours: 7230 seconds are 120 full minutes and 30 seconds.
    EXPECT_EQ(NimboRewardedVideoButton::TimeText(7230.0f), "120m 30s");
}

TEST_F(RewardedButtonTest, OnlyItsOwnPlacementGrantsGemsOnce) {
    Frame();
    int gemChanges = 0;
    garage->OnGemsChanged.Add([&](int) { ++gemChanges; });
    engine::LogCapture log;
    Reward("InGame_Revive");
    EXPECT_EQ(garage->Gems(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "NimboRewardedVideoButton - AdRewardReceived: InGame_Revive - Garage_ShopGems"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "GrantReward"));
    Reward("Garage_ShopGems");
    // The shop decides the amount: the reward event carries 1, and the gems still rise by 25.
    EXPECT_EQ(garage->Gems(), 25);
    EXPECT_EQ(gemChanges, 1);
    EXPECT_EQ(store->GetInt("TotalGems"), 25);
}

TEST_F(RewardedButtonTest, NoVideoNoLockAndNoNetworkNoVideo) {
    Frame();
    EXPECT_EQ(mediation.calls.back(), "load rewarded");
    // The button is online but has no video. The lock must not start then, or the player would
    // wait half an hour for nothing.
    Click();
    EXPECT_EQ(Notice(), "No ad available - please try again later");
    EXPECT_FALSE(store->HasKey("RewardedVideoButtonUnlockTime_Garage_ShopGems"));
    clock.down = true;
    Reopen();
    EXPECT_TRUE(button->lockedInfo->activeSelf());
    // A video is available now, so the missing network time alone is what stops the click.
    mediation.rewardedAvailable = true;
    Click();
    EXPECT_EQ(Notice(), "Connection error - please try again later");
    EXPECT_NE(mediation.calls.back(), "show rewarded Garage_ShopGems");
    clock.down = false;
    // The click asks for the time again by itself, so the button recovers without being reopened.
    Click();
    EXPECT_FALSE(button->lockedInfo->activeSelf());
    EXPECT_EQ(mediation.calls.back(), "show rewarded Garage_ShopGems");
}

TEST_F(RewardedButtonTest, AStoredTimeThatDoesNotReadIsNoLock) {
    store->SetString("RewardedVideoButtonUnlockTime_Garage_ShopGems", "soon");
    Frame();
    // Text that is no date reads as the zero time, the same as no lock. The click then works and
    // replaces it with a proper time.
    EXPECT_EQ(button->UnlockTime(), Nimbo::NimboTime::Zero);
    mediation.rewardedAvailable = true;
    Click();
    EXPECT_EQ(store->GetString("RewardedVideoButtonUnlockTime_Garage_ShopGems"), "2026-12-24 09:00:00");
}

} // namespace
