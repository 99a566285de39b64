/*
 * Registers the templates of the experience orb and the weapon chest. PickupTemplates::Load reads
 * both entries into look structs, stops if any fault is recorded, and then adds two templates
 * whose functions build the objects from those looks. The looks are shared pointers captured by
 * the functions, so they live as long as the templates need them. AddPickup gives both kinds the
 * same body, trigger and flight values before each builder adds its own visuals.
 */
#include "game/content/PickupTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "game/content/CurveReader.h"
#include "game/content/GameContent.h"
#include "game/content/InterfaceTemplates.h"
#include "game/content/JsonReader.h"
#include "game/content/SoundNames.h"
#include "game/core/GameAudio.h"
#include "game/core/GameLayers.h"
#include "game/pickups/ExpOrb.h"
#include "game/pickups/WeaponChest.h"

#include <memory>

namespace game {

namespace {

using engine::GameObject;

constexpr float kMaxSize = 20.0f;
constexpr float kMaxSpeed = 20.0f;

// How a pickup flies in and where it is collected.
struct Flight {
    // These defaults only stand until ReadFlight, which reads all five values from required
    // fields.
    float speed = 1.0f;
    float collectDistance = 1.0f;
    float triggerRadius = 0.5f;
    engine::AnimationCurve heightCurve;
    engine::AnimationCurve distanceCurve;
};

// Entry i of thresholds belongs to entry i of colors, so the two lists must keep the same length
// and order.
struct OrbLook {
    Flight flight;
    float expAmount = 0.0f;
    float size = 0.5f;
    engine::Color color;
    engine::Color glowColor;
    std::vector<float> thresholds;
    std::vector<engine::Color> colors;
    engine::AudioClip sound; // empty: a silent orb
};

// The arrow is not read from the chest's own entry but copied from the templates already in
// content.
struct ChestLook {
    Flight flight;
    int moneyReward = 1000;
    engine::Vector2 size;
    engine::Color boxColor;
    engine::Color lidColor;
    engine::Color ringColor;
    engine::Template arrow;
};

// Used for both pickups, so the key lists in ReadOrb and ReadChest must each name these five
// fields.
Flight ReadFlight(const JsonReader& entry) {
    Flight f;
    f.speed = entry.Field("speed").Number(0.01f, kMaxSpeed);
    f.collectDistance = entry.Field("collectDistance").Number(0.0f, kMaxSize);
    f.triggerRadius = entry.Field("triggerRadius").Number(0.05f, kMaxSize);
    // The lift in world units, and the share of the way flown.
    f.heightCurve = ReadCurve(entry.Field("heightCurve"), 100.0f);
    f.distanceCurve = ReadCurve(entry.Field("distanceCurve"), 1.0f);
    return f;
}

// The pickup's own object: tagged and layered so only the car and its pick-up circle meet it.
template <class T> T* AddPickup(GameObject& root, const Flight& flight) {
    // T has to be a component with the speed, collectDistance and two curve members set below. The
    // curves are copied, so changing one pickup's flight leaves the shared look alone.
    root.SetTag(GameTags::Collectable);
    root.SetLayer(GameLayers::Pickup);
    // The car's body is kinematic: a trigger meets it only on a dynamic body of its own.
    root.AddComponent<engine::Rigidbody2D>();
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(flight.triggerRadius);
    T* pickup = root.AddComponent<T>();
    pickup->speed = flight.speed;
    pickup->collectDistance = flight.collectDistance;
    pickup->heightCurve = flight.heightCurve;
    pickup->distanceCurve = flight.distanceCurve;
    return pickup;
}

GameObject* Child(GameObject& parent, const char* name) {
    return parent.world().CreateGameObject(name, &parent.transform());
}

// Runs for every orb made, with the same look each time; it only reads from the look, so orbs do
// not affect one another.
void BuildOrb(GameObject& root, const OrbLook& look) {
    auto* orb = AddPickup<ExpOrb>(root, look.flight);
    orb->expAmount = look.expAmount;
    orb->LevelThresholds = look.thresholds;
    orb->LevelMaterials = look.colors;
    // An unnamed clip means no audio source is added at all, which is what makes the orb silent.
    if (!look.sound.name.empty()) {
        // The orb plays it itself when the car reaches it (Collectable takes it on waking).
        auto* source = root.AddComponent<engine::AudioSource>();
        source->SetClip(look.sound);
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(1.0f);
    }
    // The diamond is the first child: its colour is the orb's material.
    GameObject* cube = Child(root, "Cube");
    auto* diamond = cube->AddComponent<engine::PolygonRenderer>();
    // The size is half the height: 0.5 gives a diamond 1 unit high and 0.7 wide, its corners
    // listed clockwise from the top.
    const float s = look.size;
    diamond->SetPoints({{0.0f, s}, {s * 0.7f, 0.0f}, {0.0f, -s}, {-s * 0.7f, 0.0f}});
    diamond->color = look.color;
    diamond->sortingOrder = 2;
    GameObject* glow = Child(root, "Glow");
    auto* ring = glow->AddComponent<engine::CircleRenderer>();
    // For a size of 0.5 the ring has a radius of 0.75 and so surrounds the diamond, whose farthest
    // corner is 0.5 out. It also draws one order below it.
    ring->radius = s * 1.5f;
    ring->thickness = s * 0.35f;
    ring->color = look.glowColor;
    ring->sortingOrder = 1;
    orb->Cube = cube;
    orb->Glow = glow;
}

// Drops are made lying down (turned about x); the box is turned back to face the camera.
void BuildChest(GameObject& root, const ChestLook& look, const engine::AudioClip& sound,
                const engine::AudioClip& pulled) {
    // The chest plays it itself when the car touches it and pulls it in.
    auto* magnet = root.AddComponent<engine::AudioSource>();
    magnet->SetClip(pulled);
    magnet->SetPlayOnAwake(false);
    magnet->SetSpatialBlend(1.0f);
    auto* chest = AddPickup<WeaponChest>(root, look.flight);
    // Heard to its end although the chest is gone at once.
    if (!sound.empty())
        chest->Collected.Add(
            [sound] { engine::World::Current().System<engine::AudioSystem>().PlayOneShot(sound); });
    chest->moneyReward = look.moneyReward;
    // May be a default-made template, if ReadChest found no arrow to copy.
    chest->directionArrow = look.arrow;
    GameObject* model = Child(root, "Model");
    // The turn is put on this child and not on the root, so ring, box and lid share it while the
    // root keeps the rotation it is dropped with.
    model->transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* ring = model->AddComponent<engine::CircleRenderer>();
    ring->radius = look.size.x * 0.9f;
    ring->thickness = 0.25f;
    ring->color = look.ringColor;
    auto* box = Child(*model, "Box")->AddComponent<engine::RectangleRenderer>();
    box->size = look.size;
    box->color = look.boxColor;
    box->sortingOrder = 1;
    auto* lid = Child(*model, "Lid")->AddComponent<engine::RectangleRenderer>();
    // A chest of 2 by 1 gets a lid 2.16 wide and 0.3 high. Centred at 0.4 it spans 0.25 to 0.55,
    // so it covers the top edge of the box at 0.5 and juts out a little on both sides.
    lid->size = {look.size.x * 1.08f, look.size.y * 0.3f};
    lid->transform().SetLocalPosition({0.0f, look.size.y * 0.4f, 0.0f});
    lid->color = look.lidColor;
    lid->sortingOrder = 2;
}

// The pointer returned is not null even after a fault; the look is then only partly filled, and
// Load must check errors before using it.
std::shared_ptr<OrbLook> ReadOrb(const JsonReader& entry, const GameContent& content) {
    auto look = std::make_shared<OrbLook>();
    if (!entry.Object({"speed", "collectDistance", "triggerRadius", "heightCurve", "distanceCurve",
                       "expAmount", "size", "color", "glowColor", "looks", "sound"}))
        return look;
    // The sound is optional in two ways: with the field left out, or with no sounds loaded, the
    // clip stays empty.
    if (const auto sound = entry.OptionalField("sound"); sound && content.sounds)
        look->sound = ReadSoundName(*sound, *content.sounds);
    look->flight = ReadFlight(entry);
    look->expAmount = entry.Field("expAmount").Number(0.0f, 1e6f);
    look->size = entry.Field("size").Number(0.05f, kMaxSize);
    look->color = entry.Field("color").HexColor();
    look->glowColor = entry.Field("glowColor").HexColor();
    for (const JsonReader& step : entry.Field("looks").Items()) {
        // A malformed step is skipped before either list grows, so thresholds and colors stay in
        // step.
        if (!step.Object({"threshold", "color"})) continue;
        const JsonReader threshold = step.Field("threshold");
        // Pushed first and checked after, so back() is the new threshold and size() - 2 the one
        // before it. In 100, 50, 50 the third is refused, as equal values are not allowed either.
        look->thresholds.push_back(threshold.Number(0.0f, 1e6f));
        // The first threshold reached picks the look, so they run from the largest down.
        if (look->thresholds.size() > 1 &&
            look->thresholds.back() >= look->thresholds[look->thresholds.size() - 2])
            threshold.Fail("must be below the threshold before it");
        look->colors.push_back(step.Field("color").HexColor());
    }
    return look;
}

// As with ReadOrb, a fault still gives back a look, only partly filled.
std::shared_ptr<ChestLook> ReadChest(const JsonReader& entry, const GameContent& content) {
    auto look = std::make_shared<ChestLook>();
    if (!entry.Object({"speed", "collectDistance", "triggerRadius", "heightCurve", "distanceCurve",
                       "moneyReward", "size", "boxColor", "lidColor", "ringColor"}))
        return look;
    look->flight = ReadFlight(entry);
    look->moneyReward = entry.Field("moneyReward").Int(0, 1000000);
    const std::vector<JsonReader> size = entry.Field("size").Items();
    // The length is checked before indexing, so a list with one number is reported and not read
    // past its end.
    if (size.size() == 2)
        look->size = {size[0].Number(0.1f, kMaxSize), size[1].Number(0.1f, kMaxSize)};
    else
        entry.Field("size").Fail("must hold a width and a height");
    look->boxColor = entry.Field("boxColor").HexColor();
    look->lidColor = entry.Field("lidColor").HexColor();
    look->ringColor = entry.Field("ringColor").HexColor();
    // The lookup happens once, here, so the interface templates must be in content before the
    // pickups load; an arrow added later would not reach the chest.
    if (const engine::Template* arrow = content.templates.Find(InterfaceTemplates::kDirectionArrow))
        look->arrow = *arrow;
    return look;
}

} // namespace

void PickupTemplates::Load(const JsonReader& root, GameContent& content, const ContentErrors& errors) {
    if (!root.Object({"expOrb", "weaponChest"})) return;
    const auto orb = ReadOrb(root.Field("expOrb"), content);
    const auto chest = ReadChest(root.Field("weaponChest"), content);
    // Checked only after both entries are read, so faults in the orb do not keep the chest from
    // being examined. Since errors comes from the caller, a fault recorded earlier also stops the
    // templates from being added.
    if (errors.Failed()) return;
    // Captures the shared pointer by value: the local orb ends with this call, but the look lives
    // on in the function.
    content.templates.Add(engine::Template(kExpOrb, [orb](GameObject& r) { BuildOrb(r, *orb); }));
    // Both clips are looked up once at load and copied into the function, so building a chest
    // needs no access to content.
    const engine::AudioClip open = content.sounds->Clip(GameAudio::kChestSound);
    const engine::AudioClip pulled = content.sounds->Clip(GameAudio::kMagnetPickupSound);
    content.templates.Add(engine::Template(
        kWeaponChest, [chest, open, pulled](GameObject& r) { BuildChest(r, *chest, open, pulled); }));
}

} // namespace game
