#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns a weapon that does not aim with its mount, after the mount has moved it each frame, so a
// cone or a flamethrower on the car's nose points where the car points.
class MountFollower : public engine::Component {
public:
    void LateUpdate() override;
};

} // namespace game
