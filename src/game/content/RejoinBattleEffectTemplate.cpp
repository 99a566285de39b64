#include "game/content/RejoinBattleEffectTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/core/RejoinBattleEffect.h"

namespace game {

namespace {

// Above the ground and the car's shell, so the ring reads over both.
constexpr float kWaveLift = -0.6f;

// Sparks start at the car and fly out along the ground; at scale 1 they reach 1 unit, so the
// effect's scale by its radius makes the ring as wide as the push.
engine::ParticleSystem* Ring(engine::GameObject& wave) {
    auto* ring = wave.AddComponent<engine::ParticleSystem>();
    ring->main.duration = 0.1f;
    ring->main.looping = false;
    ring->main.startLifetime = {0.45f, 0.5f};
    ring->main.startSpeed = 2.2f;
    ring->main.startSize = {0.35f, 0.6f};
    ring->main.startColor = {0.55f, 0.85f, 1.0f, 0.9f};
    ring->main.maxParticles = 200;
    ring->emission.rateOverTime = 0.0f;
    ring->emission.bursts.push_back({0.0f, 140, 160});
    // A cone opened almost flat: every spark leaves sideways, along the ground.
    ring->shape.angle = 89.0f;
    ring->shape.radius = 0.02f;
    ring->colorOverLifetime.enabled = true;
    ring->colorOverLifetime.start = engine::Color::white();
    ring->colorOverLifetime.end = engine::Color{0.3f, 0.5f, 1.0f, 0.0f};
    return ring;
}

} // namespace

engine::Template RejoinBattleEffectTemplate(const engine::AudioClip& whoosh) {
    return engine::Template("RejoinBattleEffect", [whoosh](engine::GameObject& root) {
        engine::GameObject* wave = root.world().CreateGameObject("Wave", &root.transform());
        wave->transform().SetLocalPosition({0.0f, 0.0f, kWaveLift});
        auto* effect = root.AddComponent<RejoinBattleEffect>();
        effect->targetLayerMask = 1 << GameLayers::Enemy;
        effect->vfx = Ring(*wave);
        auto* sound = root.AddComponent<engine::AudioSource>();
        sound->SetClip(whoosh);
        sound->SetPlayOnAwake(false);
        effect->audioSource = sound;
    });
}

} // namespace game
