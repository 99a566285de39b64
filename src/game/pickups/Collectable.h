#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"

namespace engine {
class AudioSource;
}

namespace game {

// A pickup lying on the ground. Once the car's collector circle reaches it (and it may move) it
// flies to the car along its two curves, lifted toward the viewer, and is collected on arrival.
// The flight stops wherever it is while the game is not in Gameplay.
class Collectable : public engine::Component {
public:
    // Once, when collected.
    engine::Event<> Collected;

    // Authored.
    float speed = 1.0f;
    float collectDistance = 1.0f;
    engine::AnimationCurve heightCurve;
    engine::AnimationCurve distanceCurve;

    bool Moveable() const { return moveable; }
    bool CollectionTriggered() const { return collectionTriggered; }
    bool IsCollected() const { return collected; }
    float Timer() const { return timer; }

    // The collector circle reached the pickup.
    virtual void TriggerCollection();
    virtual void Collect();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    engine::Ref<engine::AudioSource> audioSource;
    bool collected = false;
    bool collectionTriggered = false;
    bool moveable = false;

private:
    void OnGameStateChanged(GameState state);

    float timer = 0.0f;
    engine::Vector3 originPosition;
};

} // namespace game
