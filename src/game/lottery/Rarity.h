#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

enum class Rarity : std::int32_t {
    common = 0,
    uncommon = 1,
    rare = 2,
    epic = 3,
    legendary = 4,
    unique = 5,
};

// Names as the enumeration spells them, indexed by value.
inline constexpr std::array<std::string_view, 6> kRarityNames = {"common", "uncommon",  "rare",
                                                                 "epic",   "legendary", "unique"};

// Empty for a value outside the enumeration.
inline std::string_view RarityName(Rarity rarity) {
    const auto index = static_cast<std::size_t>(rarity);
    return index < kRarityNames.size() ? kRarityNames[index] : std::string_view{};
}

} // namespace game
