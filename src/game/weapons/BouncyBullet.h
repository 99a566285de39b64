#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/Bullet.h"

namespace engine {
class Camera;
}

namespace game {

// A projectile that reflects off the edges of the screen, up to its bounce limit. The top edge
// lies a little below the true edge of the screen.
class BouncyBullet : public Bullet {
public:
    static constexpr float kTopViewportBorderY = 0.93333334f;

    // Authored; -1 = unlimited.
    int bounceLimit = -1;

    int Bounces() const { return bounces; }

    void Awake() override;
    void FixedUpdate() override;

protected:
    void Bounce();

    int bounces = 0;
    engine::Ref<engine::Camera> mainCamera;
    float topVieportBorderY = 0.0f;
    // Cleared by a bounce until the projectile is back inside, so it bounces once per edge.
    bool insideX = true;
    bool insideY = true;

private:
    void Relaunch();
};

} // namespace game
