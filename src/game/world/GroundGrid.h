#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace game {

// Plain ground lines under the car, moved in whole cells so they look endless. Stands in for the
// tiled ground until the level generator lays real tiles.
class GroundGrid : public engine::Component {
public:
    float cellSize = 10.0f;
    float extent = 120.0f; // half the width of the drawn patch
    engine::Color lineColor{0.22f, 0.24f, 0.26f, 1.0f};
    engine::Color groundColor{0.13f, 0.14f, 0.15f, 1.0f};

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game
