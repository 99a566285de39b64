#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/ads/AdMediation.h"

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace game {

// The win or lose screen: the time survived against the best time, the run's money counted up,
// an offer to double it for a video, and the way back to the garage (past an interstitial from
// the second level on).
class EndScreen : public engine::Component {
public:
    static constexpr float countUpMoneyTime = 3.0f;
    static constexpr int moneyAdMultiplyer = 2;
    static constexpr const char* multiplyMoneyAdUnitName = "InGame_MultiplyMoney";
    static constexpr int minLevelIndexForInterstitialAds = 1;
    static constexpr const char* levelEndAdUnitName = "InGame_LevelEndInterstitial";
    static constexpr const char* ExtraMoneyState = "ExtraMoney";
    static constexpr const char* FtueMultiplyMoneyKey = "ftueMultiplyMoney";
    static constexpr const char* GarageScene = "Garage";
    static constexpr float garageDelayAfterReward = 2.0f;

    // Authored.
    engine::Ref<engine::Text> timeScoreDisplay;
    engine::Ref<engine::Text> moneyDisplay;
    engine::Ref<engine::Text> extraMoneyDisplay;
    engine::Ref<engine::Text> bestTimeDisplay;
    engine::Ref<engine::GameObject> newRecordNotification;
    engine::Ref<engine::GameObject> multiplyMoneyButton;
    engine::Ref<engine::GameObject> continueButton;
    int ftueMultiplyMoneyAdDelay = 1;

    void ShowMultiplyMoneyAd();
    void ContinueToMenu();
    void AdRewardReceived(const platform::RewardedPlacement& placement);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MultiplyMoneyReward();
    void ShowDoublingWorthIt();
    engine::Routine LoadGarageAfter(float seconds);
    static int Money();
    static bool ShowsInterstitials();

    float currentCountUpMoneyTime = 0.0f;
    engine::Ref<engine::Animator> animator;
};

} // namespace game
