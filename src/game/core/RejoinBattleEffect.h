#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
} // namespace engine

namespace game {

// A push wave from the car when play resumes after a choice screen: every enemy in reach is shoved
// away, hardest at the centre and not at all at the edge.
class RejoinBattleEffect : public engine::Component {
public:
    static constexpr float lifetime = 2.0f;

    // Authored.
    float knockbackRadius = 10.0f;
    float knockbackStrength = 100.0f;
    int targetLayerMask = 0;
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Start() override;

private:
    std::vector<engine::Collider2D*> targets;
};

} // namespace game
