#pragma once

namespace platform {
class Joystick;
}

namespace game {

struct GameContent;
class LevelUpLottery;

// The tutorial's portrait with its speech bubble and the input blocker, on a canvas of their own
// over the level's screens; built once for the whole app.
class TutorialPopup {
public:
    static constexpr const char* Name = "Tutorial";
    static constexpr int sortOrder = 1;

    static void Build(const GameContent& content);
    // Hands a level scene's stick and first level-up card to the tutorial.
    static void Connect(platform::Joystick& joystick, LevelUpLottery& lottery);
};

} // namespace game
