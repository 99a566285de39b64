/*
 * Kills enemies by contact for a short time set by an animation. ClearEnemies only plays the
 * flash; the clip's two events, wired up in Awake, switch the trigger circle on and off, and
 * OnTriggerEnter2D calls Die on what carries the enemy tag. Without an animator nothing here opens
 * the circle.
 */
#include "game/enemies/EnemyClearer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace game {

void EnemyClearer::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    trigger = GetComponent<engine::CircleCollider2D>();
    // Off until the clip's start event, so touching the circle before the flash kills nothing.
    if (trigger) trigger->SetEnabled(false);
    animator = GetComponent<engine::Animator>();
    if (!animator) return;
    animator->OnAnimationEvent(StartClearingEvent).Add(this, &EnemyClearer::StartClearing);
    animator->OnAnimationEvent(StopClearingEvent).Add(this, &EnemyClearer::StopClearing);
}

// Rides along with the car.
void EnemyClearer::Start() {
    Player* player = Player::Instance();
    if (!player) return;
    transform().SetPosition(player->transform().position());
    transform().SetParent(&player->transform());
}

void EnemyClearer::OnDestroy() {
    Release(this);
}

void EnemyClearer::ClearEnemies() {
    if (animator) animator->Play(ClearFlashState, 0);
}

void EnemyClearer::StartClearing() {
    if (trigger) trigger->SetEnabled(true);
}

void EnemyClearer::StopClearing() {
    if (trigger) trigger->SetEnabled(false);
}

bool EnemyClearer::IsClearing() const {
    return trigger && trigger->enabled();
}

// No damage and no pop-up: the usual death with drop, orb and kill count.
void EnemyClearer::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag is tested first, so other damageable things in the circle are left alone.
    if (!IsClearing() || !other.gameObject()->CompareTag(GameTags::Enemy)) return;
    if (auto* enemy = other.gameObject()->GetComponent<IDamageable>()) enemy->Die();
}

} // namespace game
