/*
 * Turns a weapon's look and record into templates, recipes that build the game objects for a
 * mounted weapon, its shots and their effects, and also builds the HUD tile and weapon table that
 * show weapons. WeaponModelTemplate first prepares the shot template, which in turn holds its
 * impact, split and blast templates; the controller then receives the finished shot as its prefab.
 * Nested templates are captured by value, while looks and records are captured by reference and
 * read again at each build. Model roots are turned, so shapes go on children turned back by
 * FlatChild, and the sorting-order constants decide what covers what.
 */
#include "game/content/WeaponTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/GameLayers.h"
#include "game/effects/ParticleEventEmitter.h"
#include "game/effects/Rotator.h"
#include "game/effects/Scaler.h"
#include "game/weapons/AreaOfEffect.h"
#include "game/weapons/BouncyBulletSniper.h"
#include "game/weapons/BulletSidegun.h"
#include "game/weapons/BulletSidegunSplit.h"
#include "game/weapons/CooldownDisplay.h"
#include "game/weapons/MountFollower.h"
#include "game/weapons/RicochetBullet.h"
#include "game/weapons/WeaponControllerDamageArea.h"
#include "game/weapons/WeaponControllerParticleBased.h"
#include "game/weapons/WeaponControllerShotgun.h"
#include "game/weapons/WeaponControllerSide.h"
#include "game/weapons/WeaponControllerSpinningBlades.h"
#include "game/weapons/WeaponStat.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Weapons and shots lie like every model of the game: turned -90 degrees about x, forward along
// the ground. Their shapes sit on a child turned back flat, whose +y is the aim.
const Quaternion kFlat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
// Toward the viewer in the weapon's own space (its +y is the world's -z): above the car's shell.
constexpr float kTurretLift = 0.35f;
// Must outlast the sparks it clears: the longest particle life passed to Burst by the two impact
// templates is 0.35, and the burst itself runs 0.05, so 0.6 leaves a margin.
constexpr float kImpactLifetime = 0.6f;
// The turret uses two neighbouring orders: 8 for the barrel and 9 for the base drawn over its
// inner end. Shots share 9 and their trails share 8, so moving one constant shifts these overlaps.
constexpr int kTurretOrder = 8;
constexpr int kShotOrder = 9;
// Areas lie on the ground, over the tiles and under the zombies.
constexpr int kAreaOrder = -15;
constexpr int kBladeTeeth = 8;

// The position is local to the parent, and the rotation is left alone, so a child of a flat object
// can be drawn in the same plane without another turn.
GameObject* Child(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = parent.world().CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(position);
    return child;
}

// Use this under an object turned like a model; under an already flat parent it would add a second
// quarter turn and stand the shapes upright.
GameObject* FlatChild(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = Child(parent, name, position);
    child->transform().SetLocalRotation(kFlat);
    return child;
}

// The shared base for one-off sprays. The given lifetime, speed and size are upper limits, with
// lower limits at 60, 50 and 60 percent of them. It starts silent, so a caller either sets
// playOnAwake or hands the system to a controller to play.
engine::ParticleSystem* Burst(GameObject& object, Color color, int count, float speed, float lifetime,
                              float size, float angle) {
    auto* burst = object.AddComponent<engine::ParticleSystem>();
    burst->main.duration = 0.05f;
    burst->main.looping = false;
    burst->main.playOnAwake = false;
    burst->main.startLifetime = {lifetime * 0.6f, lifetime};
    burst->main.startSpeed = {speed * 0.5f, speed};
    burst->main.startSize = {size * 0.6f, size};
    burst->main.startColor = color;
    // World space leaves particles where they were emitted, so a flash does not get dragged along
    // by a moving car.
    burst->main.simulationSpace = engine::ParticleSimulationSpace::World;
    burst->emission.rateOverTime = 0.0f;
    // One burst at time zero with a count between the given number and half as many again, in
    // whole numbers: 6 gives 6 to 9, and 24 gives 24 to 36. With rateOverTime at zero nothing else
    // is emitted.
    burst->emission.bursts.push_back({0.0f, count, count + count / 2});
    burst->shape.angle = angle;
    burst->shape.radius = 0.05f;
    burst->colorOverLifetime.enabled = true;
    return burst;
}

