#pragma once

#include "engine/core/Component.h"

namespace game {

// One square of ground, 100 units a side. Templates that must keep their own turn (a road that
// has to meet its neighbours) forbid the random quarter turns.
class LevelTile : public engine::Component {
public:
    bool AllowRandomRotation = true;

    bool Visited() const { return visited; }
    void SetTileVisited() { visited = true; }

private:
    bool visited = false;
};

} // namespace game
