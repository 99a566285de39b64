#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; the larger of the object's x and y scale applies to the radius.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Outline MakeOutline(const Placement& at) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