// Sparks where a shot lands; they clear themselves away.
engine::Template ImpactTemplate(const WeaponLook& look) {
    // The impact carries its own timer, so whoever spawns it need not keep a pointer to it or
    // clean it up.
    return engine::Template("Impact_" + look.name, [&look](GameObject& root) {
        Burst(root, look.impactColor, 8, 9.0f, 0.3f, 0.45f, 70.0f)->main.playOnAwake = true;
        engine::Destroy(&root, kImpactLifetime);
    });
}

// Kind is the bullet class to add, and the typed pointer lets callers set fields of that class. It
// adds no collider, because a splinter needs two and other shots need one; the caller adds them
// through Trigger. Pass flies as false for a shot that is carried by its parent and so must not
// get a rigidbody of its own.
template <class Kind> Kind* ShotBody(GameObject& root, const WeaponLook::Projectile& p, bool flies = true) {
    root.SetLayer(GameLayers::Projectile);
    if (flies) {
        auto* body = root.AddComponent<engine::Rigidbody2D>();
        body->SetMass(p.mass);
        // Keeps contacts from spinning the body, so its heading changes just when code turns it.
        body->SetFreezeRotation(true);
    }
    auto* bullet = root.AddComponent<Kind>();
    // A trail time of zero or less means no trail component at all. The trail tapers to nothing
    // and sits one order below the dot, so the shot stays visible on top of it.
    if (p.trailTime > 0.0f) {
        auto* trail = root.AddComponent<engine::TrailRenderer>();
        trail->time = p.trailTime;
        trail->startWidth = p.trailWidth;
        trail->endWidth = 0.0f;
        trail->color = p.trailColor;
        trail->sortingOrder = kShotOrder - 1;
    }
    auto* dot = FlatChild(root, "Look")->AddComponent<engine::CircleRenderer>();
    dot->radius = p.radius;
    dot->color = p.color;
    dot->sortingOrder = kShotOrder;
    return bullet;
}

// A trigger reports overlaps without pushing bodies apart. The offset is in the object's own 2D
// space and defaults to the centre.
engine::CircleCollider2D* Trigger(GameObject& root, float radius, Vector2 offset = {}) {
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetOffset(offset);
    circle->SetIsTrigger(true);
    return circle;
}

// The impact is passed in so that splinters and the shell they come from share one template
// instead of each building its own.
engine::Template SplitTemplate(const WeaponLook& look, engine::Template impact) {
    return engine::Template("Split_" + look.name, [&look, impact](GameObject& root) {
        auto* split = ShotBody<BulletSidegunSplit>(root, look.split);
        split->damageModifier = look.splitDamageModifier;
        split->impactVfx = impact;
        // Front and tail along the heading, so a splinter reads as a streak.
        split->frontCollider = Trigger(root, look.split.radius, {0.0f, look.split.radius});
        // The two circles touch at the centre: with a radius of 0.1 they sit at +0.1 and -0.1 and
        // together cover 0.4 along the heading and 0.2 across. Each is stored under its own name
        // so the splinter can tell which end was hit.
        split->tailCollider = Trigger(root, look.split.radius, {0.0f, -look.split.radius});
    });
}

// Each class here converts to Bullet, which lets ShotTemplate set the common fields once. The
// plain bullet case leaves the switch and meets the final return, which also catches a value
// outside the enum.
Bullet* AddShot(GameObject& root, const WeaponLook& look) {
    switch (look.shot) {
    case WeaponLook::Shot::bouncy:
        return ShotBody<BouncyBullet>(root, look.projectile);
    case WeaponLook::Shot::sniper:
        return ShotBody<BouncyBulletSniper>(root, look.projectile);
    case WeaponLook::Shot::ricochet:
        return ShotBody<RicochetBullet>(root, look.projectile);
    case WeaponLook::Shot::sidegun:
        return ShotBody<BulletSidegun>(root, look.projectile);
    case WeaponLook::Shot::blade:
        // Blades are carried by the muzzle, so they are built without a rigidbody.
        return ShotBody<Bullet>(root, look.projectile, false);
    case WeaponLook::Shot::bullet:
        break;
    }
    return ShotBody<Bullet>(root, look.projectile);
}

