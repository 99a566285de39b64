#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, turned with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    Outline MakeOutline(const Placement& at) const override;

private:
    Vector2 size_ = Vector2::one();
};

} // namespace engine
