#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/NimboTime.h"
#include "platform/ads/AdMediation.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Nimbo {

// A button that plays a rewarded video for its own placement and then locks itself for a while,
// counted against the network's clock and kept in the save, so neither a restart nor the device's
// clock shortens the wait.
class NimboRewardedVideoButton : public engine::Component {
public:
    static constexpr const char* KeyPrefix = "RewardedVideoButtonUnlockTime_";

    engine::Event<> OnRewardGranted;
    engine::Event<> OnTimeUnlock;

    // Authored
    std::string rewardedVideoAdUnitName;
    float timeLockMinutes = 0.0f;
    engine::Ref<engine::Text> lockTimeDisplay;
    engine::Ref<engine::GameObject> lockedInfo; // shown while no network time can be had

    DateTime UnlockTime() const { return unlockTime; }
    void SetUnlockTime(DateTime time);
    float UnlockTimer() const { return unlockTimer; }
    std::string SaveKey() const { return KeyPrefix + rewardedVideoAdUnitName; }

    // "02m 05s" for 125.7 seconds.
    static std::string TimeText(float seconds);

    void ShowRewardedVideoAd();
    void AdRewardReceived(const platform::RewardedPlacement& placement);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLockedInfo(bool visible);
    void SetLockText(const std::string& text);
    float SecondsLeft() const;

    engine::Ref<engine::Button> button;
    DateTime unlockTime = NimboTime::Zero;
    DateTime currentTime = NimboTime::Zero;
    float unlockTimer = 0.0f;
};

} // namespace Nimbo