// A saw blade: a toothed disc spinning on its hub, riding on the muzzle.
void BuildBlade(Bullet& blade, const WeaponLook& look) {
    // Tells the bullet that it stays attached to a parent and is not a free projectile.
    blade.isChild = true;
    // Turned like every model, so its flat look lies on the ground.
    blade.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    GameObject* saw = FlatChild(*blade.gameObject(), "Saw");
    auto* teeth = saw->AddComponent<engine::PolygonRenderer>();
    const float r = look.projectile.radius;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < kBladeTeeth * 2; ++i) {
        // Two points per tooth, so a step is half a tooth: sixteen points at 22.5 degrees each.
        // Even points reach out to 1.25 times the radius and odd ones drop to 0.8; for a radius of
        // 0.4 that is 0.5 and 0.32. The trigger keeps the plain radius, so the tips reach past it.
        const float a = 3.14159265f * static_cast<float>(i) / kBladeTeeth;
        const float reach = i % 2 == 0 ? r * 1.25f : r * 0.8f;
        points.push_back({reach * std::cos(a), reach * std::sin(a)});
    }
    teeth->SetPoints(std::move(points));
    teeth->color = look.projectile.color;
    teeth->sortingOrder = kShotOrder;
    auto* hub = Child(*saw, "Hub")->AddComponent<engine::CircleRenderer>();
    hub->radius = r * 0.35f;
    // The trail colour doubles as the hub colour, so changing it in a blade's look changes both.
    hub->color = look.projectile.trailColor;
    hub->sortingOrder = kShotOrder + 1;
    // The turn is about z, the axis at right angles to the flat shapes, so the saw spins in its
    // own plane. It is set on the saw and not on the blade, which leaves the blade's own rotation
    // and collider alone.
    saw->AddComponent<Rotator>()->Direction = {0.0f, 0.0f, 720.0f};
}

// The zone's fill and rim, one unit in size: the area scales its look with its size.
void BuildAreaLook(GameObject& look, const WeaponLook::Area& area, float range) {
    if (area.shape == WeaponLook::Area::Shape::box) {
        // A wedge reaching forward, as wide as the box at full size.
        const float half = area.width * 0.5f / range;
        auto* wedge = look.AddComponent<engine::PolygonRenderer>();
        wedge->SetPoints({{-half * 0.3f, 0.0f}, {half * 0.3f, 0.0f}, {half, 1.0f}, {-half, 1.0f}});
        wedge->color = area.color;
        wedge->sortingOrder = kAreaOrder;
        auto* rim = look.AddComponent<engine::LineRenderer>();
        // The same corners as the wedge, listed from the near left round the far side to the near
        // right, so the short edge at the weapon is not in the list.
        rim->points = {{-half * 0.3f, 0.0f}, {-half, 1.0f}, {half, 1.0f}, {half * 0.3f, 0.0f}};
        rim->width = 0.03f;
        rim->color = area.edge;
        rim->sortingOrder = kAreaOrder + 1;
        return;
    }
    auto* fill = look.AddComponent<engine::CircleRenderer>();
    fill->radius = 1.0f;
    fill->color = area.color;
    fill->sortingOrder = kAreaOrder;
    auto* rim = Child(look, "Rim")->AddComponent<engine::CircleRenderer>();
    // Same radius as the fill, so both end at the zone's edge at every scale. The thickness is a
    // share of the zone too: at a range of 5 the rim is 0.3 wide.
    rim->radius = 1.0f;
    rim->thickness = 0.06f;
    rim->color = area.edge;
    rim->sortingOrder = kAreaOrder + 1;
}

// Sparks drifting inside the zone, in its own space so they spread with its size.
engine::ParticleSystem* AreaSparks(GameObject& look, const WeaponLook::Area& area) {
    auto* sparks = look.AddComponent<engine::ParticleSystem>();
    sparks->main.startLifetime = {0.3f, 0.6f};
    sparks->main.startSpeed = {0.2f, 0.6f};
    sparks->main.startSize = {0.04f, 0.09f};
    sparks->main.startColor = area.edge;
    sparks->emission.rateOverTime = 30.0f;
    sparks->shape.angle = 80.0f;
    sparks->shape.radius = 0.9f;
    sparks->colorOverLifetime.enabled = true;
    return sparks;
}

