#include "game/enemies/ZombieRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"

#include <algorithm>

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

// The body's proportions, in radii.
constexpr float kShoulderDepth = 0.4f;
constexpr float kShoulderHalfWidth = 1.0f;
constexpr float kArmStart = -0.1f;
constexpr float kArmLength = 1.05f;
constexpr float kArmSpread = 0.72f;
constexpr float kArmHalfWidth = 0.15f;
constexpr float kHeadRadius = 0.6f;
constexpr float kRingOuter = 1.3f;
constexpr float kRingInner = 1.16f;
constexpr float kReach = 1.6f;

void Box(engine::WorldMesh& mesh, const engine::LocalFrame& frame, Vector2 low, Vector2 high,
         engine::Color color) {
    mesh.AddQuad(frame(low), frame({high.x, low.y}), frame(high), frame({low.x, high.y}), color);
}

} // namespace

void ZombieRenderer::Awake() {
    animator = GetComponent<engine::Animator>();
}

void ZombieRenderer::AddTo(engine::WorldMesh& mesh) const {
    const engine::LocalFrame frame = Frame();
    const float r = radius;
    const Vector3 sway = animator ? animator->CurrentScale() : Vector3::one();
    const Vector3 thrust = animator ? animator->CurrentOffset() : Vector3::zero();
    const float worldRadius = r * std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    const int segments = engine::Geometry::SegmentsForRadius(worldRadius * mesh.PixelsPerUnit(frame.origin));

    const Vector2 shoulders{kShoulderDepth * 0.5f * r * sway.x, kShoulderHalfWidth * r * sway.y};
    Box(mesh, frame, -shoulders, shoulders, clothes);
    for (float side : {-1.0f, 1.0f}) {
        const float tip = (kArmStart - kArmLength) * r + thrust.x;
        const float y = side * kArmSpread * r * sway.y + thrust.y;
        Box(mesh, frame, {tip, y - kArmHalfWidth * r}, {kArmStart * r + thrust.x, y + kArmHalfWidth * r},
            color);
    }
    mesh.AddCircle(frame, {kArmStart * r, 0.0f}, kHeadRadius * r, segments, color);
    if (ring) mesh.AddRing(frame, {}, kRingOuter * r, kRingInner * r, segments, *ring);
}

float ZombieRenderer::LocalReach() const {
    return kReach * radius + 0.5f;
}

} // namespace game
