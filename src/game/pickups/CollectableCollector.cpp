/*
 * Rides on the player as a trigger circle, sets touched pickups in flight and mirrors experience
 * and level in the HUD. Start attaches it to the player and subscribes to the player's events,
 * while the range subscription is tried in both OnEnable and Start because the controller may not
 * exist yet the first time. OnDisable ends the range subscription and OnDestroy the player ones.
 */
#include "game/pickups/CollectableCollector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/pickups/Collectable.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/stats/StatContainer.h"

#include <string>

namespace game {

void CollectableCollector::Awake() {
    collider = GetComponent<engine::CircleCollider2D>();
    if (collider) collider->SetRadius(baseRange);
}

float CollectableCollector::Radius() const {
    return collider ? collider->radius() : 0.0f;
}

// The radius follows changes only: a range the stat already had is left to the authored radius.
void CollectableCollector::OnEnable() {
    ListenToPickUpRange();
}

// A circle woken before the run controller starts listening when it first runs.
void CollectableCollector::ListenToPickUpRange() {
    GameController* controller = GameController::Instance();
    // A set pickUpRange means already subscribed; without this check Start would add the handler a
    // second time after OnEnable.
    if (!controller || !controller->PlayerVehicle() || pickUpRange) return;
    pickUpRange = controller->StatController().GetStatContainer(StatType::PickUpRangeModifier);
    pickUpRange->OnValueChanged.Add(this, &CollectableCollector::OnPickUpRangeChanged);
}

void CollectableCollector::OnDisable() {
    if (pickUpRange) pickUpRange->OnValueChanged.Remove(this, &CollectableCollector::OnPickUpRangeChanged);
    // Cleared so that the next OnEnable subscribes again.
    pickUpRange.reset();
}

void CollectableCollector::Start() {
    ListenToPickUpRange();
    Player* player = Player::Instance();
    if (!player) return;
    transform().SetPosition(player->transform().position());
    transform().SetParent(&player->transform());
    player->LevelUp.Add(this, &CollectableCollector::OnLevelUp);
    player->ExpChanged.Add(this, &CollectableCollector::OnExpChanged);
    if (!expBar) return;
    expBar->SetMinValue(0.0f);
    expBar->SetValue(0.0f);
    expBar->SetMaxValue(player->NextLevelExpThreshold());
}

void CollectableCollector::OnDestroy() {
    // Looked up afresh, as the player may already be gone.
    if (Player* player = Player::Instance()) {
        player->LevelUp.Remove(this, &CollectableCollector::OnLevelUp);
        player->ExpChanged.Remove(this, &CollectableCollector::OnExpChanged);
    }
}

void CollectableCollector::OnPickUpRangeChanged(float newValue, float /*previousValue*/) {
    // A range of 150 gives a radius of 10.5.
    if (collider) collider->SetRadius(RadiusFor(newValue));
}

void CollectableCollector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag(GameTags::Collectable)) return;
    // The call is virtual, so an ExpOrb also lights its glow.
    if (auto* pickup = other.gameObject()->GetComponent<Collectable>()) pickup->TriggerCollection();
}

// Experience is counted over the whole run, so the bar never resets.
void CollectableCollector::OnExpChanged(float total) {
    if (expBar) expBar->SetValue(total);
}

void CollectableCollector::OnLevelUp(int level, float total) {
    const std::string text = std::to_string(level);
    if (levelDisplay) levelDisplay->text = text;
    if (levelDisplayShow) levelDisplayShow->text = text;
    if (expBar) {
        // The old maximum becomes the new minimum, so it is read before being replaced. With an
        // old maximum of 100, a next threshold of 250 and a total of 110, the bar runs from 100 to
        // 250 and stands at 110.
        const float previousMaximum = expBar->maxValue();
        if (const Player* player = Player::Instance()) expBar->SetMaxValue(player->NextLevelExpThreshold());
        expBar->SetMinValue(previousMaximum);
        expBar->SetValue(total);
    }
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(PlayerLeveledUpEvent, PlayerLevelParameter, text);
}

} // namespace game
