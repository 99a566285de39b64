/*
 * Keeps timed positions in a queue and turns them into a ribbon that fades and changes width with
 * age. LateUpdate drops expired points and adds new ones. AddTo leaves that queue alone and works
 * in scratch lists kept between calls.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Geometry.h"

namespace engine {

void TrailRenderer::Age(float now) {
    while (!points_.empty() && now - points_.front().bornAt >= time)
        points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    Age(now);
    if (!emitting) return;
    Vector3 here = transform().position();
    // Measured from the last kept point, not the last frame, so slow movement adds up.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::AddTo(WorldMesh& mesh) const {
    if (time <= 0.0f) return;
    const float now = Time::time();
    drawn_.clear();
    // Points may have expired since the last LateUpdate, so age is checked again.
    for (const Point& p : points_)
        if (now - p.bornAt < time) drawn_.push_back(p);
    // The head follows the object between kept points.
    Vector3 head = transform().position();
    if (emitting && (drawn_.empty() || !(drawn_.back().position == head))) drawn_.push_back({head, now});
    if (drawn_.size() < 2) return;

    path_.clear();
    for (const Point& p : drawn_)
        path_.push_back(p.position);
    Geometry::EdgeOffsets(path_, offsets_);
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        float age = Mathf::Clamp01((now - drawn_[i].bornAt) / time);
        // With time 2, a point 0.5 old has age 0.25: widths 0.5 to 0 give 0.375, and alpha falls
        // to three quarters.
        float half = Mathf::Lerp(startWidth, endWidth, age) * 0.5f;
        Vector3 side{offsets_[i].x * half, offsets_[i].y * half, 0.0f};
        Color faded = color.WithAlpha(color.a * (1.0f - age));
        mesh.AddStripStep(drawn_[i].position + side, drawn_[i].position - side, faded, i == 0);
    }
}

} // namespace engine
