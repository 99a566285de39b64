#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class NimboVehicleControllerArcade;

// A skid trail under one side of the car; it draws while the car skids.
class SkidMark : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<NimboVehicleControllerArcade> controller;

    void SetTrailEmission(bool emitting);

    void Awake() override;
    void Start() override;

private:
    void OnSkidChanged(bool skidding);
};

} // namespace game
