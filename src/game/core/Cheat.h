#pragma once

#include "engine/core/Component.h"

namespace game {

// Debug controls: win at once, add a pile of money, or arm the car.
class Cheat : public engine::Component {
public:
    static constexpr int moneyAmount = 9999999;

    void Win();
    void Money();
    // Mounts every weapon that still finds a free slot, the last authored first.
    void Arm();
};

} // namespace game
