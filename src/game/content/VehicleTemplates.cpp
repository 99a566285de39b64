/*
 * Builds cars from child objects and components, using a catalogue entry, its model and its
 * sounds, and registers templates that do so on demand. A driving car gets physics, a player, a
 * controller, trails, smoke and audio; a garage car, normal or darkened, gets only its visible
 * parts. Both share the shell and wheel builders. The templates refer to the catalogue's vehicles,
 * and most of them to the loaded models, so these must stay in place and outlive the registered
 * templates.
 */
#include "game/content/VehicleTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/VehicleModels.h"
#include "game/core/GameAudio.h"
#include "game/core/GameLayers.h"
#include "game/core/VehicleContainer.h"
#include "game/player/NimboVehicleControllerArcade.h"
#include "game/player/NimboVehicleWheelControllerArcade.h"
#include "game/player/Player.h"
#include "game/player/SkidMark.h"
#include "game/weapons/WeaponSlot.h"

namespace game {

namespace {

// The model floats a little above the ground so it covers its own skid marks.
constexpr float kModelLift = -0.3f;
// Within the shell, parts lie a little nearer the camera than the paint under them (the shell's
// own z points away from the camera), so they stay on top when the body pitches and rolls.
constexpr float kPartLift = -0.25f;
constexpr engine::Color kHeadlight{1.0f, 0.95f, 0.7f};
constexpr engine::Color kLightsOff{0.2f, 0.19f, 0.16f};

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The position is in the parent's space, so lifts and turns add up down the tree.
GameObject* Child(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = parent.world().CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(position);
    return child;
}

// The orders used on a car rise from tyre 1 through paint 2, cabin and bumpers 3 and headlights 4
// to garage mounts 5. A new part has to fit into that sequence.
engine::RectangleRenderer* Rectangle(GameObject& object, Vector2 size, engine::Color color, int order) {
    auto* shape = object.AddComponent<engine::RectangleRenderer>();
    shape->size = size;
    shape->color = color;
    shape->sortingOrder = order;
    return shape;
}

// The painted shell. Drawn on a child turned back flat, since the body itself lies rotated like
// every 3D model of the game.
void BuildShell(GameObject& body, const VehicleModel& model, engine::Color lights = kHeadlight) {
    GameObject* shell = Child(body, "Shell");
    shell->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Rectangle(*shell, model.bodySize, model.bodyColor, 2);
    const float halfLength = model.bodySize.y * 0.5f;
    Rectangle(*Child(*shell, "Cabin", {0.0f, model.cabinOffset, kPartLift}), model.cabinSize,
              model.cabinColor, 3);
    // With the default body of 2.2 by 4.5 the bumper is 1.98 wide and its centre lies at 2.25 -
    // 0.1 = 2.15. Being 0.3 long, it reaches 2.3 and so sticks out 0.05 beyond the nose.
    Vector2 bumper{model.bodySize.x * 0.9f, 0.3f};
    Rectangle(*Child(*shell, "FrontBumper", {0.0f, halfLength - 0.1f, kPartLift}), bumper, model.trimColor,
              3);
    Rectangle(*Child(*shell, "RearBumper", {0.0f, -halfLength + 0.1f, kPartLift}), bumper, model.trimColor,
              3);
    for (float side : {-1.0f, 1.0f}) {
        // Twice the part lift (-0.5) puts the lamps nearer the camera than the bumpers at -0.25,
        // which they overlap. On the default body they sit at x -0.704 and 0.704, y 2.1.
        GameObject* lamp = Child(*shell, "Headlight",
                                 {side * model.bodySize.x * 0.32f, halfLength - 0.15f, 2.0f * kPartLift});
        auto* light = lamp->AddComponent<engine::CircleRenderer>();
        light->radius = 0.18f;
        light->color = lights;
        light->sortingOrder = 4;
    }
}

// One wheel: the pivot steers, its first child rolls, and the tyre beside it is what shows (a
// flat tyre turning about its axle would fold out of sight from above).
void BuildWheel(GameObject& parent, const VehicleModel& model, const char* name, Vector2 at, bool steers) {
    GameObject* pivot = Child(parent, name, {at.x, at.y});
    // Only a steering wheel gets a controller, so the others stay as they are placed.
    if (steers) pivot->AddComponent<NimboVehicleWheelControllerArcade>()->wheelRadius = model.wheels.radius;
    // Made before the tyre so that it is the pivot's first child; in the other order the visible
    // tyre would be the one that rolls.
    Child(*pivot, "Roll");
    // Tucked just under the body, so only the tread outside it shows.
    Rectangle(*Child(*pivot, "Tyre", {0.0f, 0.0f, 0.1f}), model.wheels.size, model.wheels.color, 1);
}

// Only the front pair steers. With the default track of 1.0 and front axle at 1.4, the front left
// wheel stands at (-1, 1.4).
void BuildWheels(GameObject& visible, const VehicleModel& model) {
    const VehicleModel::Wheels& w = model.wheels;
    BuildWheel(visible, model, "WheelFrontLeft", {-w.track, w.front}, true);
    BuildWheel(visible, model, "WheelFrontRight", {w.track, w.front}, true);
    BuildWheel(visible, model, "WheelRearLeft", {-w.track, w.rear}, false);
    BuildWheel(visible, model, "WheelRearRight", {w.track, w.rear}, false);
}

// The speed and size given are upper ends: speed 3 gives puffs of 1.5 to 3, and size 0.6 gives
// 0.36 to 0.6. The system is returned so that callers can change these settings for their own use.
engine::ParticleSystem* Smoke(GameObject& object, engine::Color color, float rate, float speed, float size) {
    auto* smoke = object.AddComponent<engine::ParticleSystem>();
    smoke->main.startLifetime = {0.5f, 0.9f};
    smoke->main.startSpeed = {speed * 0.5f, speed};
    smoke->main.startSize = {size * 0.6f, size};
    smoke->main.startColor = color;
    // Puffs stay where they were let out instead of being dragged along with the moving car.
    smoke->main.simulationSpace = engine::ParticleSimulationSpace::World;
    smoke->emission.rateOverTime = rate;
    smoke->shape.angle = 20.0f;
    smoke->shape.radius = 0.15f;
    smoke->colorOverLifetime.enabled = true;
    return smoke;
}

// A single puff for an event, made from the smoke settings. It doesn't loop or play on its own, so
// it shows only when something plays it.
engine::ParticleSystem* Burst(GameObject& parent, const char* name, engine::Color color) {
    GameObject* object = Child(parent, name);
    object->transform().SetLocalRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
    auto* burst = Smoke(*object, color, 0.0f, 6.0f, 0.5f);
    burst->main.looping = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 1.0f;
    burst->shape.angle = 80.0f;
    // The steady rate is 0, so this burst is the only source of particles.
    burst->emission.bursts.push_back({0.0f, 30, 40});
    return burst;
}

// Places one rear tyre's mark, with side -1 for left and 1 for right. The mark is returned and its
// smoke handed back through the reference parameter.
SkidMark* BuildSkidMark(GameObject& visible, const VehicleModel& model, const char* name, float side,
                        engine::ParticleSystem*& smoke) {
    // The parent is lifted by -0.3, so +0.3 here brings the trail back down to the root's height,
    // below the car.
    GameObject* object = Child(visible, name, {side * model.wheels.track, model.wheels.rear, -kModelLift});
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->time = model.skid.time;
    trail->startWidth = model.skid.width;
    trail->endWidth = model.skid.width;
    trail->color = model.skid.color;
    // A new car leaves no mark until something switches the trail on.
    trail->emitting = false;
    auto* mark = object->AddComponent<SkidMark>();
    mark->trail = trail;
    // The smoke has a child of its own so that its half turn doesn't turn the trail as well.
    GameObject* puff = Child(*object, "SkidSmoke");
    puff->transform().SetLocalRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
    smoke = Smoke(*puff, model.skid.smoke, 30.0f, 2.0f, 0.8f);
    smoke->main.playOnAwake = false;
    return mark;
}

// Overrides the controller's defaults with the values the model lists and leaves the other fields
// alone. The curve pointers are dereferenced unchecked, so the model must be one the loader
// accepted.
void Tune(NimboVehicleControllerArcade& driving, const VehicleModel& model) {
    for (const auto& [field, value] : model.tuning)
        driving.*field = value;
    driving.accelerationCurve = *model.accelerationCurve;
    driving.steeringCurve = *model.steeringCurve;
    driving.driftingCurve = *model.driftingCurve;
}

void PlaceOnPlayerLayer(GameObject& root) {
    root.SetTag(GameTags::Player);
    const int layer = engine::LayerMask::NameToLayer(GameLayers::PlayerName);
    // A missing layer costs only a warning: the car keeps the tag and the layer it already had.
    if (layer < 0)
        engine::Log::Warning("VehicleTemplates: No physics layer named Player!");
    else
        root.SetLayer(layer);
}

// A sound of the car on a source of its own; none without a clip. Loops play from the start.
engine::AudioSource* Sound(GameObject& root, const engine::AudioClip& clip, bool loop) {
    // Callers must allow for null; BuildVehicle tests for it before muting the skid sound.
    if (clip.empty()) return nullptr;
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetPlayOnAwake(loop);
    source->SetSpatialBlend(1.0f);
    return source;
}

// The locked car on the garage stand: its shape in near-black, so only the outline tells it.
VehicleModel Darkened(VehicleModel model) {
    const auto dark = [](engine::Color& c) { c = engine::Color{c.r * 0.15f, c.g * 0.15f, c.b * 0.17f, c.a}; };
    for (engine::Color* c : {&model.bodyColor, &model.cabinColor, &model.trimColor, &model.wheels.color})
        dark(*c);
    return model;
}

// Body, wheels and mounts as the stand shows them: nothing drives, steers or collides.
void BuildGarageVehicle(GameObject& root, const Vehicle& vehicle, const VehicleModel& model,
                        engine::Color lights) {
    GameObject* visible = Child(root, "Model");
    GameObject* tilted = Child(*visible, "Body");
    tilted->transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // The lamp colour isn't part of the model, so darkening can't reach it and it is passed in
    // separately.
    BuildShell(*tilted, model, lights);
    const VehicleModel::Wheels& w = model.wheels;
    // The front wheels are built as non-steering too, which leaves out their wheel controllers.
    BuildWheel(*visible, model, "WheelFrontLeft", {-w.track, w.front}, false);
    BuildWheel(*visible, model, "WheelFrontRight", {w.track, w.front}, false);
    BuildWheel(*visible, model, "WheelRearLeft", {-w.track, w.rear}, false);
    BuildWheel(*visible, model, "WheelRearRight", {w.track, w.rear}, false);
    // Stops at the shorter of the two lists. Each mount is only a disc in the trim colour, so it
    // darkens along with a locked car.
    for (std::size_t i = 0; i < vehicle.SlotLayout.size() && i < model.slots.size(); ++i) {
        auto* mount = Child(*visible, "WeaponSlot", {model.slots[i].x, model.slots[i].y, 2.0f * kPartLift})
                          ->AddComponent<engine::CircleRenderer>();
        mount->radius = 0.3f;
        mount->color = model.trimColor;
        mount->sortingOrder = 5;
    }
}

} // namespace

VehicleSounds VehicleSounds::From(const engine::SoundBank& sounds) {
    // The values fill the struct by position, so their order must follow its fields: engine, skid,
    // level up, heal.
    return {sounds.Clip(GameAudio::kEngineSound), sounds.Clip(GameAudio::kSkidSound),
            sounds.Clip(GameAudio::kLevelUpSound), sounds.Clip(GameAudio::kHealSound)};
}

// The root carries physics, player, controller and sounds, while the looks hang on a lifted child.
// The model needs at least as many slot positions as the vehicle's layout has slots.
void BuildVehicle(GameObject& root, const Vehicle& vehicle, const VehicleModel& model,
                  const VehicleSounds& sounds) {
    PlaceOnPlayerLayer(root);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is moved by code rather than by forces or gravity.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(model.bodySize);
    auto* player = root.AddComponent<Player>();
    auto* driving = root.AddComponent<NimboVehicleControllerArcade>();
    Tune(*driving, model);

    GameObject* visible = Child(root, "Model", {0.0f, 0.0f, kModelLift});
    GameObject* tilted = Child(*visible, "Body");
    tilted->transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    BuildShell(*tilted, model);
    BuildWheels(*visible, model);
    for (std::size_t i = 0; i < vehicle.SlotLayout.size(); ++i) {
        // Not range-checked here: the loader has already refused models whose slot count differs
        // from the layout.
        Vector2 at = model.slots[i];
        GameObject* mount = Child(*visible, "WeaponSlot", {at.x, at.y});
        // Turned like the weapons it carries, so a gun that takes the mount's aim points along the nose.
        mount->transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        auto* slot = mount->AddComponent<WeaponSlot>();
        slot->slotType = vehicle.SlotLayout[i];
        // Added in layout order, so for a fresh player index i is the same slot here, in the
        // layout and in the model.
        player->WeaponSlots.emplace_back(slot);
    }

    engine::ParticleSystem* smokeLeft = nullptr;
    engine::ParticleSystem* smokeRight = nullptr;
    // These calls write the two smoke pointers, so they must come before the pointers are handed
    // to the controller.
    driving->skidMarkLeft = BuildSkidMark(*visible, model, "SkidMarkLeft", -1.0f, smokeLeft);
    driving->skidMarkRight = BuildSkidMark(*visible, model, "SkidMarkRight", 1.0f, smokeRight);
    driving->SkidSmokeLeft = smokeLeft;
    driving->SkidSmokeRight = smokeRight;
    driving->model = visible;
    driving->body = tilted;
    // The pivot hangs on the root rather than on the model child, so turning or tilting the model
    // doesn't move it.
    driving->pivot = Child(root, "Pivot", {model.pivot.x, model.pivot.y});

    // The exhaust is a child of the root as well, so it needs the model's lift applied again to
    // lie at the same height.
    GameObject* exhaust = Child(root, "Exhaust", {model.exhaust.x, model.exhaust.y, kModelLift});
    exhaust->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    driving->ExhaustSmoke =
        Smoke(*exhaust, engine::Color{0.35f, 0.35f, 0.38f, 0.6f}, model.exhaustRate, 3.0f, 0.6f);
    player->levelUpVfx = Burst(root, "LevelUpVfx", engine::Color{1.0f, 0.85f, 0.2f});
    player->healUpVfx = Burst(root, "HealVfx", engine::Color{0.3f, 1.0f, 0.45f});
    driving->engineSound = Sound(root, sounds.engine, true);
    driving->skidSound = Sound(root, sounds.skid, true);
    // Loops start with the car, so the skid sound would be heard at once if it weren't muted. It
    // runs silently until something unmutes it.
    if (driving->skidSound) driving->skidSound->SetMute(true);
    player->levelUpSfx = Sound(root, sounds.levelUp, false);
    player->healUpSfx = Sound(root, sounds.healUp, false);
}

// Registers a driving template for each car, under its model name. Nothing is built yet: the
// closure keeps its own copy of the sounds but only refers to the vehicle and the model.
void AddVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                         const VehicleModels& models, const VehicleSounds& sounds) {
    for (const Vehicle& vehicle : vehicles.Vehicles) {
        const VehicleModel* model = models.models.Find(vehicle.Model);
        if (!model) continue; // refused when the looks were loaded
        registry.Add(engine::Template(vehicle.Model, [&vehicle, model, sounds](GameObject& root) {
            BuildVehicle(root, vehicle, *model, sounds);
        }));
    }
}

// Registers two stand templates per car, normal and locked, under the names the vehicle gives.
void AddGarageVehicleTemplates(engine::TemplateRegistry& registry, const VehicleContainer& vehicles,
                               const VehicleModels& models) {
    for (const Vehicle& vehicle : vehicles.Vehicles) {
        const VehicleModel* model = models.models.Find(vehicle.Model);
        if (!model) continue;
        registry.Add(engine::Template(vehicle.GarageModel(), [&vehicle, model](GameObject& root) {
            BuildGarageVehicle(root, vehicle, *model, kHeadlight);
        }));
        // The darkened model exists nowhere else, so the closure holds it by value. It is made
        // once here instead of at each build.
        registry.Add(engine::Template(vehicle.GarageLockedModel(),
                                      [&vehicle, dark = Darkened(*model)](GameObject& root) {
                                          BuildGarageVehicle(root, vehicle, dark, kLightsOff);
                                      }));
    }
}

} // namespace game
