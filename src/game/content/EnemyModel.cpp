/*
 * Looks up an authored value by member pointer, falling back to the one a default-constructed
 * Enemy holds.
 */
#include "game/content/EnemyModel.h"

#include <algorithm>

namespace game {

float EnemyModel::Value(float Enemy::*field) const {
    const auto found =
        std::find_if(values.begin(), values.end(), [field](const auto& v) { return v.first == field; });
    if (found != values.end()) return found->second;
    static const Enemy defaults;
    return defaults.*field;
}

} // namespace game
