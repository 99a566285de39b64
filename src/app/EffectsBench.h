#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// A bench for the effect tools that take no part in play: a ring of cubes around a turning
// sweeper. Holding the mouse over a cube pops damage-received numbers where the pointer meets it;
// the sweeper's box reach paints the cubes it covers red and the rest grey. Read-outs for scripts:
//   EffectsBench/Panel/Numbers   "Numbers on screen: N"
//   EffectsBench/Panel/Covered   "In the box: Cube 2" (or "none")
class EffectsBench {
public:
    static constexpr const char* sceneName = "EffectsBench";
    static constexpr int cubeCount = 5;

    static void Register(engine::SceneManager& scenes);
    static void Build();
};

} // namespace app
