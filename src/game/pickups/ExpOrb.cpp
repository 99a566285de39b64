/*
 * Gives an orb its colour by amount, a glow in flight and its payout on arrival. The base class's
 * Update flies it, which needs the moveable flag that Awake sets.
 */
#include "game/pickups/ExpOrb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/player/Player.h"
#include "game/weapons/DamageNumberProvider.h"
#include "platform/damagenumbers/DamageNumbers.h"

namespace game {

void ExpOrb::Awake() {
    Collectable::Awake();
    if (transform().childCount() > 0)
        meshRenderer = transform().GetChild(0)->gameObject()->GetComponent<engine::ShapeRenderer>();
    moveable = true;
    if (Glow) Glow->SetActive(false);
}

// Orbs never merge; the first threshold the amount reaches picks the look.
void ExpOrb::IncreaseExpAmount(float amount) {
    expAmount += amount;
    for (std::size_t i = 0; i < LevelThresholds.size(); ++i) {
        // With thresholds 50, 10 and 0, an amount of 12 skips 50 and takes the second colour. An
        // amount below all of them keeps the current one.
        if (LevelThresholds[i] > expAmount) continue;
        if (meshRenderer && i < LevelMaterials.size()) meshRenderer->color = LevelMaterials[i];
        return;
    }
}

void ExpOrb::TriggerCollection() {
    collectionTriggered = true;
    if (Glow) Glow->SetActive(true);
}

void ExpOrb::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag(GameTags::Player) || !audioSource) return;
    // Pitch varies between 0.9 and 1.
    audioSource->SetPitch(1.0f + engine::Random::Range(-0.1f, 0.0f));
    audioSource->Play();
}

void ExpOrb::Collect() {
    // Destruction comes only after destroyDelay, and until then Update can still find the orb in
    // range and call this again; the guard keeps it from paying twice.
    if (collected) return;
    collected = true;
    Collected.Invoke();
    if (auto* controller = GameController::Instance()) controller->AddMoney(1);
    Player* player = Player::Instance();
    if (player) player->AddExp(expAmount);
    engine::Transform* centre = player ? player->Center() : nullptr;
    if (auto* provider = DamageNumberProvider::Instance(); provider && centre)
        provider->Numbers().Spawn(provider->XpDamageNumberPrefab(), centre->position(), expAmount, *centre);
    if (Cube) Cube->SetActive(false);
    if (Glow) Glow->SetActive(false);
    engine::Destroy(gameObject(), destroyDelay);
}

} // namespace game
