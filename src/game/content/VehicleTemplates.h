#pragma once

#include "engine/core/Template.h"

namespace game {

class Vehicle;
class VehicleContainer;
struct VehicleModel;
struct VehicleModels;

// The car the level creates for each vehicle of the catalogue, named by its `Model`: a
// kinematic body on the "Player" layer carrying the player and its driving, the visible model as
// the first child (body, wheels, weapon mounts), skid marks with their smoke, and the exhaust.
// Records must outlive the templates.
void AddVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                         const VehicleModels& models);
// The cars of the garage stand, named by each vehicle's GarageModel and GarageLockedModel.
void AddGarageVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                               const VehicleModels& models);
void BuildVehicle(engine::GameObject& root, const Vehicle& vehicle, const VehicleModel& model);

} // namespace game
