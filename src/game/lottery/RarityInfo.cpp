/*
 * Builds the six opaque text colours from 8-bit channels, in the order of the Rarity values that
 * index them.
 */
#include "game/lottery/RarityInfo.h"

namespace game {

namespace {

constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

} // namespace

std::vector<engine::Color> RarityInfo::TextColors() {
    return {Rgb(172, 155, 131), Rgb(115, 236, 78), Rgb(6, 173, 255),
            Rgb(205, 70, 235),  Rgb(250, 183, 1),  Rgb(252, 23, 2)};
}

engine::Color RarityInfo::GetColorOfRarity(Rarity rarity) {
    // Throws std::out_of_range for a value outside the list.
    return TextColors().at(static_cast<std::size_t>(rarity));
}

} // namespace game