// The zone itself on the given object: its trigger, its area and its look, laid flat on the ground
// when the zone's object is turned like a model.
AreaOfEffect* BuildArea(GameObject& zone, const WeaponLook::Area& area, float range,
                        const engine::Template& impact, bool turnedLikeAModel) {
    zone.SetLayer(GameLayers::Projectile);
    if (area.shape == WeaponLook::Area::Shape::box) {
        auto* box = zone.AddComponent<engine::BoxCollider2D>();
        // Just the width is fixed here; the depth starts at zero, and the circle branch likewise
        // sets no radius. The reach belongs to the area's size, while range in this function
        // serves the look alone.
        box->SetSize({area.width, 0.0f});
        box->SetIsTrigger(true);
    } else {
        zone.AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    }
    auto* aoe = zone.AddComponent<AreaOfEffect>();
    aoe->damageMode = area.damageMode;
    aoe->startWithMaxSize = area.startWithMaxSize;
    aoe->hasOffset = area.hasOffset;
    aoe->impactVfx = impact;
    // The blast passes true because its root is turned like a model. The mounted zone passes false
    // because its object already comes from FlatChild, and a second turn would stand it on edge.
    GameObject* look = turnedLikeAModel ? FlatChild(zone, "Look") : Child(zone, "Look");
    BuildAreaLook(*look, area, range);
    // The sparks live on the same object as the fill, so whatever scales the look scales them as
    // well.
    aoe->mainVfx = AreaSparks(*look, area);
    return aoe;
}

// Sparks where a zone bites, or the flash of a shell's burst; they clear themselves away.
engine::Template AreaImpactTemplate(const std::string& name, engine::Color color, int count, float speed) {
    // Colour, count and speed are captured by value, so this template does not depend on the look
    // it was made from.
    return engine::Template(name, [color, count, speed](GameObject& root) {
        Burst(root, color, count, speed, 0.35f, 0.5f, 85.0f)->main.playOnAwake = true;
        engine::Destroy(&root, kImpactLifetime);
    });
}

// What a spent shell leaves: a burst that bites once and a shock ring that spreads and fades.
engine::Template BlastTemplate(const WeaponLook& look, const Weapon& record) {
    // Built once, outside the lambda, and copied into it. Call this with look.blast set, as
    // ShotTemplate does, since it is dereferenced here and at every build.
    const engine::Template flash =
        AreaImpactTemplate("BlastFlash_" + look.name, look.blast->impact, 24, 16.0f);
    return engine::Template("Blast_" + look.name, [&look, &record, flash](GameObject& root) {
        if (!look.blast->sound.empty())
            engine::World::Current().System<engine::AudioSystem>().PlayOneShot(look.blast->sound);
        // Left where the shell was spent, turned as the shell was.
        BuildArea(root, *look.blast, record.AoeRange, flash, true)->selfDestruct = true;
        GameObject* ring = FlatChild(root, "Shockwave");
        auto* wave = ring->AddComponent<engine::CircleRenderer>();
        // Starts at half the range, so doubling its scale brings the rim to the full range: for a
        // range of 4 the radius goes from 2 to 4.
        wave->radius = record.AoeRange * 0.5f;
        wave->thickness = record.AoeRange * 0.12f;
        wave->color = look.blast->edge;
        wave->sortingOrder = kAreaOrder + 2;
        // A shorter blast gets a faster ring: a lifetime of 0.5 gives 2, and 0.25 gives 4. The
        // floor of 0.05 stops a zero lifetime from dividing by zero and caps the value at 20.
        const float spread = 1.0f / std::max(record.AoeLifetime, 0.05f);
        ring->AddComponent<Scaler>()->Scale = {spread, spread, 0.0f};
    });
}

// Prepares the parts a shot may leave behind before the shot itself. A split is made for sidegun
// shots and a blast for looks that have one; otherwise an empty template takes its place, so the
// lambda can assign them without asking.
engine::Template ShotTemplate(const WeaponLook& look, const Weapon& record) {
    const engine::Template impact = ImpactTemplate(look);
    const engine::Template split =
        look.shot == WeaponLook::Shot::sidegun ? SplitTemplate(look, impact) : engine::Template();
    const engine::Template blast = look.blast ? BlastTemplate(look, record) : engine::Template();
    return engine::Template("Shot_" + look.name, [&look, impact, split, blast](GameObject& root) {
        Bullet* bullet = AddShot(root, look);
        // Added after AddShot, on the root that holds the bullet, and with the radius of the drawn
        // dot, so what the player sees is what hits.
        Trigger(root, look.projectile.radius);
        bullet->impactVfx = impact;
        bullet->aoe = blast;
        if (look.shot == WeaponLook::Shot::blade) BuildBlade(*bullet, look);
        // The casts test the class that was really built, so a class derived from BouncyBullet
        // also gets the limit, and shots of other kinds skip it.
        if (auto* bouncy = dynamic_cast<BouncyBullet*>(bullet)) bouncy->bounceLimit = look.bounceLimit;
        if (auto* shell = dynamic_cast<BulletSidegun*>(bullet)) shell->splitBulletPrefab = split;
    });
}

