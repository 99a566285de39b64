/*
 * Builds map objectives in code from an ObjectiveLook. ObjectiveTemplate wraps BuildObjective in a
 * template whose function adds the objective component to the root, then hangs the discs, rim,
 * text and particle emitters below it as children and gives the component pointers to the parts it
 * drives. The icon is a separate template that the objective receives along with a place to spawn
 * it. Both functions hold the look by reference and read it whenever an object is made, so the
 * look must outlive the templates.
 */
#include "game/content/ObjectiveTemplates.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/WorldText.h"
#include "game/content/ObjectiveLoader.h"
#include "game/core/GameAudio.h"
#include "game/core/GameLayers.h"
#include "game/effects/Rotator.h"
#include "game/pickups/HealObjective.h"
#include "game/pickups/MoneyObjective.h"

#include <cmath>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Over the ground tiles, under the car, zombies and pickups.
constexpr int kBaseOrder = -19;
// From the bottom up: the base at -19, the instant circle and the rim dashes both at -18, the
// progress ring at -17. The icon at 3 and the details on it at 4 lie far above them.
constexpr int kRingOrder = -17;
constexpr int kIconOrder = 3;
constexpr int kRimDashes = 16;

// The parent's world creates the child already attached, so the position given is relative to the
// parent and moves with it.
GameObject* Child(GameObject& parent, const char* name, Vector3 at = {}) {
    GameObject* child = parent.world().CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    return child;
}

// The full discs pass a thickness of 0, the rings a width above 0.
engine::CircleRenderer* Circle(GameObject& object, float radius, float thickness, Color color, int order) {
    auto* circle = object.AddComponent<engine::CircleRenderer>();
    circle->radius = radius;
    circle->thickness = thickness;
    circle->color = color;
    circle->sortingOrder = order;
    return circle;
}

// Dashes round the rim, so the turn of the rotator shows.
void Rim(GameObject& rotator, const ObjectiveLook& look) {
    const float r = look.radius;
    for (int i = 0; i < kRimDashes; ++i) {
        // Spreads the dashes evenly over a full turn of 2 pi. Dash 4 of 16 sits at a quarter turn,
        // where out points along (0, 1) and along, at right angles to it, along (-1, 0).
        const float a = 6.2831853f * static_cast<float>(i) / kRimDashes;
        const Vector2 along{-std::sin(a), std::cos(a)};
        const Vector2 out{std::cos(a), std::sin(a)};
        auto* dash = rotator.AddComponent<engine::PolygonRenderer>();
        // For a radius of 20 a dash is 3.6 long and reaches from 18 to 20.4 from the centre. The
        // dashes start about 7.9 apart on the rim, so more than half of it stays open and the
        // turning can be seen.
        const float half = r * 0.09f;
        const Vector2 inner = out * (r * 0.9f);
        const Vector2 outer = out * (r * 1.02f);
        // The corners go round the quad, inner edge first and then back along the outer one;
        // swapping two of them would make the outline cross itself.
        dash->SetPoints(
            {inner - along * half, inner + along * half, outer + along * half, outer - along * half});
        dash->color = look.ringColor.WithAlpha(0.55f);
        dash->sortingOrder = kRingOrder - 1;
    }
}

// A repair cross, or a coin with its slot.
engine::Template IconTemplate(const ObjectiveLook& look) {
    return engine::Template(look.name + "Icon", [&look](GameObject& root) {
        // All icon sizes follow from s. A radius of 20 gives 4.4, so the bars of the cross measure
        // 8.8 by about 3.1.
        const float s = look.radius * 0.22f;
        if (look.type == Objective::ObjectiveType::heal) {
            for (const Vector2 size : {Vector2{s * 2.0f, s * 0.7f}, Vector2{s * 0.7f, s * 2.0f}}) {
                auto* bar = Child(root, "Bar")->AddComponent<engine::RectangleRenderer>();
                bar->size = size;
                bar->color = look.iconColor;
                bar->sortingOrder = kIconOrder;
            }
            return;
        }
        Circle(root, s, 0.0f, look.iconColor, kIconOrder);
        // Edge and slot lie one order above the coin's face, which would otherwise compete with
        // them for the same place.
        Circle(*Child(root, "Edge"), s, s * 0.18f, look.ringColor, kIconOrder + 1);
        auto* slot = Child(root, "Slot")->AddComponent<engine::RectangleRenderer>();
        slot->size = {s * 0.3f, s * 1.1f};
        slot->color = look.ringColor;
        slot->sortingOrder = kIconOrder + 1;
    });
}

