#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace app {

// The built-in player's hand in the garage: opens the map a moment after the garage is up and
// starts the level the player has unlocked, pressing the buttons a finger would. Once every
// level is beaten it replays the last one from the level list.
class GarageAutopilot : public engine::Component {
public:
    float lookTime = 1.0f; // seconds spent on the car stand, then on the map

    // The start button of the marker of the next level to beat.
    static std::string StartButtonPath(int levelId);
    // The level list's button of the level at that list index.
    static std::string ListButtonPath(int index);

    void Start() override;

private:
    engine::Routine PlayNextLevel();
    int LastListedLevel() const;
    void Press(const std::string& path) const;
};

} // namespace app
