#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Text;
}

namespace game {

// The frame-rate read-out in a corner, refreshed a few times a second while shown. Lives for the
// whole app; a later one removes its whole object.
class NimboFPS : public engine::Component, public engine::Singleton<NimboFPS> {
public:
    // Authored
    engine::Ref<engine::Text> fpsDisplay;
    float updateInterval = 0.2f;

    // Whether the label's object is active.
    bool Show() const;
    void SetShow(bool show);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float timer = 0.0f;
};

} // namespace game
