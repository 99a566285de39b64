#include "game/enemies/ZombieRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteAtlas.h"
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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
// Poses a picture keeps: the sway in steps of 2 % (a fifth of a pixel at the driving height),
// the thrust in sixteenths of a radius.
constexpr float kSwayStep = 0.02f;
constexpr float kThrustStep = 1.0f / 16.0f;
constexpr int kMostSwaySteps = 127;
constexpr int kMostThrustSteps = 2047;
// Picture sizes in pixels per radius: from the smallest, each step sqrt(2) larger.
constexpr float kSmallestPicture = 4.0f;
constexpr int kPictureSizes = 9; // up to 64 pixels per radius

// Rounded to the nearest step, half away from zero, within the most.
int Steps(float value, float step, int most) {
    const float steps = std::clamp(value / step, -static_cast<float>(most), static_cast<float>(most));
    return static_cast<int>(steps + (steps < 0.0f ? -0.5f : 0.5f));
}

std::uint64_t Bits(int steps, int width) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(steps)) & ((std::uint64_t{1} << width) - 1);
}

std::uint64_t Packed(engine::Color c) {
    auto channel = [](float v) {
        return static_cast<std::uint64_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
}

// A pose in whole steps, as pictures are named.
struct PoseSteps {
    int swayX, swayY, thrustX, thrustY;

    static PoseSteps Of(const ZombieRenderer::Pose& pose) {
        return {Steps(pose.sway.x - 1.0f, kSwayStep, kMostSwaySteps),
                Steps(pose.sway.y - 1.0f, kSwayStep, kMostSwaySteps),
                Steps(pose.thrust.x, kThrustStep, kMostThrustSteps),
                Steps(pose.thrust.y, kThrustStep, kMostThrustSteps)};
    }
    ZombieRenderer::Pose Pose() const {
        auto sway = [](int steps) { return 1.0f + static_cast<float>(steps) * kSwayStep; };
        auto thrust = [](int steps) { return static_cast<float>(steps) * kThrustStep; };
        return {{sway(swayX), sway(swayY)}, {thrust(thrustX), thrust(thrustY)}};
    }
    std::uint64_t Bits() const {
        return (game::Bits(swayX, 8) << 48) | (game::Bits(swayY, 8) << 40) | (game::Bits(thrustX, 12) << 28) |
               (game::Bits(thrustY, 12) << 16);
    }
};

// Worked out once: every figure asks every frame.
constexpr std::array<float, kPictureSizes> kPicturePixels = [] {
    std::array<float, kPictureSizes> pixels{};
    float even = kSmallestPicture;
    for (std::size_t size = 0; size < pixels.size(); size += 2, even *= 2.0f) {
        pixels[size] = even;
        if (size + 1 < pixels.size()) pixels[size + 1] = even * 1.41421356f;
    }
    return pixels;
}();

float PixelsPerRadius(int size) {
    return kPicturePixels[static_cast<std::size_t>(size)];
}

// The step of the picture for a figure of this many pixels per radius on the screen; -1 past
// the largest.
int PictureSize(float screenPixelsPerRadius) {
    constexpr float roundingSlack = 1.0001f;
    for (int size = 0; size < kPictureSizes; ++size)
        if (screenPixelsPerRadius <= PixelsPerRadius(size) * roundingSlack) return size;
    return -1;
}

} // namespace

ZombieRenderer::Pose ZombieRenderer::Quantised(Pose pose) {
    return PoseSteps::Of(pose).Pose();
}

float ZombieRenderer::PictureScale(float screenPixelsPerRadius) {
    const int size = PictureSize(screenPixelsPerRadius);
    return size < 0 ? 0.0f : PixelsPerRadius(size);
}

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

