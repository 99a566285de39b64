/*
 * Each physics step tests a circle around the transform against layerMask, moves a timer up or
 * down by one step, and redraws the ring and percentage from it. When the timer is full and the
 * car is inside, ActivateObjective plays the burst, raises Activated and destroys the object. Game
 * state changes enable or disable the component, so the timer holds its value outside Gameplay.
 * Start and OnDestroy pair the subscription to those changes.
 */
#include "game/pickups/Objective.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameplayOnly.h"
#include "game/effects/Rotator.h"

#include <algorithm>

namespace game {

namespace {
// With steps of 0.02 s, a 5 s timer takes about 250 additions, and rounding can leave the sum just
// under 5. The slack keeps that from costing one more step.
constexpr float kFullSlack = 1e-4f; // seconds
} // namespace

void Objective::Awake() {
    // The circles are one unit wide, so they scale by the diameter: a radius of 20 gives 40,
    // matching the area InsideTest checks.
    const engine::Vector3 across{2.0f * radius, 2.0f * radius, 1.0f};
    for (const auto& circle : {activationProgressCircle, activationInstantCircle})
        if (engine::CircleRenderer* shape = circle.Get()) shape->transform().SetLocalScale(across);
    if (engine::CircleRenderer* ring = activationProgressCircle.Get()) ring->fillAmount = 0.0f;
    if (Rotator* spin = rotator.Get()) spin->Direction = {0.0f, 0.0f, rotatorSpeedDeactivated};
    if (engine::WorldText* text = progressText.Get()) text->text = engine::NumberFormat::Percent(0.0f);
    if (iconObjectPrefab && iconObjectSpawnPosition) iconObjectPrefab.Instantiate(iconObjectSpawnPosition);
}

void Objective::Start() {
    GameplayOnly::Follow(this, &Objective::Instance_OnGameStateChanged);
}

void Objective::OnDestroy() {
    GameplayOnly::Unfollow(this, &Objective::Instance_OnGameStateChanged);
}

void Objective::Instance_OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay);
    // Tested at once on resuming, so the flag, spin and glow are current before the next physics
    // step.
    if (enabled()) InsideTest();
}

void Objective::InsideTest() {
    const engine::Vector3 at = transform().position();
    // Enter or Exit runs on every test, not only when the car crosses the edge, so whatever they
    // do must bear repeating.
    if (engine::Physics2D::Current().OverlapCircle({at.x, at.y}, radius, layerMask))
        Enter();
    else
        Exit();
}

void Objective::Enter() {
    playerIsInside = true;
    if (Rotator* spin = rotator.Get()) spin->Direction = {0.0f, 0.0f, rotatorSpeedActivated};
    if (engine::ParticleSystem* glow = glowParticleSystem.Get()) glow->Play();
}

void Objective::Exit() {
    playerIsInside = false;
    if (Rotator* spin = rotator.Get()) spin->Direction = {0.0f, 0.0f, rotatorSpeedDeactivated};
    if (engine::ParticleSystem* glow = glowParticleSystem.Get()) glow->Stop();
}

void Objective::FixedUpdate() {
    // Paid out earlier in this frame: it goes at the frame's end.
    if (gameObject()->IsDestroying()) return;
    InsideTest();
    const float step = engine::Time::fixedDeltaTime;
    engine::CircleRenderer* highlight = activationInstantCircle.Get();
    if (playerIsInside) {
        currentActivationTime = std::min(activationTime, currentActivationTime + step);
        if (highlight) highlight->SetEnabled(true);
    } else {
        // Three seconds inside followed by one outside leaves two; the floor stops a long absence
        // from building up a debt.
        currentActivationTime = std::max(0.0f, currentActivationTime - step);
        if (highlight) highlight->SetEnabled(false);
    }
    ShowProgress();
    // Full within float rounding of the summed steps.
    if (playerIsInside && currentActivationTime >= activationTime - kFullSlack) ActivateObjective();
}

void Objective::ShowProgress() {
    // activationTime must be above zero. At 5 s, a timer of 2 s shows 0.4 of the ring.
    const float fraction = currentActivationTime / activationTime;
    if (engine::CircleRenderer* ring = activationProgressCircle.Get()) ring->fillAmount = fraction;
    if (engine::WorldText* text = progressText.Get()) text->text = engine::NumberFormat::Percent(fraction);
}

void Objective::ActivateObjective() {
    if (engine::ParticleSystem* burst = activationVfx.Get()) {
        // Outlives the objective, then clears itself away.
        burst->transform().SetParent(nullptr);
        burst->Play();
        burst->transform().SetLocalScale({radius, radius, radius});
        // The delay covers the last particle emitted: a duration of 2 s with lifetimes up to 1.5 s
        // waits 3.5 s.
        engine::Destroy(burst->gameObject(), burst->main.duration + burst->main.startLifetime.max);
    }
    // Listeners run before the destroy is requested. Further physics steps in the same frame stop
    // at the IsDestroying check, so the reward is not paid twice.
    Activated.Invoke();
    engine::Destroy(gameObject());
}

} // namespace game
