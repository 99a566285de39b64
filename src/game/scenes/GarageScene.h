#pragma once

namespace game {

struct GameContent;

// Stand-in for the garage until it is built: a screen with one button that starts level 0 again
// with the car of the last run.
class GarageScene {
public:
    static constexpr const char* Name = "Garage";

    static void Build(const GameContent& content);
};

} // namespace game