// Like AddShot, the base kind leaves the switch and shares the last return with values outside the
// enum. A new controller kind needs a case here and, if it fires shots, an entry in the list in
// WeaponModelTemplate.
WeaponController* AddController(GameObject& root, WeaponLook::Controller kind) {
    switch (kind) {
    case WeaponLook::Controller::shotgun:
        return root.AddComponent<WeaponControllerShotgun>();
    case WeaponLook::Controller::side:
        return root.AddComponent<WeaponControllerSide>();
    case WeaponLook::Controller::permanent:
        return root.AddComponent<WeaponControllerPermanent>();
    case WeaponLook::Controller::spinningBlades:
        return root.AddComponent<WeaponControllerSpinningBlades>();
    case WeaponLook::Controller::damageArea:
        return root.AddComponent<WeaponControllerDamageArea>();
    case WeaponLook::Controller::particleBased:
        return root.AddComponent<WeaponControllerParticleBased>();
    case WeaponLook::Controller::bulletBased:
        break;
    }
    return root.AddComponent<WeaponControllerBulletBased>();
}

// A spray from the muzzle: a pilot flame that plays with the attack and, under it, the flames
// whose particles hit. The spray's numbers are the record's: flame speed, life, rate and cone.
void BuildFlames(WeaponControllerParticleBased& weapon, GameObject& muzzle, const WeaponLook& look,
                 const Weapon& record) {
    // A particle-based look must carry flames, since the optional is read unchecked.
    const WeaponLook::Flames& f = *look.flames;
    GameObject* pilotObject = Child(muzzle, "Pilot");
    auto* pilot = Burst(*pilotObject, f.hot, 0, 2.0f, 0.15f, f.size * 0.6f, 15.0f);
    pilot->main.looping = true;
    // Burst is called for its colours, ranges and cone; its single burst, of zero particles here,
    // is dropped and replaced by a steady 20 a second on a looping system.
    pilot->emission.bursts.clear();
    pilot->emission.rateOverTime = 20.0f;
    weapon.ParticleSystemBase = pilot;
    auto* flames = Child(*pilotObject, "Flames")->AddComponent<engine::ParticleSystem>();
    flames->main.playOnAwake = false;
    // Speed and life each vary from 80 to 100 percent of the record's values, so the longest reach
    // is their product: speed 10 and life 0.5 give at most 5 units, and the shortest 3.2.
    flames->main.startSpeed = {record.BulletSpeed * 0.8f, record.BulletSpeed};
    flames->main.startLifetime = {record.BulletLifetime * 0.8f, record.BulletLifetime};
    flames->main.startSize = {f.size * 0.7f, f.size * 1.3f};
    // White leaves the hue to the hot-to-cold fade set further down.
    flames->main.startColor = engine::Color::white();
    // Carried with the nozzle, so a car as fast as its flames still sprays ahead of itself.
    flames->main.simulationSpace = engine::ParticleSimulationSpace::Local;
    // The interval between shots becomes a rate: 0.05 gives 20 particles a second. It is a
    // divisor, so the record needs an interval above zero.
    flames->emission.rateOverTime = 1.0f / record.BurstInterval;
    const float h = record.BulletSpreadHorizontal;
    const float v = record.BulletSpreadVertical;
    // The cone takes half of the wider spread, and the scale then squeezes the narrower axis.
    // Spreads of 30 across and 10 up give an angle of 15 and a scale of 1 by 0.33. If either
    // spread is zero the squeeze is skipped and the cone stays round.
    flames->shape.angle = std::max(h, v) * 0.5f;
    flames->shape.radius = 0.15f;
    if (h > 0.0f && v > 0.0f)
        flames->shape.scale = h > v ? Vector3{1.0f, v / h, 1.0f} : Vector3{h / v, 1.0f, 1.0f};
    flames->colorOverLifetime.enabled = true;
    flames->colorOverLifetime.start = f.hot;
    flames->colorOverLifetime.end = f.cold;
    flames->collision.enabled = true;
    // Sets how much of its life a flame loses on a hit, which decides how far it carries on past
    // the first target.
    flames->collision.lifetimeLoss = f.lifetimeLoss;
    // The emitter must share the object with the flames, whose particles do the hitting, and not
    // sit on the pilot.
    flames->GetComponent<engine::ParticleSystem>()->gameObject()->AddComponent<ParticleEventEmitter>();
    weapon.ParticleSystemProjectile = flames;
    weapon.particleAttackType = WeaponControllerParticleBased::ParticleAttackType::ShotBased;
    weapon.particleStopAttackBehaviour = WeaponControllerParticleBased::ParticleStopAttackBehaviour::StopAll;
}

