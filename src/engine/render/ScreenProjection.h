#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>

namespace engine {

class Camera;

// A camera's perspective mapping taken once for a frame, so thousands of vertices go to the
// renderer's top-left pixels without reading the camera's transform for each one. Gives what
// Camera::WorldToTopLeftPoint gives.
class ScreenProjection {
public:
    explicit ScreenProjection(const Camera& camera);

    // Distance in front of the camera.
    float Depth(Vector3 world) const {
        return alongZ_ ? world.z - position_.z : Vector3::Dot(world - position_, forward_);
    }
    bool Visible(float depth) const { return depth >= nearClip_ && depth <= farClip_; }
    float PixelsPerUnit(float depth) const { return focal_ / std::max(depth, nearClip_); }
    // Whether a ball of this radius round the point may show on the screen; the second form
    // takes the point's depth as Depth gives it, for a list of thousands that has it already.
    bool MayShow(Vector3 world, float radius) const { return MayShow(world, Depth(world), radius); }
    bool MayShow(Vector3 world, float depth, float radius) const {
        const Vector3 p = ToScreen(world, depth);
        // Its nearest part is the one that looks biggest.
        const float r = radius * PixelsPerUnit(p.z - radius);
        return p.x + r >= 0.0f && p.y + r >= 0.0f && p.x - r <= 2.0f * centre_.x &&
               p.y - r <= 2.0f * centre_.y;
    }
    // Looking straight along +z with +y up, as the game's camera does: a flat shape lying across
    // the view lands on the screen without perspective, as one frame of pixels.
    bool LooksAlongZ() const { return alongZ_; }
    // Pixels per world unit at this depth, as points are mapped.
    float Scale(float depth) const { return focal_ / (depth == 0.0f ? 1e-6f : depth); }
    // Top-left pixels; z is the depth. The second form takes the depth as Depth gives it.
    Vector3 ToScreen(Vector3 world) const { return ToScreen(world, Depth(world)); }
    Vector3 ToScreen(Vector3 world, float depth) const {
        const Vector3 d = world - position_;
        if (alongZ_) return Mapped(d.x, d.y, depth);
        return Mapped(Vector3::Dot(d, right_), Vector3::Dot(d, up_), depth);
    }

private:
    Vector3 Mapped(float x, float y, float depth) const {
        const float scale = Scale(depth);
        return {centre_.x + x * scale, centre_.y - y * scale, depth};
    }

    Vector3 position_;
    Vector3 right_, up_, forward_;
    Vector2 centre_;
    float focal_; // pixels per world unit one unit in front of the camera
    float nearClip_, farClip_;
    // Looking straight along +z with +y up, as the game's camera does: the axes are the world's,
    // so a point maps without dot products (to the same numbers).
    bool alongZ_;
};

} // namespace engine
