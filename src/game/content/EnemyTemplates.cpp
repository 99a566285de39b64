/*
 * Reads the enemies file and registers templates for the enemies, their blood splats, the boss
 * warnings and the enemy clearer. Load hands the file to an EnemyReader, which checks it and fills
 * the content's enemies and templates; the Build functions run later, when a template's callback
 * is given a root object to furnish. Problems are reported through JsonReader, and each template
 * is added only after a check that nothing has failed, so callbacks never hold half-read data.
 * Enemy callbacks refer to models in the content, which must therefore outlive them.
 */
#include "game/content/EnemyTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/EnemyModel.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"
#include "game/content/SoundNames.h"
#include "game/core/GameAudio.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyClearer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/ZombieRenderer.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The enemy's authored values by their names in the file, with the range each keeps the game
// playable in (distances in world units, speeds per second, health and damage in points).
struct ValueField {
    // The key as it is written in an enemy's "values" object.
    const char* name;
    // A member pointer lets one table drive both the range check and the assignment in Build.
    float Enemy::*field;
    float lowest, highest;
};
// A key without a row here is refused. Where a range starts at 0.01 the value can never be 0, so
// an enemy cannot be authored with no health or no attack speed.
const ValueField kValueFields[] = {
    {"difficulty", &Enemy::difficulty, 0.0f, 1000.0f},
    {"experience", &Enemy::experience, 0.0f, 100000.0f},
    {"spawnDistance", &Enemy::spawnDistance, 1.0f, 1000.0f},
    {"respawnDistance", &Enemy::respawnDistance, 1.0f, 2000.0f},
    {"maxHealth", &Enemy::maxHealth, 0.01f, 10000000.0f},
    {"damage", &Enemy::damage, 0.0f, 100000.0f},
    {"attackSpeed", &Enemy::attackSpeed, 0.01f, 100.0f},
    {"attackRange", &Enemy::attackRange, 0.01f, 100.0f},
    {"damageRangeExtension", &Enemy::damageRangeExtension, 0.0f, 100.0f},
    {"movementSpeed", &Enemy::movementSpeed, 0.0f, 5000.0f},
    {"targetPositionPredictionModifier", &Enemy::targetPositionPredictionModifier, -100.0f, 100.0f},
    {"targetPositionPredictionDistanceModifier", &Enemy::targetPositionPredictionDistanceModifier, -100.0f,
     100.0f},
    // 1 shrugs every push off; below 0 a push throws the enemy further.
    {"knockbackResistance", &Enemy::knockbackResistance, -10.0f, 1.0f},
};

// The model lies a little above the ground, over drops and splats.
constexpr float kModelLift = -0.25f;

// A layer the controller does not have counts as not holding the state, so callers may ask about
// layer 1 of a one-layer controller.
bool HoldsState(const engine::AnimatorController& controller, const char* state, std::size_t layer = 0) {
    if (layer >= controller.layers.size()) return false;
    const auto& states = controller.layers[layer].states;
    return std::any_of(states.begin(), states.end(), [state](const auto& s) { return s.name == state; });
}

// A controller that must play the given state on its first layer.
std::shared_ptr<const engine::AnimatorController> ReadController(const JsonReader& field, const char* state) {
    // Filled by FromJson with the reason when it returns no controller.
    std::string error;
    std::optional<engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(field.Json(), error);
    if (!controller)
        field.Fail("is no animator controller: " + error);
    else if (!HoldsState(*controller, state))
        field.Fail(std::string("must hold the state ") + state);
    // Null covers both failures, each already reported above, so callers need not report again.
    if (!controller || !HoldsState(*controller, state)) return nullptr;
    // Moved into a shared constant, so all objects built from it use one controller.
    return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

// The zombies' walk on the first layer, their blows on the second, paced by "MovementSpeed".
std::shared_ptr<const engine::AnimatorController> ReadAnimator(const JsonReader& field) {
    // Already makes sure of the walk state on layer 0 and reports its absence; what is left to
    // check here is the second layer and the parameter.
    auto controller = ReadController(field, Enemy::WalkState);
    if (!controller) return nullptr;
    const engine::AnimatorParameter* speed = controller->FindParameter(Enemy::MovementSpeedParameter);
    // The parameter may be absent, so the pointer is tested before its type. A parameter of the
    // right name but another type is refused as well.
    if (HoldsState(*controller, Enemy::AttackState, 1) && speed &&
        speed->type == engine::AnimatorParameterType::Float)
        return controller;
    field.Fail(std::string("must hold the states ") + Enemy::WalkState + " on layer 0 and " +
               Enemy::AttackState + " on layer 1 and the float parameter " + Enemy::MovementSpeedParameter);
    return nullptr;
}

// Lives for a single load. It only asks the errors whether something failed; the reports
// themselves go through the JsonReader fields.
class EnemyReader {
public:
    EnemyReader(GameContent& content, const ContentErrors& errors) : content(content), errors(errors) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"animator", "clearer", "warningAnimator", "warnings", "enemies"})) return;
        // Read before the enemies, because each model takes a copy of this shared pointer.
        animator = ReadAnimator(root.Field("animator"));
        ReadClearer(root.Field("clearer"));
        ReadWarnings(root);
        const JsonReader list = root.Field("enemies");
        for (const JsonReader& entry : list.Items())
            ReadEnemy(entry);
        // An empty list is reported only when nothing else failed, since entries that were refused
        // early also leave the catalogue empty.
        if (!errors.Failed() && content.enemies.Size() == 0) list.Fail("must list at least one enemy");
    }

