#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "game/weapons/AreaOfEffect.h"
#include "game/weapons/Weapon.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How one weapon looks and which behaviour its template carries: the controller class with its
// settings, the turret's shapes, and the projectile it fires.
struct WeaponLook {
    enum class Controller {
        bulletBased,
        shotgun,
        side,
        permanent,
        spinningBlades,
        damageArea,
        particleBased
    };
    // Blades ride on the muzzle and never fly off.
    enum class Shot { bullet, bouncy, sniper, ricochet, sidegun, blade };

    struct Projectile {
        float mass = 0.25f; // with the record's BulletSpeed this sets the launch speed
        float radius = 0.25f;
        engine::Color color;
        float trailTime = 0.12f;
        float trailWidth = 0.2f;
        engine::Color trailColor;
    };

    // A damage area: under an area weapon, or left behind where a shell is spent.
    struct Area {
        enum class Shape { circle, box };
        Shape shape = Shape::circle;
        float width = 4.0f; // boxes: the width across; their length is the weapon's area range
        AreaOfEffect::DamageMode damageMode = AreaOfEffect::DamageMode::OnStay;
        bool startWithMaxSize = false;
        bool hasOffset = false;
        engine::Color color;     // the zone's fill
        engine::Color edge;      // its rim
        engine::Color impact;    // sparks on each hit, or the burst of a shell's area
        engine::AudioClip sound; // a shell's area: heard as it bursts
    };
    // Particle weapons: the spray whose particles hit.
    struct Flames {
        engine::Color hot;  // at the nozzle
        engine::Color cold; // where a flame dies
        float size = 1.2f;
        float lifetimeLoss = 0.5f; // of its life a flame loses on touching a zombie
    };

    std::string name; // templates are "Weapon_" + name, "Shot_" + name, ...
    Controller controller = Controller::bulletBased;
    bool requiresTarget = true;
    bool stopAttackOnMissingTarget = false;
    bool lockRotationDuringAttack = false;
    float prewarmDuration = 0.0f;
    bool followsMount = false; // a weapon that does not aim points where its mount points

    float baseRadius = 0.55f;
    engine::Vector2 barrel{0.3f, 1.4f}; // width, length along the aim
    engine::Color baseColor;
    engine::Color barrelColor;
    engine::Color flashColor;

    Shot shot = Shot::bullet;
    Projectile projectile;
    int bounceLimit = -1; // bouncing shots; -1 = unlimited
    engine::Color impactColor;
    // Side-gun shells only.
    float splitDamageModifier = 0.5f;
    Projectile split;
    std::optional<Area> area;  // the zone under an area weapon
    std::optional<Area> blast; // the zone a spent shell leaves
    std::optional<Flames> flames;
};

// Every weapon of the game with its look, in authored order. Records never move once loaded.
class WeaponCatalogue {
public:
    struct Entry {
        std::unique_ptr<Weapon> record;
        std::unique_ptr<WeaponLook> look;
    };

    Weapon& Add(std::unique_ptr<WeaponLook> look) {
        entries.push_back(Entry{std::make_unique<Weapon>(), std::move(look)});
        return *entries.back().record;
    }
    // The weapon with this id, or null.
    const Weapon* Find(int id) const {
        for (const Entry& e : entries)
            if (e.record->Id == id) return e.record.get();
        return nullptr;
    }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace game