void BuildTurret(GameObject& root, const WeaponLook& look) {
    GameObject* shapes = FlatChild(root, "Look", {0.0f, kTurretLift, 0.0f});
    auto* barrel = shapes->AddComponent<engine::RectangleRenderer>();
    barrel->size = look.barrel;
    // Pivoted at the middle of its near end, so the barrel grows forward from the weapon's centre
    // and its tip lies at barrel.y, where BuildWeapon puts the muzzle.
    barrel->pivot = {0.5f, 0.0f};
    barrel->color = look.barrelColor;
    barrel->sortingOrder = kTurretOrder;
    auto* base = Child(*shapes, "Base")->AddComponent<engine::CircleRenderer>();
    base->radius = look.baseRadius;
    base->color = look.baseColor;
    base->sortingOrder = kTurretOrder + 1;
}

// The controller comes first because the later steps fill in its fields, and the muzzle comes
// before the flash, flames and prewarm glow that hang from it. Area, flames, mount following and
// prewarm are each added just when the look or controller calls for them.
void BuildWeapon(GameObject& root, const WeaponLook& look, const Weapon& record,
                 const engine::Template& shot) {
    root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    WeaponController* weapon = AddController(root, look.controller);
    weapon->requiresTarget = look.requiresTarget;
    weapon->stopAttackOnMissingTarget = look.stopAttackOnMissingTarget;
    weapon->lockRotationDuringAttack = look.lockRotationDuringAttack;
    weapon->prewarmDuration = look.prewarmDuration;
    // A mask holds one bit per layer, so the layer number is shifted into place; assigning the
    // number itself would select other layers.
    weapon->targetsLayerMask = 1 << GameLayers::Enemy;
    // Empty for controllers that WeaponModelTemplate does not count as firing.
    weapon->bulletPrefab = shot;
    BuildTurret(root, look);
    // The muzzle lies along the weapon's forward axis, at the barrel's end; blades circle the
    // weapon's own centre.
    const bool blades = look.controller == WeaponLook::Controller::spinningBlades;
    // Forward is z in the weapon's own space while the barrel's length is a flat y, hence barrel.y
    // in the third place. The lift matches the turret's, so shots leave at the height of the
    // barrel.
    GameObject* muzzle = Child(root, "Muzzle", {0.0f, kTurretLift, blades ? 0.0f : look.barrel.y});
    weapon->muzzle = &muzzle->transform();
    if (auto* gun = dynamic_cast<WeaponControllerBulletBased*>(weapon))
        gun->muzzleFlash = Burst(*muzzle, look.flashColor, 6, 14.0f, 0.08f, 0.7f, 22.0f);
    if (look.area) {
        const engine::Template bite =
            AreaImpactTemplate("AreaImpact_" + look.name, look.area->impact, 6, 8.0f);
        BuildArea(*FlatChild(root, "Area"), *look.area, record.AoeRange, bite, false);
    }
    if (auto* spray = dynamic_cast<WeaponControllerParticleBased*>(weapon))
        BuildFlames(*spray, *muzzle, look, record);
    if (look.followsMount) root.AddComponent<MountFollower>();
    if (look.prewarmDuration > 0.0f) {
        engine::ParticleSystem* glow = Burst(*Child(*muzzle, "Prewarm"), look.flashColor.WithAlpha(0.6f), 10,
                                             3.0f, look.prewarmDuration, 0.5f, 60.0f);
        // Replaces Burst's 0.05 so the system runs for the whole warm-up. Its particles live 60 to
        // 100 percent of that time: a warm-up of 1.5 gives 0.9 to 1.5.
        glow->main.duration = look.prewarmDuration;
        weapon->prewarmVfx = glow;
    }
}

