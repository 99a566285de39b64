/*
 * Stores the radius and supplies the scaled circle from which the base collider builds its shape.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Collider2D::Outline CircleCollider2D::MakeOutline(const Placement& at) const {
    Outline o;
    o.circle = true;
    o.centre = at.centre;
    // Signs are dropped: radius 0.5 at scale (-3, 2) gives 1.5.
    o.radius = std::abs(radius_) * std::max(std::abs(at.scale.x), std::abs(at.scale.y));
    return o;
}

} // namespace engine
