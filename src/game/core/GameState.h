#pragma once

#include <cstdint>

namespace game {

// The world moves only in Gameplay.
enum class GameState : std::int32_t { Gameplay = 0, Paused = 1, GameplayMenu = 2 };

} // namespace game
