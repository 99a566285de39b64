#include "game/content/WeaponTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/GameLayers.h"
#include "game/weapons/BouncyBulletSniper.h"
#include "game/weapons/BulletSidegun.h"
#include "game/weapons/BulletSidegunSplit.h"
#include "game/weapons/CooldownDisplay.h"
#include "game/weapons/RicochetBullet.h"
#include "game/weapons/WeaponControllerShotgun.h"
#include "game/weapons/WeaponControllerSide.h"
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
constexpr float kImpactLifetime = 0.6f;
constexpr int kTurretOrder = 8;
constexpr int kShotOrder = 9;

GameObject* Child(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = parent.world().CreateGameObject(name, &parent.transform());
    child->transform().SetLocalPosition(position);
    return child;
}

GameObject* FlatChild(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject* child = Child(parent, name, position);
    child->transform().SetLocalRotation(kFlat);
    return child;
}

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
    burst->main.simulationSpace = engine::ParticleSimulationSpace::World;
    burst->emission.rateOverTime = 0.0f;
    burst->emission.bursts.push_back({0.0f, count, count + count / 2});
    burst->shape.angle = angle;
    burst->shape.radius = 0.05f;
    burst->colorOverLifetime.enabled = true;
    return burst;
}

// Sparks where a shot lands; they clear themselves away.
engine::Template ImpactTemplate(const WeaponLook& look) {
    return engine::Template("Impact_" + look.name, [&look](GameObject& root) {
        Burst(root, look.impactColor, 8, 9.0f, 0.3f, 0.45f, 70.0f)->main.playOnAwake = true;
        engine::Destroy(&root, kImpactLifetime);
    });
}

template <class Kind> Kind* ShotBody(GameObject& root, const WeaponLook::Projectile& p) {
    root.SetLayer(GameLayers::Projectile);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(p.mass);
    body->SetFreezeRotation(true);
    auto* bullet = root.AddComponent<Kind>();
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

engine::CircleCollider2D* Trigger(GameObject& root, float radius, Vector2 offset = {}) {
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetOffset(offset);
    circle->SetIsTrigger(true);
    return circle;
}

engine::Template SplitTemplate(const WeaponLook& look, engine::Template impact) {
    return engine::Template("Split_" + look.name, [&look, impact](GameObject& root) {
        auto* split = ShotBody<BulletSidegunSplit>(root, look.split);
        split->damageModifier = look.splitDamageModifier;
        split->impactVfx = impact;
        // Front and tail along the heading, so a splinter reads as a streak.
        split->frontCollider = Trigger(root, look.split.radius, {0.0f, look.split.radius});
        split->tailCollider = Trigger(root, look.split.radius, {0.0f, -look.split.radius});
    });
}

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
    case WeaponLook::Shot::bullet:
        break;
    }
    return ShotBody<Bullet>(root, look.projectile);
}

engine::Template ShotTemplate(const WeaponLook& look) {
    const engine::Template impact = ImpactTemplate(look);
    const engine::Template split =
        look.shot == WeaponLook::Shot::sidegun ? SplitTemplate(look, impact) : engine::Template();
    return engine::Template("Shot_" + look.name, [&look, impact, split](GameObject& root) {
        Bullet* bullet = AddShot(root, look);
        Trigger(root, look.projectile.radius);
        bullet->impactVfx = impact;
        if (auto* bouncy = dynamic_cast<BouncyBullet*>(bullet)) bouncy->bounceLimit = look.bounceLimit;
        if (auto* shell = dynamic_cast<BulletSidegun*>(bullet)) shell->splitBulletPrefab = split;
    });
}

WeaponControllerBulletBased* AddController(GameObject& root, WeaponLook::Controller kind) {
    switch (kind) {
    case WeaponLook::Controller::shotgun:
        return root.AddComponent<WeaponControllerShotgun>();
    case WeaponLook::Controller::side:
        return root.AddComponent<WeaponControllerSide>();
    case WeaponLook::Controller::bulletBased:
        break;
    }
    return root.AddComponent<WeaponControllerBulletBased>();
}

void BuildTurret(GameObject& root, const WeaponLook& look) {
    GameObject* shapes = FlatChild(root, "Look", {0.0f, kTurretLift, 0.0f});
    auto* barrel = shapes->AddComponent<engine::RectangleRenderer>();
    barrel->size = look.barrel;
    barrel->pivot = {0.5f, 0.0f};
    barrel->color = look.barrelColor;
    barrel->sortingOrder = kTurretOrder;
    auto* base = Child(*shapes, "Base")->AddComponent<engine::CircleRenderer>();
    base->radius = look.baseRadius;
    base->color = look.baseColor;
    base->sortingOrder = kTurretOrder + 1;
}

