/*
 * Runs the revive offer from the player's death to either a revive or the end of the run. A death
 * pauses the game and, if an offer is due, sets the timer, which FixedUpdate counts down until the
 * run is lost. A rewarded video or a gem purchase ends the countdown early through RevivePlayer.
 * The timer is the shared switch: above zero an offer is open, and both ways to revive check that
 * first.
 */
#include "game/core/Revive.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/garage/GarageMenuController.h"
#include "game/player/Player.h"
#include "game/services/NimboAdsManager.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboNotificationPopup.h"

namespace game {

namespace {

constexpr const char* CountdownStartedEvent = "PlayerReviveCountdownStarted";
constexpr const char* CountdownEndedEvent = "PlayerReviveCountdownEnded";
constexpr const char* RevivedEvent = "PlayerRevived";

// Tracking is optional: without an event manager the game goes on unchanged.
void Track(const char* name) {
    if (auto* events = Nimbo::NimboEventManager::Instance()) events->TrackInGameEvent(name);
}

void SetState(GameState state) {
    if (auto* states = NimboGameStateManager::Instance()) states->SetState(state);
}

} // namespace

void Revive::Awake() {
    animator = GetComponent<engine::Animator>();
    audioSource = GetComponent<engine::AudioSource>();
    if (gemCostDisplay) gemCostDisplay->text = std::to_string(reviveCost);
}

void Revive::Start() {
    if (Player* player = Player::Instance()) player->Died.Add(this, &Revive::StartCountdown);
    if (auto* ads = Nimbo::NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Add(this, &Revive::AdRewardReceived);
}

// Mirrors Start. The instances are looked up again and tested, since either may be gone by the
// time the scene is torn down.
void Revive::OnDestroy() {
    if (Player* player = Player::Instance()) player->Died.Remove(this, &Revive::StartCountdown);
    if (auto* ads = Nimbo::NimboAdsManager::Instance())
        ads->OnAdRewardReceivedEvent.Remove(this, &Revive::AdRewardReceived);
}

engine::GameObject* Revive::Panel() const {
    return transform().childCount() > 0 ? transform().GetChild(0)->gameObject() : nullptr;
}

// The game pauses in both outcomes; only then is it decided whether an offer opens or the run
// ends.
void Revive::StartCountdown(IDamageable& /*died*/) {
    SetState(GameState::Paused);
    const LevelDataHolder* level = LevelDataHolder::Instance();
    // The order of the tests matters: on level 0, or without level data, the evaluation stops
    // before the increment, so deaths stays 0. Elsewhere the first death makes it 1 and opens the
    // offer, and a second makes it 2 and loses the run.
    if (level && level->LevelIndex() != 0 && ++deaths == 1) {
        if (animator) animator->Play(OpenReviveState, 0, 0.0f);
        if (engine::GameObject* panel = Panel()) panel->SetActive(true);
        // A positive timer is what makes FixedUpdate run the countdown and IsCounting return true.
        timer = reviveTime;
        // The video offer is up: have one ready by the time the player chooses.
        Nimbo::NimboAdsManager::RequestRewardedVideoLoad();
        if (timerCircle) timerCircle->fillAmount = 1.0f;
        Track(CountdownStartedEvent);
        return;
    }
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
    Lose();
}

void Revive::Lose() {
    if (GameController* controller = GameController::Instance()) controller->GameOver();
}

// Runs while paused: the countdown is the one thing that moves on.
void Revive::FixedUpdate() {
    // Idle when no offer is open; this also keeps Lose from being called again on later steps.
    if (timer <= 0.0f) return;
    const float before = timer;
    timer -= engine::Time::fixedDeltaTime;
    // Ticks when the rounded-up second drops: a step from 9.01 to 8.99 goes from 10 to 9 and
    // ticks, while the first step below 10 still rounds up to 10 and stays silent. The step that
    // reaches zero does not tick.
    if (tickSound && timer > 0.0f && std::ceil(timer) < std::ceil(before)) tickSound->Play();
    // The last step can overshoot below zero, so the displays are held at 0.
    if (timerCircle) timerCircle->fillAmount = std::max(timer, 0.0f) / reviveTime;
    if (timerDisplay) timerDisplay->text = engine::NumberFormat::Whole(std::max(timer, 0.0f));
    if (timer > 0.0f) return;
    timer = 0.0f;
    if (animator) animator->Play(NoneState, 0, 0.0f);
    Track(CountdownEndedEvent);
    Lose();
}

// Only asks for the video. The timer is not stopped here, and the revive itself follows in
// AdRewardReceived.
void Revive::ShowReviveAd() {
    Nimbo::NimboAdsManager::RequestRewardedVideo(reviveAdUnitName);
}

// A reward that arrives once the run is lost (the video outlasted the countdown) brings nothing back.
void Revive::AdRewardReceived(const platform::RewardedPlacement& placement) {
    if (placement.placementName == reviveAdUnitName && IsCounting()) RevivePlayer();
}

void Revive::BuyRevive() {
    // Keeps gems from being spent once the offer is over, including on a second press after a
    // successful purchase, since RevivePlayer sets the timer to zero.
    if (!IsCounting()) return;
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    const int gems = store.GetInt(GarageMenuController::GemsKey, 0);
    // Having exactly the cost is enough: 100 gems pay for a revive at 100. A refusal leaves the
    // countdown running.
    if (gems < reviveCost) {
        Nimbo::NimboNotificationPopup::Notify(NotEnoughGemsText);
        return;
    }
    store.AddInt(GarageMenuController::GemsKey, -reviveCost);
    if (purchaseSound) purchaseSound->Play();
    RevivePlayer();
}

// Does not check the countdown itself; the two callers here do so first.
void Revive::RevivePlayer() {
    SetState(GameState::Gameplay);
    if (Player* player = Player::Instance()) player->Revive();
    ++revives;
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->KillAllEnemies();
    if (animator) animator->Play(NoneState, 0, 0.0f);
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(RevivedEvent, "Time", engine::NumberFormat::General(timer));
    // Reset only after the event above, which reports the seconds that were left. From here on a
    // late reward or a second purchase is ignored.
    timer = 0.0f;
    if (audioSource) audioSource->Play();
}

} // namespace game
