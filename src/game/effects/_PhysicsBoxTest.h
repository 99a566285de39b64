#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

#include <optional>
#include <vector>

namespace game {

// A bench tool for box-shaped reaches, no part of play: a forwardSize by sideSize box reaching
// ahead of its object. Each frame it logs the object's rotation and paints every cube of Cubes
// with insideMaterial while the box overlaps it, else with outsideMaterial.
class _PhysicsBoxTest : public engine::Component {
public:
    static constexpr float defaultSize = 10.0f;

    float forwardSize = defaultSize;
    float sideSize = defaultSize;
    // Degrees about the view axis; unset, the box turns with its object.
    std::optional<float> manualAngle;
    std::vector<engine::Ref<engine::GameObject>> Cubes;
    engine::Material insideMaterial{engine::Color{0.9f, 0.2f, 0.15f, 1.0f}};
    engine::Material outsideMaterial{engine::Color{0.6f, 0.6f, 0.6f, 1.0f}};

    // Half of forwardSize ahead of the object along its forward axis, on the ground.
    engine::Vector2 BoxCentre() const;
    // The box's turn in degrees: the object's own turn on the ground unless manualAngle is set.
    float BoxAngle() const;

    void Update() override;
};

} // namespace game