private:
    void ReadWarnings(const JsonReader& root) {
        const JsonReader animatorField = root.Field("warningAnimator");
        std::string error;
        auto controller = engine::AnimatorController::FromJson(animatorField.Json(), error);
        if (!controller)
            animatorField.Fail("is no animator controller: " + error);
        else if (!HoldsState(*controller, EnemySpawner::WarningState))
            animatorField.Fail(std::string("must hold the state ") + EnemySpawner::WarningState);
        // Past this point the controller is dereferenced, and it is empty if its JSON was refused.
        // An error from the animator or the clearer ends the reading here too.
        if (errors.Failed()) return;
        // One controller serves every warning; each callback holds a share of it.
        auto shared = std::make_shared<const engine::AnimatorController>(std::move(*controller));
        const JsonReader list = root.Field("warnings");
        for (const JsonReader& entry : list.Items()) {
            if (!entry.Object({"id", "text", "color", "sound"})) continue;
            const JsonReader id = entry.Field("id");
            // Templates of every kind share one set of names, so a warning may not reuse the name
            // of a pickup or another template added before it.
            if (content.templates.Has(id.Id())) id.Fail("repeats an earlier id");
            EnemyTemplates::BossWarning warning{entry.Field("text").Id(), entry.Field("color").HexColor(),
                                                ReadSound(entry.Field("sound")), shared};
            if (errors.Failed()) return;
            // The warning is captured by value because the local one is gone after this turn of
            // the loop, long before the template is used.
            content.templates.Add(engine::Template(
                id.String(), [warning](GameObject& root) { EnemyTemplates::BuildWarning(root, warning); }));
        }
        // These two are looked for by name after the whole list is read, so their place in it does
        // not matter.
        for (const char* needed : {EnemyTemplates::kMiniBossWarning, EnemyTemplates::kEndBossWarning}) {
            if (!errors.Failed() && !content.templates.Has(needed))
                list.Fail(std::string("must hold the warning ") + needed + ", which the level scene shows");
        }
    }

    void ReadClearer(const JsonReader& field) {
        if (!field.Object({"radius", "animator"})) return;
        const float radius = field.Field("radius").Number(0.1f, 1000.0f);
        const auto controller = ReadController(field.Field("animator"), EnemyClearer::ClearFlashState);
        // The controller is null whenever reading it failed, so this test also keeps a null one
        // out of the template.
        if (errors.Failed()) return;
        content.templates.Add(
            engine::Template(EnemyTemplates::kClearer, [radius, controller](GameObject& root) {
                EnemyTemplates::BuildClearer(root, radius, controller);
            }));
    }

    engine::AudioClip ReadSound(const JsonReader& field) const {
        // Relies on the sound bank being loaded; the loader links sounds first and stops if that
        // fails.
        return ReadSoundName(field, *content.sounds);
    }

    // Registers a model and two templates for one enemy. The model is added before its fields are
    // checked, but the templates only when all is well.
    void ReadEnemy(const JsonReader& entry) {
        if (!entry.Object({"id", "type", "values", "body", "look", "drop"})) return;
        const JsonReader id = entry.Field("id");
        const std::string name = id.Id();
        // The id names both a model and a template, so it has to be free in both places.
        if (content.enemies.Find(name) || content.templates.Has(name)) id.Fail("repeats an earlier id");
        // The reference stays valid as further enemies are added, which the template callbacks
        // depend on.
        EnemyModel& model = content.enemies.Add(name);
        model.type = ReadType(entry.Field("type"));
        ReadValues(entry.Field("values"), model);
        ReadBody(entry.Field("body"), model.body);
        ReadLook(entry.Field("look"), model.look);
        // Only templates registered so far can be found, so whatever an enemy drops has to be
        // loaded before it. Without the field the enemy drops nothing.
        if (const auto drop = entry.OptionalField("drop")) {
            model.drop = content.templates.Find(drop->Id());
            if (!model.drop) drop->Fail("names no template");
        }
        model.animator = animator;
        if (errors.Failed()) return;
        AddTemplates(name, model);
    }

    // The place of the name in the list is the enumerator's value. An unknown name is reported,
    // and normal stands in for it.
    static EnemyType ReadType(const JsonReader& field) {
        const std::string name = field.String();
        const auto found = std::find(kEnemyTypeNames.begin(), kEnemyTypeNames.end(), name);
        if (found != kEnemyTypeNames.end()) return static_cast<EnemyType>(found - kEnemyTypeNames.begin());
        field.Fail("names no enemy type");
        return EnemyType::normal;
    }

    // Stores only the values the file names. The closing comparison goes through Value, so a file
    // that sets just one of the two distances is measured against the enemy's default for the
    // other; equal distances, say 50 and 50, are refused as well.
    static void ReadValues(const JsonReader& values, EnemyModel& model) {
        // Iterating another kind of JSON would not give field names: an array, for one, yields its
        // indices as keys.
        if (!values.Json().is_object()) {
            values.Fail("must be an object");
            return;
        }
        // Going by the file's keys, not by the table, is what brings misspelled names to light.
        for (const auto& item : values.Json().items()) {
            const auto known = std::find_if(std::begin(kValueFields), std::end(kValueFields),
                                            [&item](const ValueField& v) { return item.key() == v.name; });
            if (known == std::end(kValueFields))
                values.Field(item.key()).Fail("is not a known field");
            else
                model.values.emplace_back(known->field,
                                          values.Field(item.key()).Number(known->lowest, known->highest));
        }
        // A respawn inside the spawn ring would place the enemy where it is moved again at once.
        if (model.Value(&Enemy::respawnDistance) <= model.Value(&Enemy::spawnDistance))
            values.Fail("needs respawnDistance above spawnDistance");
    }

    static void ReadBody(const JsonReader& field, EnemyModel::Body& body) {
        if (!field.Object({"radius", "mass", "linearDrag"})) return;
        body.radius = field.Field("radius").Number(0.05f, 20.0f);
        body.mass = field.Field("mass").Number(0.01f, 1000.0f);
        body.linearDrag = field.Field("linearDrag").Number(0.0f, 100.0f);
    }

    static void ReadLook(const JsonReader& field, EnemyModel::Look& look) {
        if (!field.Object({"skin", "clothes", "blood", "ring"})) return;
        look.skin = field.Field("skin").HexColor();
        look.clothes = field.Field("clothes").HexColor();
        look.blood = field.Field("blood").HexColor();
        // Without a ring in the file the optional stays empty, and Build passes it on that way.
        if (const auto ring = field.OptionalField("ring")) look.ring = ring->HexColor();
    }

    void AddTemplates(const std::string& name, const EnemyModel& model) {
        // An enemy "walker" gets its splat under "walker" followed by the suffix.
        const std::string splatName = name + EnemyTemplates::kSplatSuffix;
        // The splat is registered first because the enemy's own template needs it. Both callbacks
        // hold the model by reference, which works because catalogue records never move.
        content.templates.Add(engine::Template(
            splatName, [&model](GameObject& root) { EnemyTemplates::BuildSplat(root, model); }));
        // A copy, which the enemy's callback then keeps by value, so it does not depend on how the
        // content stores its templates.
        const engine::Template splat = *content.templates.Find(splatName);
        content.templates.Add(engine::Template(
            name, [&model, splat](GameObject& root) { EnemyTemplates::Build(root, model, splat); }));
    }

    GameContent& content;
    const ContentErrors& errors;
    std::shared_ptr<const engine::AnimatorController> animator;
};