// One setup for two emitters. The glow loops and emits at a steady 24; the burst does not loop and
// has a rate of 0, so its particles come from the single burst entry alone. Neither plays on
// waking, so it falls to the holder of the returned pointer to start them.
engine::ParticleSystem* Sparks(GameObject& object, Color color, bool burst) {
    auto* sparks = object.AddComponent<engine::ParticleSystem>();
    sparks->main.playOnAwake = false;
    sparks->main.looping = !burst;
    sparks->main.duration = burst ? 0.2f : 1.0f;
    sparks->main.startLifetime =
        burst ? engine::ParticleRange{0.5f, 0.9f} : engine::ParticleRange{0.8f, 1.4f};
    sparks->main.startSpeed = burst ? engine::ParticleRange{12.0f, 26.0f} : engine::ParticleRange{1.0f, 3.0f};
    sparks->main.startSize = burst ? engine::ParticleRange{0.6f, 1.2f} : engine::ParticleRange{0.4f, 0.8f};
    sparks->main.startColor = color;
    sparks->main.simulationSpace = engine::ParticleSimulationSpace::World;
    sparks->emission.rateOverTime = burst ? 0.0f : 24.0f;
    if (burst) sparks->emission.bursts.push_back({0.0f, 50, 70});
    sparks->shape.angle = burst ? 85.0f : 10.0f;
    sparks->shape.radius = burst ? 1.0f : 8.0f;
    sparks->colorOverLifetime.enabled = true;
    return sparks;
}

// The amount is set here because it belongs to the derived class; what comes back is the base
// pointer, through which BuildObjective fills the fields both kinds share.
Objective* AddObjective(GameObject& root, const ObjectiveLook& look) {
    if (look.type == Objective::ObjectiveType::money) {
        auto* money = root.AddComponent<MoneyObjective>();
        money->moneyAmount = look.moneyAmount;
        return money;
    }
    auto* heal = root.AddComponent<HealObjective>();
    heal->healAmount = look.healAmount;
    return heal;
}

void BuildObjective(GameObject& root, const ObjectiveLook& look, const engine::Template& icon) {
    Objective* objective = AddObjective(root, look);
    // Heard to its end although the circle is gone once it pays.
    const engine::AudioClip paid{look.type == Objective::ObjectiveType::money
                                     ? GameAudio::kMoneyPickupSound
                                     : GameAudio::kHealthPickupSound};
    // The listener takes the clip by value and plays it through the audio system of the world
    // current at that moment, so it needs nothing from this objective.
    objective->Activated.Add(
        [paid] { engine::World::Current().System<engine::AudioSystem>().PlayOneShot(paid); });
    // A mask has one bit per layer, so the layer number is shifted into place: a layer 3 would
    // give 8.
    objective->layerMask = 1 << GameLayers::Player;
    objective->radius = look.radius;
    objective->activationTime = look.activationTime;
    objective->probability = look.probability;
    Circle(*Child(root, "Base"), look.radius, 0.0f, look.baseColor, kBaseOrder);
    GameObject* spinner = Child(root, "Rotator");
    Rim(*spinner, look);
    objective->rotator = spinner->AddComponent<Rotator>();
    // Unit wide: the objective scales both to its circle.
    objective->activationInstantCircle =
        Circle(*Child(root, "InstantCircle"), 0.5f, 0.0f, look.highlightColor, kBaseOrder + 1);
    // Starts hidden, while the progress ring stays enabled.
    objective->activationInstantCircle->SetEnabled(false);
    objective->activationProgressCircle =
        Circle(*Child(root, "ProgressCircle"), 0.5f, 0.06f, look.ringColor, kRingOrder);
    // Toward the viewer, over the zombies' heads.
    objective->iconObjectSpawnPosition =
        &Child(root, "Icon", {0.0f, look.radius * 0.12f, -0.5f})->transform();
    // Handed over as a template: no icon exists under the root yet, only the transform that marks
    // its place.
    objective->iconObjectPrefab = icon;
    auto* text =
        Child(root, "ProgressText", {0.0f, -look.radius * 0.3f, -0.5f})->AddComponent<engine::WorldText>();
    text->height = look.radius * 0.28f;
    text->color = look.ringColor.WithAlpha(1.0f);
    objective->progressText = text;
    // Emitters face the viewer, so sparks rise off the ground.
    const engine::Quaternion up = engine::Quaternion::Euler(180.0f, 0.0f, 0.0f);
    GameObject* glow = Child(root, "Glow");
    glow->transform().SetLocalRotation(up);
    objective->glowParticleSystem = Sparks(*glow, look.glowColor, false);
    GameObject* burst = Child(root, "ActivationVfx");
    burst->transform().SetLocalRotation(up);
    objective->activationVfx = Sparks(*burst, look.glowColor, true);
}

} // namespace

// The icon template is made once and copied into the function, while look is only referenced.
// Callers must keep the look at a fixed address for as long as the template can still build
// objects.
engine::Template ObjectiveTemplate(const ObjectiveLook& look) {
    const engine::Template icon = IconTemplate(look);
    return engine::Template(look.name, [&look, icon](GameObject& root) { BuildObjective(root, look, icon); });
}

} // namespace game
