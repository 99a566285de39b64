#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NimboPauseMenu;

// A player who switches to another window comes back to a paused run: losing the focus opens the
// pause menu, unless the run is already stopped (the menu, a revive or the end of the run).
class PauseOnFocusLoss : public engine::Component {
public:
    engine::Ref<NimboPauseMenu> menu;

    void OnApplicationPause(bool paused) override;
};

} // namespace game
