#include "game/enemies/ZombieRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "game/enemies/Enemy.h"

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
constexpr float kBossReach = 2.1f; // the far corners of the health bar
// Figures are drawn larger than their physics circle so a walker reads from the driving height.
constexpr float kFigureScale = 1.7f;
// A soft dark disc under each figure keeps it apart from any ground.
constexpr float kShadowRadius = 1.15f;
constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
// A boss's health bar above its ring, kept level with the screen whatever way the boss faces.
constexpr float kBarHalfWidth = 1.3f;
constexpr float kBarHeight = 0.22f;
constexpr float kBarGap = 0.12f;
constexpr engine::Color kBarBack{0.05f, 0.05f, 0.05f, 0.85f};
constexpr engine::Color kBarFill{0.9f, 0.15f, 0.1f, 1.0f};

} // namespace

void ZombieRenderer::Awake() {
    animator = GetComponent<engine::Animator>();
    if (engine::Transform* parent = transform().parent()) enemy = parent->gameObject()->GetComponent<Enemy>();
}

void ZombieRenderer::AddHealthBar(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r) const {
    const Enemy* owner = enemy.Get();
    if (!owner || owner->MaxHealth() <= 0.0f) return;
    const float scale = frame.axisX.magnitude();
    const engine::LocalFrame level{frame.origin, {scale, 0.0f, 0.0f}, {0.0f, scale, 0.0f}};
    // World y is up on the screen: the bar sits just over the top of the ring.
    const float bottom = (kRingOuter + kBarGap) * r;
    const float left = -kBarHalfWidth * r;
    const float share = std::clamp(owner->CurrentHealth() / owner->MaxHealth(), 0.0f, 1.0f);
    mesh.AddRect(level, {left, bottom}, {-left, bottom + kBarHeight * r}, kBarBack);
    mesh.AddRect(level, {left, bottom}, {left + 2.0f * kBarHalfWidth * r * share, bottom + kBarHeight * r},
                 kBarFill);
}

void ZombieRenderer::AddTo(engine::WorldMesh& mesh) const {
    const engine::LocalFrame frame = Frame();
    const float r = radius * kFigureScale;
    const Vector3 sway = animator ? animator->CurrentScale() : Vector3::one();
    const Vector3 thrust = animator ? animator->CurrentOffset() : Vector3::zero();
    const float worldRadius = r * std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    const int segments = engine::Geometry::SegmentsForRadius(worldRadius * mesh.PixelsPerUnit(frame.origin));

    mesh.AddCircle(frame, {kArmStart * r, 0.0f}, kShadowRadius * r, segments, kShadow);
    const Vector2 shoulders{kShoulderDepth * 0.5f * r * sway.x, kShoulderHalfWidth * r * sway.y};
    mesh.AddRect(frame, -shoulders, shoulders, clothes);
    for (float side : {-1.0f, 1.0f}) {
        const float tip = (kArmStart - kArmLength) * r + thrust.x;
        const float y = side * kArmSpread * r * sway.y + thrust.y;
        mesh.AddRect(frame, {tip, y - kArmHalfWidth * r}, {kArmStart * r + thrust.x, y + kArmHalfWidth * r},
                     color);
    }
    mesh.AddCircle(frame, {kArmStart * r, 0.0f}, kHeadRadius * r, segments, color);
    if (ring) {
        mesh.AddRing(frame, {}, kRingOuter * r, kRingInner * r, segments, *ring);
        AddHealthBar(mesh, frame, r);
    }
}

float ZombieRenderer::LocalReach() const {
    return (ring ? kBossReach : kReach) * kFigureScale * radius + 0.5f;
}

} // namespace game
