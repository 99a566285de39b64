#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the game-analytics service when created.
class NimboAnalytics : public engine::Component {
public:
    void Awake() override;
};

} // namespace game
