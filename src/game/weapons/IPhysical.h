#pragma once

#include "engine/math/Vector3.h"

namespace game {

// Something that can be shoved by a force.
class IPhysical {
public:
    virtual ~IPhysical() = default;
    virtual void Knockback(engine::Vector3 force) = 0;
};

} // namespace game
