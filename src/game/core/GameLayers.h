#pragma once

namespace engine {
class Physics2D;
}

namespace game {

// The tags the game gives its objects. Every tag the game sets or compares is one of these.
struct GameTags {
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Collectable = "Collectable";
};

// The physics layers of the game, their names and which of them meet. Every layer the game sets
// or looks up is one of these.
class GameLayers {
public:
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int Projectile = 10;
    static constexpr int Pickup = 11;

    static constexpr const char* PlayerName = "Player";
    static constexpr const char* EnemyName = "Enemy";
    static constexpr const char* ProjectileName = "Projectile";
    static constexpr const char* PickupName = "Pickup";

    // Names the layers; once per program, before any object is made.
    static void Define();
    // Shots pass through each other, the car and pickups; they only meet zombies. Pickups and the
    // car's pick-up circle only meet each other and the car.
    static void ApplyCollisionRules(engine::Physics2D& physics);
};

} // namespace game
