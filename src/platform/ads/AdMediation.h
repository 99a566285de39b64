#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

#include <string>

namespace platform {

// The application keys the mediation is started with, one per platform. Settings, never logged.
struct AdAppKeys {
    std::string android;
    std::string apple;
};

// The placement whose reward was earned, as the mediation describes it: the name given when the
// video was shown, and the reward configured for it.
struct RewardedPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    bool operator==(const RewardedPlacement&) const = default;
};

// A load or show failure as the mediation reports it.
struct AdError {
    int code = 0;
    std::string description;
    bool operator==(const AdError&) const = default;
};

// The ad mediation service: consent meta-data, start, rewarded videos and interstitials by
// placement, and the notifications it raises on the main thread. The first one alive is the one
// the game uses (Instance): the program's local one, or a test's fake.
class AdMediation : public engine::Singleton<AdMediation> {
public:
    AdMediation() { Claim(this); }
    virtual ~AdMediation() { Release(this); }
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // The keys the ads manager starts the mediation with.
    AdAppKeys appKeys;

    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // Initialisation completes some time later (InitializationCompleted).
    virtual void Init(const std::string& appKey) = 0;
    // Manual: rewarded videos load only when LoadRewardedVideo asks.
    virtual void SetManualLoadRewardedVideo(bool manual) = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // The mediation's own name, as ad events report it.
    virtual std::string NetworkName() const = 0;

    engine::Event<> InitializationCompleted;
    engine::Event<> RewardedVideoAdOpened;
    engine::Event<const RewardedPlacement&> RewardedVideoAdClicked;
    engine::Event<> RewardedVideoAdClosed;
    engine::Event<bool> RewardedVideoAvailabilityChanged;
    engine::Event<> RewardedVideoAdStarted;
    engine::Event<> RewardedVideoAdEnded;
    engine::Event<const RewardedPlacement&> RewardedVideoAdRewarded;
    engine::Event<const AdError&> RewardedVideoAdShowFailed;
    engine::Event<> InterstitialAdReady;
    engine::Event<const AdError&> InterstitialAdLoadFailed;
    engine::Event<> InterstitialAdShowSucceeded;
    engine::Event<const AdError&> InterstitialAdShowFailed;
    engine::Event<> InterstitialAdClicked;
    engine::Event<> InterstitialAdOpened;
    engine::Event<> InterstitialAdClosed;
};

} // namespace platform
