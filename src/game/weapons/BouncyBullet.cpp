/*
 * Adds screen-edge reflection to Bullet's fixed step: Bounce compares the viewport position with
 * the edges, mirrors the heading and relaunches.
 */
#include "game/weapons/BouncyBullet.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void BouncyBullet::Awake() {
    Bullet::Awake();
    mainCamera = engine::Camera::main();
    topVieportBorderY = kTopViewportBorderY;
}

void BouncyBullet::FixedUpdate() {
    Bullet::FixedUpdate();
    // The base step may just have ended the projectile's lifetime.
    if (!gameObject()->IsDestroying()) Bounce();
}

void BouncyBullet::Bounce() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    if (bounceLimit != -1 && bounces >= bounceLimit) return;
    const engine::Vector3 p = camera->WorldToViewportPoint(transform().position());
    const float heading = Heading();
    if ((p.x <= 0.0f || p.x >= 1.0f) && insideX && insideY) {
        // A heading of 30 turns by 120 to 150, which flips the horizontal direction only.
        TurnHeading(180.0f - 2.0f * heading); // a becomes 180 - a
        Relaunch();
        insideX = false;
        return;
    }
    insideX = true;
    if ((p.y <= 0.0f || p.y >= topVieportBorderY) && insideY) {
        // A heading of 30 turns by -60 to -30.
        TurnHeading(-2.0f * heading); // a becomes -a
        Relaunch();
        insideY = false;
    } else {
        insideY = true;
    }
}

void BouncyBullet::Relaunch() {
    // Launch adds a force, so the old velocity must go first or it would bend the new course.
    if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({0.0f, 0.0f});
    Launch();
    ++bounces;
}

} // namespace game
