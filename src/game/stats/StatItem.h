#pragma once

#include "game/lottery/Rarity.h"
#include "game/stats/IStatData.h"

#include <string>

namespace game {

class Stat;

// An upgrade that can be offered and claimed; also the form of vehicle and default stats.
class StatItem : public IStatData {
public:
    std::string DisplayName;
    std::string IdentifierBase; // shared by all rarity variants of one upgrade
    std::string Icon;
    game::Rarity Rarity = game::Rarity::common;
    StatValueList StatValues;
    bool Unique = false;                    // leaves the level-up pool once claimed
    const StatItem* FollowUpItem = nullptr; // joins the level-up pool once this is claimed

    // IdentifierBase + "_" + rarity name, for example "Speed_rare".
    std::string Identifier() const;
    const StatValueList& GetStatValues() const override { return StatValues; }
    // Value of the first entry for exactly this stat asset; 0 when there is none.
    float GetStatValue(const Stat& stat) const;
};

} // namespace game
