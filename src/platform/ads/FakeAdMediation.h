/*
 * Turns each command into a short text in one list, so a test can check what was asked for and in
 * what order. Loads and shows change no flag and raise no event by themselves. The const queries
 * leave no trace in the list.
 */
#pragma once

#include "platform/ads/AdMediation.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Records every call for tests; availability is whatever the test sets, and notifications are
// raised by the test through the events.
class FakeAdMediation : public AdMediation {
public:
    void SetMetaData(const std::string& key, const std::string& value) override {
        // SetMetaData("a", "b") adds "meta a=b" here and the pair to metaData; a repeated key is
        // kept as another entry.
        calls.push_back("meta " + key + "=" + value);
        metaData.emplace_back(key, value);
    }
    void Init(const std::string& appKey) override {
        // The text leaves the key out; initKeys holds it, with one entry for each Init.
        calls.push_back("init");
        initKeys.push_back(appKey);
    }
    void SetManualLoadRewardedVideo(bool manual) override {
        calls.push_back(manual ? "manual rewarded" : "automatic rewarded");
    }
    void LoadRewardedVideo() override { calls.push_back("load rewarded"); }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placement) override {
        // rewardedAvailable is neither checked nor cleared here, so a show is recorded even while
        // it is false.
        calls.push_back("show rewarded " + placement);
    }
    void LoadInterstitial() override { calls.push_back("load interstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override {
        calls.push_back("show interstitial " + placement);
    }
    void ShouldTrackNetworkState(bool track) override {
        calls.push_back(track ? "track network" : "no network tracking");
    }
    void ValidateIntegration() override { calls.push_back("validate"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
    std::string NetworkName() const override { return "FakeNetwork"; }

    // The calls in order, as short texts.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> metaData;
    std::vector<std::string> initKeys;
    bool rewardedAvailable = false;
    bool interstitialReady = false;
};

} // namespace platform
