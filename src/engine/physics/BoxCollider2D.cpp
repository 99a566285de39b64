/*
 * Stores the box size and supplies the half extents from which the base collider builds its shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

Collider2D::Outline BoxCollider2D::MakeOutline(const Placement& at) const {
    Outline o;
    o.circle = false;
    o.centre = at.centre;
    o.angle = at.angle;
    // Mirroring makes a scale negative, but lengths must not be: size 2 at scale -3 gives 3.
    o.halfSize = {std::abs(size_.x * at.scale.x) * 0.5f, std::abs(size_.y * at.scale.y) * 0.5f};
    return o;
}

} // namespace engine
