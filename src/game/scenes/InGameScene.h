#pragma once

namespace game {

struct GameContent;

// Builds the level scene: the state manager, the camera, the spawner, the run controller with its
// HUD, the on-screen controls, the end panels and the loading screen.
class InGameScene {
public:
    static constexpr const char* Name = "InGame";

    struct Options {
        bool debug = false; // adds the debug panel with the cheats
    };

    static void Build(const GameContent& content, const Options& options);
};

} // namespace game
