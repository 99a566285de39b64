/*
 * A one-shot effect: Awake sizes the visual to the reach, Start pushes the overlapped bodies once,
 * plays the sound and schedules the object's own removal.
 */
#include "game/core/RejoinBattleEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void RejoinBattleEffect::Awake() {
    if (vfx) vfx->transform().SetLocalScale({knockbackRadius, knockbackRadius, 1.0f});
}

void RejoinBattleEffect::Start() {
    const engine::Vector2 centre(transform().position());
    targets = engine::Physics2D::Current().OverlapCircleAll(centre, knockbackRadius, targetLayerMask);
    for (engine::Collider2D* target : targets) {
        engine::Rigidbody2D* body = target->attachedRigidbody();
        if (!body) continue;
        const engine::Vector2 away = engine::Vector2(target->transform().position()) - centre;
        // The push falls off linearly with distance: at radius 10 and strength 100, a target 4
        // units away gets a force of 600.
        body->AddForce(away.normalized() * (knockbackRadius - away.magnitude()) * knockbackStrength);
    }
    if (audioSource) audioSource->Play();
    // The delay leaves the sound and the visual time to play.
    engine::Destroy(gameObject(), lifetime);
}

} // namespace game
