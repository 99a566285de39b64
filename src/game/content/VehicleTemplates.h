#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace engine {
class SoundBank;
}

namespace game {

class Vehicle;
class VehicleContainer;
struct VehicleModel;
struct VehicleModels;

// What a car sounds like: its engine (pitched by speed), its tyres skidding and its level-up.
struct VehicleSounds {
    engine::AudioClip engine;
    engine::AudioClip skid;
    engine::AudioClip levelUp;
    engine::AudioClip healUp;

    static VehicleSounds From(const engine::SoundBank& sounds);
};

// The car the level creates for each vehicle of the catalogue, named by its `Model`: a
// kinematic body on the "Player" layer carrying the player and its driving, the visible model as
// the first child (body, wheels, weapon mounts), skid marks with their smoke, the exhaust and
// its sounds (none: a silent car). Records must outlive the templates.
void AddVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                         const VehicleModels& models, const VehicleSounds& sounds);
// The cars of the garage stand, named by each vehicle's GarageModel and GarageLockedModel.
void AddGarageVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                               const VehicleModels& models);
void BuildVehicle(engine::GameObject& root, const Vehicle& vehicle, const VehicleModel& model,
                  const VehicleSounds& sounds = {});

} // namespace game