void ZombieRenderer::AddFigure(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r,
                               const Pose& pose, int segments) const {
    mesh.AddCircle(frame, {kArmStart * r, 0.0f}, kShadowRadius * r, segments, kShadow);
    const Vector2 shoulders{kShoulderDepth * 0.5f * r * pose.sway.x, kShoulderHalfWidth * r * pose.sway.y};
    mesh.AddRect(frame, -shoulders, shoulders, clothes);
    for (float side : {-1.0f, 1.0f}) {
        const float tip = (kArmStart - kArmLength) * r + pose.thrust.x;
        const float y = side * kArmSpread * r * pose.sway.y + pose.thrust.y;
        mesh.AddRect(frame, {tip, y - kArmHalfWidth * r},
                     {kArmStart * r + pose.thrust.x, y + kArmHalfWidth * r}, color);
    }
    mesh.AddCircle(frame, {kArmStart * r, 0.0f}, kHeadRadius * r, segments, color);
}

// Pictures are of a figure one unit in radius; the quad's frame gives it its size and facing.
bool ZombieRenderer::AddPicture(engine::WorldMesh& mesh, const engine::LocalFrame& frame, float r,
                                const Pose& pose, float screenPixelsPerRadius) const {
    const int size = PictureSize(screenPixelsPerRadius);
    if (!mesh.atlas || size < 0) return false;
    const PoseSteps steps = PoseSteps::Of({pose.sway, pose.thrust / r});
    const engine::SpriteAtlas::Key key{LookBits(), steps.Bits() | Bits(size, 8)};
    const engine::Sprite* picture = mesh.atlas->Find(key, picture_);
    if (!picture) {
        const Pose kept = steps.Pose();
        const float shoulder = kShoulderDepth * 0.5f * kept.sway.x;
        const float halfHeight =
            std::max({kShadowRadius, kShoulderHalfWidth * kept.sway.y,
                      kArmSpread * kept.sway.y + std::fabs(kept.thrust.y) + kArmHalfWidth});
        const Vector2 low{
            std::min({kArmStart - kShadowRadius, kArmStart - kArmLength + kept.thrust.x, -shoulder}),
            -halfHeight};
        const Vector2 high{std::max({kArmStart + kShadowRadius, kArmStart + kept.thrust.x, shoulder}),
                           halfHeight};
        const float pixels = PixelsPerRadius(size);
        picture = mesh.atlas->Add(
            key, low, high, pixels, [&](engine::WorldMesh& into, const engine::LocalFrame& onPicture) {
                const int segments =
                    engine::Geometry::SegmentsForRadius(onPicture.axisX.magnitude() * kShadowRadius);
                AddFigure(into, onPicture, 1.0f, kept, segments);
            });
        if (!picture) return false;
    }
    mesh.AddSprite({frame.origin, frame.axisX * r, frame.axisY * r}, *picture);
    return true;
}

std::uint64_t ZombieRenderer::LookBits() const {
    const auto skin = std::bit_cast<ColorBits>(color);
    const auto dress = std::bit_cast<ColorBits>(clothes);
    if (!look_ || look_->skin != skin || look_->clothes != dress)
        look_ = Look{skin, dress, (Packed(color) << 32) | Packed(clothes)};
    return look_->bits;
}

void ZombieRenderer::AddTo(engine::WorldMesh& mesh) const {
    // Turned toward its target every frame: nothing to keep.
    const engine::LocalFrame frame = engine::LocalFrame::Of(transform());
    const float r = radius * kFigureScale;
    const Pose pose{animator ? Vector2(animator->CurrentScale()) : Vector2{1.0f, 1.0f},
                    animator ? Vector2(animator->CurrentOffset()) : Vector2{}};
    const float worldRadius = r * std::max(frame.axisX.magnitude(), frame.axisY.magnitude());
    const float screenRadius = worldRadius * mesh.PixelsPerUnit(frame.origin);
    if (!AddPicture(mesh, frame, r, pose, screenRadius))
        AddFigure(mesh, frame, r, pose, engine::Geometry::SegmentsForRadius(screenRadius));
    if (ring) {
        mesh.AddRing(frame, {}, kRingOuter * r, kRingInner * r,
                     engine::Geometry::SegmentsForRadius(screenRadius), *ring);
        AddHealthBar(mesh, frame, r);
    }
}

float ZombieRenderer::LocalReach() const {
    return (ring ? kBossReach : kReach) * kFigureScale * radius + 0.5f;
}

} // namespace game
