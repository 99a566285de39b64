#pragma once

namespace engine {
class Transform;
}

namespace game {

struct GameContent;
class GameController;
class LevelUpLottery;
class WeaponLottery;

// The level's two choice screens (level-up and weapon), the experience bar with the level
// read-out, and the car's pick-up circle.
class ChoiceScreens {
public:
    static constexpr const char* LevelUpName = "LevelUpLottery";
    static constexpr const char* WeaponName = "WeaponLottery";

    struct Screens {
        LevelUpLottery* levelUp = nullptr;
        WeaponLottery* weapon = nullptr;
    };

    // Before the run controller: the level-up lottery hears the starter weapon being equipped.
    static Screens Build(const GameContent& content, engine::Transform* canvas);
    // After the run controller: the bar and the circle read the run's stats and the car.
    static void Connect(const Screens& screens, GameController& controller, engine::Transform* hud);
};

} // namespace game
