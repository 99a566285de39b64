#pragma once

#include "engine/core/Component.h"

namespace game {

// Debug controls: win at once, or add a pile of money.
class Cheat : public engine::Component {
public:
    static constexpr int moneyAmount = 9999999;

    void Win();
    void Money();
};

} // namespace game
