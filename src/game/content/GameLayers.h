#pragma once

namespace engine {
class Physics2D;
}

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
    // Shots pass through each other, the car and pickups; they only meet zombies.
    static void ApplyCollisionRules(engine::Physics2D& physics);
};

} // namespace game
