#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A bench tool for the pop-up looks, no part of play: while the pointer is held it drops a
// damage-received number with a random value (0 to 100) wherever the pointer meets a collider,
// one every SpamDelay seconds, keeping to Cube.
class DamageNumberTestSpawner : public engine::Component {
public:
    static constexpr float defaultSpamDelay = 0.1f;

    float SpamDelay = defaultSpamDelay;
    // The camera the pointer looks through; none means the main camera.
    engine::Ref<engine::Camera> camera;
    // The object the numbers follow; none leaves them where they appeared.
    engine::Ref<engine::GameObject> Cube;

    void Update() override;

private:
    void SpawnUnderPointer() const;

    float timer = 0.0f;
};

} // namespace game
