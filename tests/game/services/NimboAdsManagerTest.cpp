/*
 * Checks the ads manager between a fake mediation, which records the requests it gets, and the two
 * fake analytics services, which record what is reported. The fixture wakes one manager, which
 * starts the mediation at once; the tests then raise mediation notifications by hand or ask for a
 * show, and compare the recorded lists. Since those lists grow from the fixture's construction on,
 * a test either clears them with Forget before the step it examines or looks only at the last
 * entry.
 */
#include "game/services/NimboAdsManager.h"

#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboAppAnalytics.h"
#include "game/services/NimboEventManager.h"
#include "platform/ads/FakeAdMediation.h"

#include <functional>

using Nimbo::NimboAdsManager;
using Nimbo::RewardedPlacement;
using platform::AdAction;
using platform::AdError;
using platform::AdType;
using Ad = platform::FakeGameAnalytics::Ad;
using Design = platform::FakeGameAnalytics::Design;
using AppEvent = platform::FakeAppAnalytics::Event;

namespace {

// Hears rewards for one placement, as every rewarded feature does.
struct RewardListener : engine::Component {
    std::string placement;
    int rewards = 0;
    // The manager tells every listener about every reward, so the filter sits here; it counts
    // notifications, not the amount granted.
    void OnReward(const RewardedPlacement& reward) {
        if (reward.placementName == placement) ++rewards;
    }
};

class NimboAdsManagerTest : public AnalyticsFixture {
protected:
    NimboAdsManagerTest() {
        mediation.appKeys = {"android-key", "apple-key"};
        engine::GameObject* tracking = world.CreateGameObject("Tracking");
        tracking->AddComponent<Nimbo::NimboEventManager>();
        tracking->AddComponent<game::NimboAppAnalytics>();
        // Completing the check here makes the app service ready before the ads manager exists, so
        // the manager's events can be expected there from the start.
        app.CompleteDependencyChecks(platform::DependencyStatus::Available);
        engine::GameObject* thirdParty = world.CreateGameObject("ThirdParty");
        // The scope holds back waking until the constructor ends. Both app ids are therefore set
        // when the manager wakes and starts the mediation; without the scope it would wake inside
        // AddComponent, before the ids are assigned.
        engine::BuildScope scope(world);
        ads = thirdParty->AddComponent<NimboAdsManager>();
        ads->androidAppId = "android-key";
        ads->appleAppId = "apple-key";
    }

    // What reached the game-analytics service as design events, and the app service as events.
    std::vector<std::string> DesignEvents() const {
        // Only the event names are kept, in the order they were sent, so a comparison also catches
        // extra, missing or swapped events.
        std::vector<std::string> out;
        for (const Design& d : game.designEvents)
            out.push_back(d.event);
        return out;
    }
    // Clears the records of all three fakes but leaves their state alone: rewardedAvailable,
    // interstitialReady and the manager's own initialization survive.
    void Forget() {
        game.designEvents.clear();
        game.adEvents.clear();
        app.events.clear();
        mediation.calls.clear();
    }

    platform::FakeAdMediation mediation;
    NimboAdsManager* ads = nullptr;
};

} // namespace

TEST_F(NimboAdsManagerTest, StartsWithTheConsentSettingsThenLoadsManually) {
    // The order matters as much as the content: the consent settings have to reach the mediation
    // before init, and the switch to manual loading of rewarded videos follows it.
    const std::vector<std::string> expected = {
        "meta FirstNetwork_IsChildDirected=false",
        "meta SecondNetwork_IsAgeRestrictedUser=false",
        "meta ThirdNetwork_TagForChildDirectedTreatment=false",
        "meta ThirdNetwork_TagForUnderAgeOfConsent=false",
        "meta ThirdNetwork_MaxAdContentRating=MAX_AD_CONTENT_RATING_T",
        "init",
        "manual rewarded",
    };
    EXPECT_EQ(mediation.calls, expected);
    // Of the two ids given by the fixture, the Android one is handed over, and only once.
    EXPECT_EQ(mediation.initKeys, std::vector<std::string>{"android-key"});
    EXPECT_FALSE(ads->IsInitialized());
    mediation.calls.clear();
    // The init request alone does not count as initialized; the manager waits for this
    // notification, and only then loads the first interstitial.
    mediation.InitializationCompleted.Invoke();
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(mediation.calls, (std::vector<std::string>{"track network", "validate", "load interstitial"}));
    // Started for good: a failed show no longer starts the mediation again.
    mediation.calls.clear();
    ads->ShowRewardedVideoAd("InGame_Revive");
    EXPECT_EQ(mediation.calls, std::vector<std::string>{});
}

