#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "game/content/Catalogue.h"
#include "game/content/ContentError.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class NimboVehicleControllerArcade;
class VehicleContainer;

// The look and handling of one car template: its shapes, mounts, trails and driving tuning.
// Positions are in the car's own space, nose along +y, in world units.
struct VehicleModel {
    struct Wheels {
        float front = 1.4f; // axle positions along the car
        float rear = -1.4f;
        float track = 1.0f; // half the distance between the left and right wheels
        engine::Vector2 size{0.45f, 0.9f};
        float radius = 0.45f;
        engine::Color color;
    };
    struct Skid {
        float width = 0.4f;
        float time = 1.5f; // seconds a mark stays
        engine::Color color;
        engine::Color smoke;
    };

    engine::Vector2 bodySize{2.2f, 4.5f};
    engine::Color bodyColor;
    engine::Vector2 cabinSize{1.7f, 1.9f};
    float cabinOffset = 0.0f;
    engine::Color cabinColor;
    engine::Color trimColor;
    Wheels wheels;
    engine::Vector2 pivot;
    // Weapon mounts, one per slot of the car's layout, in slot order.
    std::vector<engine::Vector2> slots;
    engine::Vector2 exhaust;
    float exhaustRate = 20.0f;
    Skid skid;
    // Driving tuning that differs from the controller's own defaults.
    std::vector<std::pair<float NimboVehicleControllerArcade::*, float>> tuning;
    const engine::AnimationCurve* accelerationCurve = nullptr;
    const engine::AnimationCurve* steeringCurve = nullptr;
    const engine::AnimationCurve* driftingCurve = nullptr;
};

// Every car look, by template name, with the curves they share.
struct VehicleModels {
    static constexpr const char* kFile = "vehicle_models.json";

    Catalogue<engine::AnimationCurve> curves;
    Catalogue<VehicleModel> models;
};

struct VehicleModelsLoadResult {
    std::unique_ptr<VehicleModels> models; // null when refused
    std::optional<ContentError> error;
};

// Reads and checks the car looks against the vehicle catalogue: every car needs a look with one
// mount per slot of its layout.
VehicleModelsLoadResult LoadVehicleModels(const std::string& json, const VehicleContainer& vehicles);
VehicleModelsLoadResult LoadVehicleModelsFile(const std::filesystem::path& dataFolder,
                                              const VehicleContainer& vehicles);

} // namespace game
