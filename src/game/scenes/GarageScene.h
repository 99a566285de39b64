#pragma once

namespace game {

struct GameContent;

// Builds the garage: the car stand with its camera, the four screens of the bottom tabs (shop,
// garage, map, skill tree), the currency read-outs, the level list and the loading screen.
class GarageScene {
public:
    static constexpr const char* Name = "Garage";

    static void Build(const GameContent& content);
};

} // namespace game