// The object must already have a RectTransform, because the result is dereferenced unchecked.
engine::RectTransform& Rect(GameObject& object) {
    return *object.GetComponent<engine::RectTransform>();
}

// A UI root placed by its order among its siblings, from the given corner.
void PlaceBySibling(GameObject& root, Vector2 anchor, Vector2 size, Vector2 first, Vector2 step) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.sizeDelta = size;
    // The index is read once, at build time, so the root must already be under its parent, and
    // this does not move it if siblings change later. Every sibling counts, not just those of the
    // same kind. For tiles, index 2 gives x = 192: 84 of width and a gap of 12 per step.
    rect.anchoredPosition = first + step * static_cast<float>(root.transform().GetSiblingIndex());
}

// The weapon table's columns, shared by its rows and its headings.
struct WeaponColumn {
    const char* name;
    const char* heading;
    float x;
    float width;
    engine::TextAlign align;
};
constexpr Vector2 kWeaponRowSize{640.0f, 40.0f};
// The order must match the labels array in WeaponStatRowTemplate. Each x is a left edge, and x
// plus width has to stay short of the next x and within the row: the last column ends at 636 of
// 640.
constexpr WeaponColumn kWeaponColumns[] = {
    {"Icon", "", 0.0f, 56.0f, engine::TextAlign::Center},
    {"Name", "Weapon", 64.0f, 220.0f, engine::TextAlign::Left},
    {"Slot", "Slot", 290.0f, 70.0f, engine::TextAlign::Left},
    {"ActiveTime", "In use", 364.0f, 80.0f, engine::TextAlign::Right},
    {"TotalDamage", "Damage", 450.0f, 90.0f, engine::TextAlign::Right},
    {"EffectiveDamage", "Effective", 546.0f, 90.0f, engine::TextAlign::Right},
};

engine::Text* Label(GameObject& parent, const WeaponColumn& column) {
    engine::Text* text = engine::DefaultControls::CreateText(column.name, &parent.transform(), "", 22.0f);
    auto& rect = Rect(*text->gameObject());
    // Anchored to the left edge and stretched from bottom to top, so the zero height below means
    // the full row height and the column's x is measured from the row's left side.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.pivot = {0.0f, 0.5f};
    rect.anchoredPosition = {column.x, 0.0f};
    rect.sizeDelta = {column.width, 0.0f};
    text->alignment = column.align;
    text->wrap = false;
    return text;
}

// A free slot: a faint tile in a dashed frame with a plus, so it reads as room for a weapon.
void BuildEmptySlotLook(GameObject& root, CooldownDisplay& tile) {
    const engine::Color chalk{0.85f, 0.85f, 0.8f, 0.75f};
    GameObject* empty = engine::DefaultControls::CreateUIObject("Empty", &root.transform());
    Rect(*empty).Stretch();
    // Kept on the tile beside weaponLook, so the two looks can be switched as whole subtrees.
    tile.emptyLook = empty;
    engine::Image* back =
        engine::DefaultControls::CreatePanel("Background", &empty->transform(), {0.1f, 0.1f, 0.12f, 0.5f});
    back->shape = engine::Image::Shape::RoundedRectangle;
    // The tile's decorations do not catch the pointer, so they cannot block what lies beneath
    // them.
    back->raycastTarget = false;
    Rect(*back->gameObject()).Stretch();
    engine::Image* frame = engine::DefaultControls::CreatePanel("Frame", &empty->transform(), chalk);
    frame->shape = engine::Image::Shape::DashedFrame;
    frame->raycastTarget = false;
    Rect(*frame->gameObject()).Stretch();
    engine::Text* plus = engine::DefaultControls::CreateText("Plus", &empty->transform(), "+", 44.0f);
    plus->alignment = engine::TextAlign::Center;
    plus->color = chalk;
    Rect(*plus->gameObject()).Stretch();
}

} // namespace

