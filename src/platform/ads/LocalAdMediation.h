#pragma once

#include "engine/core/Ref.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdSettings.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AdOverlay;

// The ad mediation on a desktop: a simulated network on the game clock. It starts a little after
// Init, loads on request (filled or not, as the settings say), and plays each ad as a card over
// the game that counts down: a rewarded video reports opened, started, ended, rewarded and closed;
// closing it early reports only opened, started and closed. Interstitials likewise without reward.
class LocalAdMediation : public AdMediation {
public:
    static constexpr const char* Network = "LocalMediation";
    static constexpr int notReadyCode = 509;
    static constexpr const char* notReadyText = "No ads to show";
    static constexpr int noFillCode = 509;
    static constexpr const char* noFillText = "No fill";
    static constexpr int notStartedCode = 508;
    static constexpr const char* notStartedText = "Mediation not started";
    static constexpr int busyCode = 520;
    static constexpr const char* busyText = "An ad is already showing";

    explicit LocalAdMediation(AdSettings settings);
    ~LocalAdMediation() override;
    LocalAdMediation(const LocalAdMediation&) = delete;
    LocalAdMediation& operator=(const LocalAdMediation&) = delete;

    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey) override;
    void SetManualLoadRewardedVideo(bool manual) override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    void ShouldTrackNetworkState(bool track) override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;
    std::string NetworkName() const override { return Network; }

    const std::vector<std::pair<std::string, std::string>>& MetaData() const { return metaData; }
    bool IsInitialized() const { return initialized; }
    bool IsShowing() const { return showing != Showing::None; }

    // Runs what has come due by game time `now`; the card calls it every frame.
    void Advance(float now);
    // The card's buttons.
    void CloseAd();
    void ClickAd();

private:
    enum class Showing { None, Rewarded, Interstitial };
    struct Pending {
        float at;
        std::function<void()> action;
    };

    void After(float seconds, std::function<void()> action);
    AdOverlay& Overlay();
    bool RefuseShow(const engine::Event<const AdError&>& failed);
    void Play(Showing kind, const std::string& placement, float seconds);
    void FinishAd();
    void EndShow();
    void Countdown(float now);
    RewardedPlacement Placement() const;

    AdSettings settings;
    std::vector<std::pair<std::string, std::string>> metaData;
    std::string appKey; // kept for the network only: never logged
    bool starting = false;
    bool initialized = false;
    bool manualRewarded = false;
    bool rewardedLoading = false;
    bool rewardedAvailable = false;
    bool interstitialLoading = false;
    bool interstitialReady = false;
    bool paused = false;
    Showing showing = Showing::None;
    bool started = false; // the card is up and its start was reported
    std::string placement;
    float secondsLeft = 0.0f;
    float lastAdvance = 0.0f;
    std::vector<Pending> pending;
    engine::Ref<AdOverlay> overlay;
};

} // namespace platform
