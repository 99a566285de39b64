#pragma once

#include "engine/render/Color.h"
#include "game/lottery/Rarity.h"

#include <vector>

namespace game {

// The colour each rarity's name is written in.
class RarityInfo {
public:
    using Rarity = game::Rarity;

    // A new list each time, in rarity order.
    static std::vector<engine::Color> TextColors();
    static engine::Color GetColorOfRarity(Rarity rarity);
};

} // namespace game
