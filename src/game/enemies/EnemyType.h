#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// What an enemy is to the level: one of the crowd, a mini-boss or the level's end boss.
enum class EnemyType : std::int32_t { normal = 0, miniBoss = 1, endBoss = 2 };

inline constexpr std::array<std::string_view, 3> kEnemyTypeNames = {"normal", "miniBoss", "endBoss"};

inline bool IsBoss(EnemyType type) {
    return type != EnemyType::normal;
}

} // namespace game
