#pragma once

#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine {

// A rectangle in canvas units: origin bottom left, y up, as UI layout is authored.
struct UIRect {
    Vector2 min;
    Vector2 max;

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    // The point at a normalised position inside the rect ((0,0) bottom left, (1,1) top right).
    Vector2 PointAt(Vector2 normalized) const { return min + Vector2::Scale(size(), normalized); }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

// Scale then offset, per axis: how animation scale and offset carry a subtree.
struct UIMapping {
    Vector2 scale = Vector2::one();
    Vector2 offset;

    Vector2 Apply(Vector2 p) const { return Vector2::Scale(p, scale) + offset; }
    Vector2 Unapply(Vector2 p) const {
        auto inv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        return {inv(p.x - offset.x, scale.x), inv(p.y - offset.y, scale.y)};
    }
    UIRect Apply(const UIRect& r) const {
        Vector2 a = Apply(r.min), b = Apply(r.max);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // Maps through `inner` first, then through this one.
    UIMapping Compose(const UIMapping& inner) const {
        return {Vector2::Scale(scale, inner.scale), Vector2::Scale(scale, inner.offset) + offset};
    }
};

} // namespace engine
