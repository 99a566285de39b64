#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdMediation.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Text;
} // namespace engine

namespace game {

class IDamageable;

// The second chance after the car is wrecked: on every level but the first, the first death of a
// run opens a panel (the first child) with a countdown, in which the player may revive by video
// or for gems. A revived car is whole again and every enemy dies; otherwise the run is lost.
class Revive : public engine::Component {
public:
    static constexpr const char* reviveAdUnitName = "InGame_Revive";
    static constexpr const char* OpenReviveState = "OpenRevive";
    static constexpr const char* NoneState = "None";
    static constexpr const char* NotEnoughGemsText = "Not enough Gems!";

    // Authored.
    float reviveTime = 10.0f;
    engine::Ref<engine::Image> timerCircle;
    // Ticks once for every whole second the countdown passes.
    engine::Ref<engine::AudioSource> tickSound;
    engine::Ref<engine::AudioSource> purchaseSound; // the gems are spent
    engine::Ref<engine::Text> timerDisplay;
    engine::Ref<engine::Text> gemCostDisplay;
    int reviveCost = 100;

    float Timer() const { return timer; }
    int Deaths() const { return deaths; }
    // How often the car came back in this run.
    int Revives() const { return revives; }
    bool IsCounting() const { return timer > 0.0f; }

    void StartCountdown(IDamageable& died);
    void AdRewardReceived(const platform::RewardedPlacement& placement);
    void ShowReviveAd();
    void BuyRevive();
    void RevivePlayer();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::GameObject* Panel() const;
    void Lose();

    float timer = 0.0f;
    int deaths = 0;
    int revives = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
};

} // namespace game