TEST_F(NimboAdsManagerTest, EachNotificationIsReportedByItsOwnEvent) {
    const RewardedPlacement revive{"InGame_Revive", "Revive", 1};
    struct Case {
        // Each case raises one notification and lists the exact design events it should cause; an
        // empty list means that none may be sent.
        std::function<void(platform::FakeAdMediation&)> raise;
        std::vector<std::string> design;
    } cases[] = {
        {[](auto& m) { m.RewardedVideoAdOpened.Invoke(); }, {"RewardedVideoAdOpened"}},
        {[](auto& m) { m.RewardedVideoAdClosed.Invoke(); }, {"RewardedVideoAdClosed"}},
        {[](auto& m) { m.RewardedVideoAvailabilityChanged.Invoke(true); },
         {"RewardedVideoAvailabilityChanged:True"}},
        {[](auto& m) { m.RewardedVideoAvailabilityChanged.Invoke(false); },
         {"RewardedVideoAvailabilityChanged:False"}},
        {[](auto& m) { m.RewardedVideoAdStarted.Invoke(); }, {"RewardedVideoAdStarted"}},
        {[](auto& m) { m.RewardedVideoAdEnded.Invoke(); }, {"RewardedVideoAdEnded"}},
        {[](auto& m) {
             // The error's code and message are joined by a space after the event name, giving
             // "509 No ads to show".
             m.RewardedVideoAdShowFailed.Invoke(AdError{509, "No ads to show"});
         },
         {"RewardedVideoAdShowFailed:509 No ads to show"}},
        {[](auto& m) { m.InterstitialAdReady.Invoke(); }, {"InterstitialAdReady"}},
        {[](auto& m) {
             m.InterstitialAdLoadFailed.Invoke(AdError{509, "No fill"});
         },
         {"InterstitialAdLoadFailed:509 No fill"}},
        {[](auto& m) { m.InterstitialAdShowSucceeded.Invoke(); }, {"InterstitialAdShowSucceeded"}},
        {[](auto& m) {
             // A negative code keeps its sign in the reported text.
             m.InterstitialAdShowFailed.Invoke(AdError{-1, "broken pipe"});
         },
         {"InterstitialAdShowFailed:-1 broken pipe"}},
        {[](auto& m) { m.InterstitialAdClicked.Invoke(); }, {"InterstitialAdClicked"}},
        {[](auto& m) { m.InterstitialAdOpened.Invoke(); }, {"InterstitialAdOpened"}},
        {[](auto& m) { m.InterstitialAdClosed.Invoke(); }, {"InterstitialAdClosed", "LoadInterstitial"}},
        // Clicks and rewards go to the app service only; the game service hears them as ad events.
        {[&](auto& m) { m.RewardedVideoAdClicked.Invoke(revive); }, {}},
        {[&](auto& m) { m.RewardedVideoAdRewarded.Invoke(revive); }, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Drops the events of the fixture's start and of the previous case, so that the list holds
        // this notification's events alone.
        Forget();
        cases[i].raise(mediation);
        EXPECT_EQ(DesignEvents(), cases[i].design);
    }
    // The availability reaches the app service with its parameter.
    Forget();
    mediation.RewardedVideoAvailabilityChanged.Invoke(false);
    // The design event carries the value in its name, after a colon, while the app service gets
    // the plain name and a separate parameter.
    EXPECT_EQ(app.events,
              (std::vector<AppEvent>{{"RewardedVideoAvailabilityChanged", {{"Availability", "False"}}}}));
}

TEST_F(NimboAdsManagerTest, RewardGoesToEveryListenerAndOnlyItsOwnActs) {
    auto* revive = Create<RewardListener>("Revive");
    revive->placement = "InGame_Revive";
    auto* button = Create<RewardListener>("GemsButton");
    button->placement = "Garage_Gems";
    auto* lookalike = Create<RewardListener>("Lookalike");
    lookalike->placement = "ingame_revive";
    // All three subscribe to the same event, so a count of zero below comes from the listener's
    // own comparison and not from a missing subscription.
    for (RewardListener* listener : {revive, button, lookalike})
        ads->OnAdRewardReceivedEvent.Add(listener, &RewardListener::OnReward);
    Forget();
    mediation.RewardedVideoAdRewarded.Invoke(RewardedPlacement{"InGame_Revive", "Revive", 2});
    // One notification counts once even though its reward amount is 2; the amount shows up only in
    // the app event, as the text "2".
    EXPECT_EQ(revive->rewards, 1);
    EXPECT_EQ(button->rewards, 0);
    EXPECT_EQ(lookalike->rewards, 0) << "placement names compare case by case";
    EXPECT_EQ(app.events,
              (std::vector<AppEvent>{
                  {"RewardedVideoAdRewarded",
                   {{"PlacementName", "InGame_Revive"}, {"RewardName", "Revive"}, {"RewardAmount", "2"}}}}));
    // The ad event names the placement, "InGame_Revive", and not the reward, "Revive".
    EXPECT_EQ(game.adEvents, (std::vector<Ad>{{AdAction::RewardReceived, AdType::RewardedVideo, "FakeNetwork",
                                               "InGame_Revive"}}));
}

TEST_F(NimboAdsManagerTest, RewardedVideoShowsOnlyWhenAvailable) {
    std::vector<std::string> unavailable;
    // Collects the placements refused, the way a feature would learn that it has no video to
    // offer.
    ads->OnAdRewardNotAvailableEvent.Add([&](const std::string& p) { unavailable.push_back(p); });
    EXPECT_FALSE(ads->ShowRewardedVideoAd("InGame_MultiplyMoney"));
    EXPECT_EQ(unavailable, std::vector<std::string>{"InGame_MultiplyMoney"});
    // Nothing was cleared since the fixture, so startup entries come first and only the last one
    // belongs to this show.
    EXPECT_EQ(DesignEvents().back(), "ShowRewardedVideo:Failed");
    // The startup calls end with "manual rewarded", so an "init" in last place has to be a second
    // one. It is sent because InitializationCompleted was not raised in this test.
    EXPECT_EQ(mediation.calls.back(), "init") << "a failed show starts the mediation again";
    EXPECT_EQ(game.adEvents.back(),
              (Ad{AdAction::FailedShow, AdType::RewardedVideo, "FakeNetwork", "InGame_MultiplyMoney"}));
    Forget();
    mediation.rewardedAvailable = true;
    EXPECT_TRUE(ads->ShowRewardedVideoAd("InGame_MultiplyMoney"));
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"ShowRewardedVideo:Show"});
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"show rewarded InGame_MultiplyMoney"});
    EXPECT_EQ(game.adEvents, (std::vector<Ad>{{AdAction::Show, AdType::RewardedVideo, "FakeNetwork",
                                               "InGame_MultiplyMoney"}}));
    // Forget does not touch this local list, so a size still at 1 proves that the successful show
    // raised no refusal.
    EXPECT_EQ(unavailable.size(), 1u);
}