void BuildWeapon(GameObject& root, const WeaponLook& look, const engine::Template& shot) {
    root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    WeaponControllerBulletBased* weapon = AddController(root, look.controller);
    weapon->requiresTarget = look.requiresTarget;
    weapon->stopAttackOnMissingTarget = look.stopAttackOnMissingTarget;
    weapon->lockRotationDuringAttack = look.lockRotationDuringAttack;
    weapon->prewarmDuration = look.prewarmDuration;
    weapon->targetsLayerMask = 1 << GameLayers::Enemy;
    weapon->bulletPrefab = shot;
    BuildTurret(root, look);
    // The muzzle lies along the weapon's forward axis, at the barrel's end.
    GameObject* muzzle = Child(root, "Muzzle", {0.0f, kTurretLift, look.barrel.y});
    weapon->muzzle = &muzzle->transform();
    weapon->muzzleFlash = Burst(*muzzle, look.flashColor, 6, 14.0f, 0.08f, 0.7f, 22.0f);
    if (look.prewarmDuration > 0.0f) {
        engine::ParticleSystem* glow = Burst(*Child(*muzzle, "Prewarm"), look.flashColor.WithAlpha(0.6f), 10,
                                             3.0f, look.prewarmDuration, 0.5f, 60.0f);
        glow->main.duration = look.prewarmDuration;
        weapon->prewarmVfx = glow;
    }
}

engine::RectTransform& Rect(GameObject& object) {
    return *object.GetComponent<engine::RectTransform>();
}

// A UI root placed by its order among its siblings, from the given corner.
void PlaceBySibling(GameObject& root, Vector2 anchor, Vector2 size, Vector2 first, Vector2 step) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = first + step * static_cast<float>(root.transform().GetSiblingIndex());
}

engine::Text* Label(GameObject& parent, const char* name, float x, float width, engine::TextAlign align) {
    engine::Text* text = engine::DefaultControls::CreateText(name, &parent.transform(), "", 22.0f);
    auto& rect = Rect(*text->gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.pivot = {0.0f, 0.5f};
    rect.anchoredPosition = {x, 0.0f};
    rect.sizeDelta = {width, 0.0f};
    text->alignment = align;
    text->wrap = false;
    return text;
}

} // namespace

engine::Template WeaponModelTemplate(const WeaponLook& look) {
    const engine::Template shot = ShotTemplate(look);
    return engine::Template("Weapon_" + look.name,
                            [&look, shot](GameObject& root) { BuildWeapon(root, look, shot); });
}

engine::Template CooldownDisplayTemplate() {
    return engine::Template("CooldownDisplay", [](GameObject& root) {
        PlaceBySibling(root, {0.0f, 0.0f}, {84.0f, 84.0f}, {0.0f, 0.0f}, {96.0f, 0.0f});
        auto* tile = root.AddComponent<CooldownDisplay>();
        engine::Image* back = engine::DefaultControls::CreatePanel("Background", &root.transform(),
                                                                   {0.12f, 0.12f, 0.14f, 0.85f});
        back->shape = engine::Image::Shape::RoundedRectangle;
        Rect(*back->gameObject()).Stretch();
        engine::Text* icon = engine::DefaultControls::CreateText("Icon", &root.transform(), "", 30.0f);
        icon->alignment = engine::TextAlign::Center;
        icon->bold = true;
        icon->color = {1.0f, 0.85f, 0.35f, 1.0f};
        Rect(*icon->gameObject()).Stretch();
        tile->Icon = icon;
        engine::Image* cooldown =
            engine::DefaultControls::CreatePanel("Cooldown", &root.transform(), {0.0f, 0.0f, 0.0f, 0.6f});
        cooldown->fillMethod = engine::Image::FillMethod::Radial360;
        cooldown->raycastTarget = false;
        Rect(*cooldown->gameObject()).Stretch(4.0f, 4.0f, 4.0f, 4.0f);
        tile->cooldown = cooldown;
    });
}

engine::Template WeaponStatRowTemplate() {
    return engine::Template("WeaponStat", [](GameObject& root) {
        PlaceBySibling(root, {0.0f, 1.0f}, {640.0f, 40.0f}, {0.0f, 0.0f}, {0.0f, -44.0f});
        auto* row = root.AddComponent<WeaponStat>();
        row->weaponIcon = Label(root, "Icon", 0.0f, 56.0f, engine::TextAlign::Center);
        row->weaponNameDisplay = Label(root, "Name", 64.0f, 220.0f, engine::TextAlign::Left);
        row->weaponSlotDisplay = Label(root, "Slot", 290.0f, 70.0f, engine::TextAlign::Left);
        row->activeTimeDisplay = Label(root, "ActiveTime", 364.0f, 80.0f, engine::TextAlign::Right);
        row->totalDamageDisplay = Label(root, "TotalDamage", 450.0f, 90.0f, engine::TextAlign::Right);
        row->effectiveDamageDisplay = Label(root, "EffectiveDamage", 546.0f, 90.0f, engine::TextAlign::Right);
    });
}

} // namespace game
