#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/GameAnalyticsService.h"

#include <string>

namespace Nimbo {

using RewardedPlacement = platform::RewardedPlacement;

// The one place the game starts the ad mediation, reports every ad step to analytics and hands
// rewards out. A reward goes to every listener with its placement; each acts only on its own.
class NimboAdsManager : public engine::Component, public engine::Singleton<NimboAdsManager> {
public:
    // The consent settings every later ad request is made under, in the order they are set.
    static constexpr std::pair<const char*, const char*> consentMetaData[] = {
        {"FirstNetwork_IsChildDirected", "false"},
        {"SecondNetwork_IsAgeRestrictedUser", "false"},
        {"ThirdNetwork_TagForChildDirectedTreatment", "false"},
        {"ThirdNetwork_TagForUnderAgeOfConsent", "false"},
        {"ThirdNetwork_MaxAdContentRating", "MAX_AD_CONTENT_RATING_T"},
    };

    // Authored: the mediation's application keys per platform. Secrets: never logged.
    std::string androidAppId;
    std::string appleAppId;

    engine::Event<const RewardedPlacement&> OnAdRewardReceivedEvent;
    engine::Event<const std::string&> OnAdRewardNotAvailableEvent;

    bool IsInitialized() const { return isInitialized; }

    // What every video offer says when it is pressed with no video ready to play.
    static constexpr const char* NoAdAvailableText = "No ad available - please try again later";

    // Asks the mediation to play a rewarded video straight away, as the features that pay rewards
    // do: no report. With no video ready the player is told so (the mediation still hears the
    // request and reports its failure). Nothing plays while there is no manager.
    static void RequestRewardedVideo(const std::string& placement);
    // Asks the mediation to load a rewarded video, as a rewarded offer does when it is put up (the
    // loading is manual); nothing while there is no manager.
    static void RequestRewardedVideoLoad();

    void CheckAdsInitialisation();
    bool ShowRewardedVideoAd(const std::string& placement);
    void LoadInterstitial();
    bool ShowInterstitialAd(const std::string& placement);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The mediation's notifications.
    void InitializationCompletedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const RewardedPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const RewardedPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const platform::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const platform::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

    // How an ad error is reported: the code, a blank, the description.
    static std::string ErrorText(const platform::AdError& error);

private:
    void Listen(bool listen);
    void SendAdEvent(platform::AdAction action, platform::AdType type, const std::string& placement) const;

    std::string appId; // the key the mediation is started with
    bool isInitialized = false;
    platform::AdMediation* mediation = nullptr;
};

} // namespace Nimbo
