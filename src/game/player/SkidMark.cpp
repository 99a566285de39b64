/*
 * Switches a trail's emission with the car's skid event, falling back to lookups for references
 * that were not authored.
 */
#include "game/player/SkidMark.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/NimboVehicleControllerArcade.h"

namespace game {

void SkidMark::Awake() {
    if (!trail) trail = GetComponent<engine::TrailRenderer>();
    if (!controller) controller = gameObject()->GetComponentInParent<NimboVehicleControllerArcade>();
}

void SkidMark::Start() {
    if (NimboVehicleControllerArcade* driving = controller.Get()) {
        driving->OnSkidChanged.Add(this, &SkidMark::OnSkidChanged);
        // Subscribing brings nothing until the next event, so the present state is applied here.
        SetTrailEmission(driving->Skid());
    }
}

void SkidMark::SetTrailEmission(bool emitting) {
    if (trail) trail->emitting = emitting;
}

void SkidMark::OnSkidChanged(bool skidding) {
    SetTrailEmission(skidding);
}

} // namespace game
