#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Relays the particle collisions of its object's particle effect as an event gameplay can hear.
class ParticleEventEmitter : public engine::Component {
public:
    // The object a particle touched.
    engine::Event<engine::GameObject&> OnCollision;

    void OnParticleCollision(engine::GameObject& other) override { OnCollision.Invoke(other); }
};

} // namespace game
