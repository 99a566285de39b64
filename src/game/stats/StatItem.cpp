/*
 * Builds an item's identifier and finds a stat's value by the address of the Stat, so an equal
 * copy finds nothing.
 */
#include "game/stats/StatItem.h"

namespace game {

std::string StatItem::Identifier() const {
    return IdentifierBase + "_" + std::string(RarityName(Rarity));
}

float StatItem::GetStatValue(const Stat& stat) const {
    for (const StatValuePtr& statValue : StatValues) {
        if (statValue->Stat == &stat) return statValue->Value;
    }
    return 0.0f;
}

} // namespace game
