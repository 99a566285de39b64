#pragma once

namespace game {

// The physics layers of the game and which of them meet.
class GameLayers {
public:
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int Projectile = 10;
    static constexpr int Pickup = 11;

    // Names the layers; once per program, before any object is made.
    static void Define();
};

} // namespace game
