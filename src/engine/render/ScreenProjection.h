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
    float Depth(Vector3 world) const { return Vector3::Dot(world - position_, forward_); }
    bool Visible(float depth) const { return depth >= nearClip_ && depth <= farClip_; }
    float PixelsPerUnit(float depth) const { return focal_ / std::max(depth, nearClip_); }
    // Whether a ball of this radius round the point may show on the screen.
    bool MayShow(Vector3 world, float radius) const;
    // Top-left pixels; z is the depth.
    Vector3 ToScreen(Vector3 world) const {
        Vector3 d = world - position_;
        float depth = Vector3::Dot(d, forward_);
        float scale = focal_ / (depth == 0.0f ? 1e-6f : depth);
        return {centre_.x + Vector3::Dot(d, right_) * scale, centre_.y - Vector3::Dot(d, up_) * scale, depth};
    }

private:
    Vector3 position_;
    Vector3 right_, up_, forward_;
    Vector2 centre_;
    float focal_; // pixels per world unit one unit in front of the camera
    float nearClip_, farClip_;
};

} // namespace engine