engine::Template WeaponModelTemplate(const WeaponLook& look, const Weapon& record) {
    // These controllers spawn projectiles. The others get an empty template, so their looks need
    // no valid shot settings.
    const bool fires = look.controller == WeaponLook::Controller::bulletBased ||
                       look.controller == WeaponLook::Controller::shotgun ||
                       look.controller == WeaponLook::Controller::side ||
                       look.controller == WeaponLook::Controller::spinningBlades;
    // Made once per model template and copied into the lambda, so mounting the weapon again reuses
    // the same shot recipe.
    const engine::Template shot = fires ? ShotTemplate(look, record) : engine::Template();
    return engine::Template("Weapon_" + look.name, [&look, &record, shot](GameObject& root) {
        BuildWeapon(root, look, record, shot);
    });
}

engine::Template CooldownDisplayTemplate() {
    return engine::Template("CooldownDisplay", [](GameObject& root) {
        PlaceBySibling(root, {0.0f, 0.0f}, {84.0f, 84.0f}, {0.0f, 0.0f}, {96.0f, 0.0f});
        auto* tile = root.AddComponent<CooldownDisplay>();
        GameObject* weapon = engine::DefaultControls::CreateUIObject("Weapon", &root.transform());
        Rect(*weapon).Stretch();
        // Background, icon and cooldown all hang from this object, so hiding it clears the whole
        // occupied look at once.
        tile->weaponLook = weapon;
        engine::Image* back = engine::DefaultControls::CreatePanel("Background", &weapon->transform(),
                                                                   {0.12f, 0.12f, 0.14f, 0.85f});
        back->shape = engine::Image::Shape::RoundedRectangle;
        Rect(*back->gameObject()).Stretch();
        engine::Text* icon = engine::DefaultControls::CreateText("Icon", &weapon->transform(), "", 30.0f);
        icon->alignment = engine::TextAlign::Center;
        icon->bold = true;
        icon->color = {1.0f, 0.85f, 0.35f, 1.0f};
        Rect(*icon->gameObject()).Stretch();
        tile->Icon = icon;
        engine::Image* cooldown =
            engine::DefaultControls::CreatePanel("Cooldown", &weapon->transform(), {0.0f, 0.0f, 0.0f, 0.6f});
        cooldown->fillMethod = engine::Image::FillMethod::Radial360;
        cooldown->raycastTarget = false;
        // Inset by 4 on each side, which leaves a 76 by 76 shade within the 84 by 84 tile and
        // keeps its border visible.
        Rect(*cooldown->gameObject()).Stretch(4.0f, 4.0f, 4.0f, 4.0f);
        tile->cooldown = cooldown;
        BuildEmptySlotLook(root, *tile);
    });
}

engine::Template WeaponStatRowTemplate() {
    return engine::Template("WeaponStat", [](GameObject& root) {
        // A step of 44 for rows 40 high leaves a gap of 4, and the negative y runs the rows
        // downward from the top left corner.
        PlaceBySibling(root, {0.0f, 1.0f}, kWeaponRowSize, {0.0f, 0.0f}, {0.0f, -44.0f});
        auto* row = root.AddComponent<WeaponStat>();
        engine::Ref<engine::Text>* labels[] = {&row->weaponIcon,         &row->weaponNameDisplay,
                                               &row->weaponSlotDisplay,  &row->activeTimeDisplay,
                                               &row->totalDamageDisplay, &row->effectiveDamageDisplay};
        // Pairs labels with columns by index. The loop is bounded by the columns, so a column
        // added to the table needs a label added to the array, or the index runs past its end.
        for (std::size_t i = 0; i < std::size(kWeaponColumns); ++i)
            *labels[i] = Label(root, kWeaponColumns[i]);
    });
}

GameObject* BuildWeaponStatHeadings(engine::Transform& parent) {
    GameObject* headings = engine::DefaultControls::CreateUIObject("Headings", &parent);
    // The same size as a row, and the same Label helper, keep each heading over its column. The
    // position is left to the caller.
    Rect(*headings).sizeDelta = kWeaponRowSize;
    for (const WeaponColumn& column : kWeaponColumns) {
        engine::Text* heading = Label(*headings, column);
        heading->text = column.heading;
        heading->fontSize = 18.0f;
        heading->color = {0.75f, 0.75f, 0.7f, 1.0f};
    }
    return headings;
}

} // namespace game