GameObject* Child(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = parent.world().CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(position);
    return child;
}

void PlaceOnEnemyLayer(GameObject& root) {
    root.SetTag(GameTags::Enemy);
    const int layer = engine::LayerMask::NameToLayer(GameLayers::EnemyName);
    // A negative index means no layer has that name. The object then keeps the layer it had, with
    // a warning in the log, but still carries the enemy tag.
    if (layer < 0)
        engine::Log::Warning("EnemyTemplates: No physics layer named Enemy!");
    else
        root.SetLayer(layer);
}

} // namespace

void EnemyTemplates::Load(const JsonReader& root, GameContent& content, const ContentErrors& errors) {
    // The reader can be a temporary, as none of the template callbacks captures it.
    EnemyReader(content, errors).Read(root);
}

// Puts physics and the Enemy component on the root and the look on a child, so the lift and the
// animator apply to the child and leave the body alone.
void EnemyTemplates::Build(GameObject& root, const EnemyModel& model, const engine::Template& splat) {
    PlaceOnEnemyLayer(root);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(model.body.mass);
    body->SetLinearDrag(model.body.linearDrag);
    // Collisions may push the body but not spin it.
    body->SetFreezeRotation(true);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(model.body.radius);
    auto* enemy = root.AddComponent<Enemy>();
    enemy->Type = model.type;
    // A new Enemy already holds its defaults, so only authored values are written over them.
    for (const auto& [field, value] : model.values)
        enemy->*field = value;
    enemy->explosionVFX = splat;
    if (model.drop) enemy->drop = *model.drop;

    GameObject* visible = Child(root, "Model", {0.0f, 0.0f, kModelLift});
    if (model.animator) visible->AddComponent<engine::Animator>()->SetController(model.animator);
    auto* look = visible->AddComponent<ZombieRenderer>();
    // The same radius as the collider, so the drawn size follows the one that collides: 0.55 in
    // the body gives 0.55 in the look.
    look->radius = model.body.radius;
    look->color = model.look.skin;
    look->clothes = model.look.clothes;
    look->ring = model.look.ring;
}