TEST_F(NimboAdsManagerTest, InterstitialsShowWhenReadyAndReloadAfterClosing) {
    Forget();
    // No interstitial is ready yet, so the request is refused and, with the mediation not yet
    // initialized, ends in another init.
    EXPECT_FALSE(ads->ShowInterstitialAd("InGame_LevelEndInterstitial"));
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"ShowInterstitialAd:Failed"});
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"init"}) << "no show request";
    Forget();
    mediation.interstitialReady = true;
    EXPECT_TRUE(ads->ShowInterstitialAd("InGame_LevelEndInterstitial"));
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"show interstitial InGame_LevelEndInterstitial"});
    EXPECT_EQ(game.adEvents, (std::vector<Ad>{{AdAction::Show, AdType::Interstitial, "FakeNetwork",
                                               "InGame_LevelEndInterstitial"}}));
    // Closing loads the next one unless one is ready already.
    Forget();
    // interstitialReady is still true from the show above, which is why this close loads nothing.
    mediation.InterstitialAdClosed.Invoke();
    EXPECT_EQ(mediation.calls, std::vector<std::string>{});
    // With the flag down, the same notification has to ask for a new interstitial.
    mediation.interstitialReady = false;
    mediation.InterstitialAdClosed.Invoke();
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"load interstitial"});
}

TEST_F(NimboAdsManagerTest, SecondManagerRemovesItselfAndTheFirstKeepsServing) {
    engine::GameObject* later = world.CreateGameObject("LaterThirdParty");
    auto* second = later->AddComponent<NimboAdsManager>();
    // The extra component is gone after this frame, while its game object stays and can still be
    // asked for it.
    world.Tick(0.02f);
    EXPECT_EQ(NimboAdsManager::Instance(), ads);
    EXPECT_EQ(later->GetComponent<NimboAdsManager>(), nullptr);
    // The pointer is only compared; the component behind it has been removed and must not be used.
    EXPECT_NE(second, ads);
    Forget();
    mediation.RewardedVideoAdOpened.Invoke();
    // Had the second manager stayed subscribed to the mediation, the list would hold the event
    // twice.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"RewardedVideoAdOpened"}) << "reported once";
}
