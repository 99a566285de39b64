#pragma once

#include "game/stats/StatType.h"

#include <string>

namespace game {

// Authored description of one stat: how it is shown and which container its values go to.
class Stat {
public:
    std::string DisplayName;
    std::string Unit;
    StatType Type = StatType::MaxHealth;
    std::string Icon; // name of the icon shape drawn for it
    std::string Description;

    // The unit comes first: "% Speed".
    std::string DisplayNameWithPrefix() const { return Unit + " " + DisplayName; }
};

} // namespace game