// Rides on the car once it runs; its circle clears only while the flash has it on.
void EnemyTemplates::BuildClearer(GameObject& root, float radius,
                                  const std::shared_ptr<const engine::AnimatorController>& flash) {
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetIsTrigger(true);
    root.AddComponent<engine::Animator>()->SetController(flash);
    root.AddComponent<EnemyClearer>();
}

// A banner across the top of the screen, hidden until its animator plays "Warning".
void EnemyTemplates::BuildWarning(GameObject& root, const BossWarning& warning) {
    // Anchor and pivot both sit at the top centre, so the offset of -110 puts the banner's top
    // edge 110 below its parent's top. With a height of 70 it ends at 180, and its width reaches
    // 450 to each side of the centre.
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -110.0f};
    rect->sizeDelta = {900.0f, 70.0f};
    auto* text = root.AddComponent<engine::Text>();
    text->text = warning.text;
    text->color = warning.color;
    text->fontSize = 46.0f;
    text->bold = true;
    text->alignment = engine::TextAlign::Center;
    root.AddComponent<engine::Animator>()->SetController(warning.animator);
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetClip(warning.sound);
    // Creating the banner must not sound the alarm by itself; the clip waits until it is played.
    sound->SetPlayOnAwake(false);
    sound->SetOutputAudioMixerGroup(GameAudio::kWarningsGroup);
}

// A burst of blood thrown out over the ground around the body, fading as it lands.
void EnemyTemplates::BuildSplat(GameObject& root, const EnemyModel& model) {
    GameObject* emitter = Child(root, "Blood");
    emitter->transform().SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* blood = emitter->AddComponent<engine::ParticleSystem>();
    // Speed, size and spread scale with the body, so big enemies leave big splats. A radius of
    // 0.55 gives speeds from 1.1 to 3.85, sizes from 0.1375 to 0.33 and a source radius of 0.22.
    const float r = model.body.radius;
    blood->main.looping = false;
    blood->main.duration = 1.0f;
    // All drops start at time 0 and live 0.8 at the longest, so they are gone before the duration
    // of 1 is over.
    blood->main.startLifetime = {0.35f, 0.8f};
    blood->main.startSpeed = {2.0f * r, 7.0f * r};
    blood->main.startSize = {0.25f * r, 0.6f * r};
    blood->main.startColor = model.look.blood;
    // Drops already thrown stay where they are in the world even if the emitter moves.
    blood->main.simulationSpace = engine::ParticleSimulationSpace::World;
    // No steady stream: all the blood comes from the single burst of 12 to 18 drops at the start.
    blood->emission.rateOverTime = 0.0f;
    blood->emission.bursts.push_back({0.0f, 12, 18});
    blood->shape.angle = 85.0f;
    blood->shape.radius = 0.4f * r;
    blood->colorOverLifetime.enabled = true;
}

} // namespace game
