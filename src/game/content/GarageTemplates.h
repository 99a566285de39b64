#pragma once

#include "engine/core/Template.h"

namespace game {

// Rows and buttons the garage screens make at run time.
struct GarageTemplates {
    // A stat row: child 0 the name, child 1 the value; rows stack downwards by sibling order.
    static engine::Template StatRow();
    // A weapon-mount row: child 0 the icon badge holder, then the mount's name.
    static engine::Template SlotRow();
    // A button of the level list, stacked downwards.
    static engine::Template LevelButton();
};

} // namespace game
