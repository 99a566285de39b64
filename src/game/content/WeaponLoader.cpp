/*
 * Turns the JSON text of the weapon file into a WeaponCatalogue, or into a null catalogue with one
 * error to show. Load parses the text and hands the root to WeaponReader, which fills a Weapon
 * record and its WeaponLook for each entry. Numbers and controller kind are read first, because
 * the later checks on shots, areas and flames test them against each other. Failures collect in
 * one ContentErrors while reading carries on, so helpers still return usable values after a Fail.
 * The vehicles' starter weapons are checked last, against the finished catalogue.
 */
#include "game/content/WeaponLoader.h"

#include "engine/audio/SoundBank.h"
#include "engine/text/NumberFormat.h"
#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"
#include "game/content/SoundNames.h"
#include "game/content/WeaponTemplates.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr const char* kVehiclesFile = "vehicles.json";

// ReadName casts a name's index straight to the enum, so the order here must match
// WeaponLook::Controller. "side" is at index 2 and so becomes Controller::side; adding or moving
// an enumerator means changing both lists together.
constexpr std::array<std::string_view, 7> kControllerNames = {
    "bulletBased", "shotgun", "side", "permanent", "spinningBlades", "damageArea", "particleBased"};
// Same order as WeaponLook::Shot, since the position is the enum value: "sidegun" at index 4
// becomes Shot::sidegun.
constexpr std::array<std::string_view, 6> kShotNames = {"bullet",   "bouncy",  "sniper",
                                                        "ricochet", "sidegun", "blade"};
// Same order as WeaponLook::Area::Shape.
constexpr std::array<std::string_view, 2> kAreaShapeNames = {"circle", "box"};
// ReadName turns these positions into AreaOfEffect::DamageMode values too, so they have to follow
// that enum's order.
constexpr std::array<std::string_view, 2> kDamageModeNames = {"OnEnter", "OnStay"};

using Controller = WeaponLook::Controller;

// Reports the rule against the field, or against the entry when the field is left out.
void FailAt(const JsonReader& entry, std::string_view name, const std::string& rule) {
    if (auto field = entry.OptionalField(name))
        field->Fail(rule);
    else
        entry.Fail(rule);
}

// Permanent, damage-area and particle weapons give false. ReadBehaviourParts uses the answer both
// ways: true makes a shot required, false makes one an error.
bool FiresShots(Controller kind) {
    return kind == Controller::bulletBased || kind == Controller::shotgun || kind == Controller::side ||
           kind == Controller::spinningBlades;
}

// Finds the field's text in the table and returns its index as the enum value. An unknown name is
// reported and yields E{}, the value 0, so that reading can go on; that placeholder never leaves
// the loader, because Load drops the catalogue after an error.
template <class E, std::size_t N>
E ReadName(const JsonReader& field, const std::array<std::string_view, N>& names) {
    const std::string name = field.String();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<E>(found - names.begin());
    std::string known;
    // Joins the table with commas, so a wrong area shape reads "must be one of circle, box".
    for (std::string_view n : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    field.Fail("must be one of " + known);
    return E{};
}

// Reads an optional number into the value, which keeps its default when the field is left out.
class FieldReader {
public:
    // Keeps a reference, not a copy: the JsonReader passed in must live as long as this object
    // does.
    explicit FieldReader(const JsonReader& entry) : entry(entry) {}

    void Number(std::string_view name, float& value, float min, float max) const {
        if (auto field = entry.OptionalField(name)) value = field->Number(min, max);
    }
    // The range is tested on the int before the cast, so Int never receives a value outside min to
    // max. With a range of 1 to 100, a 250 is reported and 100 is stored.
    template <class Int> void Whole(std::string_view name, Int& value, int min, int max) const {
        if (auto field = entry.OptionalField(name)) {
            const int read = field->Int();
            if (read < min || read > max)
                field->Fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
            value = static_cast<Int>(std::clamp(read, min, max));
        }
    }
    void Flag(std::string_view name, bool& value) const {
        if (auto field = entry.OptionalField(name)) value = field->Bool();
    }
    void Colour(std::string_view name, engine::Color& value) const {
        if (auto field = entry.OptionalField(name)) value = field->HexColor();
    }
    void Sounds(std::string_view name, std::vector<engine::AudioClip>& clips,
                const engine::SoundBank& sounds) const {
        // A given list replaces the clips already there; it does not add to them.
        if (auto field = entry.OptionalField(name)) clips = ReadSoundNames(*field, sounds);
    }

private:
    const JsonReader& entry;
};

class WeaponReader {
public:
    // Holds both by reference. The catalogue is filled in place, and Load keeps ownership of it
    // until reading is over.
    WeaponReader(WeaponCatalogue& out, const GameContent& content) : out(out), content(content) {}

    void Read(const JsonReader& root) {
        if (!root.Object({"weapons"})) return;
        const JsonReader list = root.Field("weapons");
        for (const JsonReader& entry : list.Items())
            ReadWeapon(entry);
        // Tests the catalogue, not the JSON list: an entry that ReadWeapon gives up on at its
        // Object check adds nothing, so a list made up of such entries counts as empty as well.
        if (out.Entries().empty()) list.Fail("must list at least one weapon");
    }

    // Every car starts with a weapon that exists and fits one of its mounts.
    // A starter that names no weapon is the car's wrong reference, reported in the cars' file.
    void CheckStarterWeapons(ContentErrors& errors) const {
        const auto& vehicles = content.vehicles.Vehicles;
        // Stops at the first car that breaks a rule, so a single error comes out of this check. It
        // needs a fully read catalogue, because it looks weapons up by id and relies on their slot
        // types.
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            const Vehicle& vehicle = vehicles[i];
            const Weapon* starter = out.Find(vehicle.StarterWeaponId);
            const std::string who = "vehicle " + std::to_string(vehicle.ID) + "'s starter weapon " +
                                    std::to_string(vehicle.StarterWeaponId);
            if (!starter) {
                // The path uses the car's index in the loaded list, not its ID: a bad starter on
                // the third car is reported at vehicles[2].starterWeapon.
                errors.Report(ContentError{kVehiclesFile, "vehicles[" + std::to_string(i) + "].starterWeapon",
                                           std::string("names no weapon of ") + WeaponLoader::kFile});
                return;
            }
            const auto& slots = vehicle.SlotLayout;
            // One mount of the starter's slot type is enough, wherever it stands in the layout.
            if (std::find(slots.begin(), slots.end(), starter->SlotType) == slots.end()) {
                errors.Report(ContentError{WeaponLoader::kFile, "weapons",
                                           who + " needs a " +
                                               std::string(WeaponSlotTypeName(starter->SlotType)) +
                                               " slot the car does not have"});
                return;
            }
        }
    }

private:
    // The order of the calls below matters: each step may rely on what earlier ones stored in the
    // record and the look. An entry that fails the Object check is left out of the catalogue
    // altogether.
    void ReadWeapon(const JsonReader& entry) {
        if (!entry.Object({"id",
                           "name",
                           "displayName",
                           "description",
                           "slot",
                           "icon",
                           "upgradeItem",
                           "damage",
                           "fireInterval",
                           "criticalChance",
                           "critDamageModifier",
                           "burstCount",
                           "burstCycles",
                           "burstInterval",
                           "spreadHorizontal",
                           "spreadVertical",
                           "spreadIsRandom",
                           "bulletSpeed",
                           "bulletLifetime",
                           "bulletSize",
                           "aoeRange",
                           "aoeTickRate",
                           "aoeLifetime",
                           "knockback",
                           "piercing",
                           "rotationSpeed",
                           "range",
                           "preAttackingSounds",
                           "attackingSounds",
                           "shootingSounds",
                           "controller",
                           "look",
                           "shot",
                           "area",
                           "flames"}))
            return;
        auto look = std::make_unique<WeaponLook>();
        const JsonReader id = entry.Field("id");
        const int weaponId = id.Int();
        if (weaponId < 1) id.Fail("must be 1 or more");
        // Must come before Add and the Id assignment below, or the weapon would find itself and
        // every id would look repeated.
        if (out.Find(weaponId)) id.Fail("repeats an earlier id");
        look->name = entry.Field("name").Id();
        // Taken before the pointer is moved. The move hands over ownership but leaves the
        // WeaponLook where it is, so this reference stays good. The same holds for the record
        // returned by Add: it has its own allocation, so later growth of the vector does not move
        // it.
        WeaponLook& shape = *look;
        Weapon& w = out.Add(std::move(look));
        w.Id = weaponId;
        w.DisplayName = entry.Field("displayName").Id();
        if (auto description = entry.OptionalField("description")) w.Description = description->String();
        w.SlotType = ReadName<WeaponSlotType>(entry.Field("slot"), kWeaponSlotTypeNames);
        if (auto icon = entry.OptionalField("icon")) w.Icon = icon->Id();
        // Leaving the item out is allowed and keeps the record's default; naming one that the stat
        // items do not contain is an error.
        if (auto item = entry.OptionalField("upgradeItem")) {
            w.WeaponUpgradeItem = content.statItems.Find(item->String());
            if (!w.WeaponUpgradeItem) item->Fail("names no stat item");
        }
        // Comes before the behaviour parts, which check launch speed, area size, tick rate, area
        // lifetime and burst interval against these numbers.
        ReadNumbers(FieldReader(entry), w);
        ReadSounds(FieldReader(entry), w);
        // Sets the kind that ReadBehaviourParts and CheckFan branch on, so it has to run before
        // both.
        ReadController(entry.Field("controller"), shape);
        ReadTurret(entry.Field("look"), shape);
        ReadBehaviourParts(entry, shape, w);
        // Needs look.blast, which ReadShot fills during the call above.
        ReadBlastSound(entry, shape);
        CheckFan(entry, w, shape);
        // Comes last because the template is chosen from the look and the record, which are
        // complete by now.
        w.Model = WeaponModelTemplate(shape, w);
    }

    // Each field may be left out, and then the record's own default stands without a range check.
    // Later rules test the resulting value, so a default can break them just as a written number
    // can.
    static void ReadNumbers(const FieldReader& f, Weapon& w) {
        // Times in seconds, chances and modifiers in percent, angles in degrees, distances in world
        // units: each within what a game can still be played with.
        f.Number("damage", w.Damage, 0.0f, 1000000.0f);
        f.Number("fireInterval", w.FireInterval, 0.0f, 60.0f);
        f.Number("criticalChance", w.CriticalChance, 0.0f, 100.0f);
        f.Number("critDamageModifier", w.CritDamageModifier, 0.0f, 10000.0f);
        f.Whole("burstCount", w.BurstCount, 1, 100);
        f.Whole("burstCycles", w.BurstCycles, 1, 100);
        f.Number("burstInterval", w.BurstInterval, 0.0f, 10.0f);
        f.Number("spreadHorizontal", w.BulletSpreadHorizontal, 0.0f, 360.0f);
        f.Number("spreadVertical", w.BulletSpreadVertical, 0.0f, 360.0f);
        f.Flag("spreadIsRandom", w.BulletSpreadIsRandom);
        f.Number("bulletSpeed", w.BulletSpeed, 0.0f, 100000.0f);
        f.Number("bulletLifetime", w.BulletLifetime, 0.0f, 60.0f);
        f.Number("bulletSize", w.BulletSize, 0.01f, 100.0f);
        f.Number("aoeRange", w.AoeRange, 0.0f, 1000.0f);
        f.Number("aoeTickRate", w.AoeTickRate, 0.0f, 100.0f);
        f.Number("aoeLifetime", w.AoeLifetime, 0.0f, 600.0f);
        f.Number("knockback", w.Knockback, 0.0f, 100000.0f);
        // The lower bound is -1 rather than 0 because -1 means a shot that is never used up, the
        // value blades must have.
        f.Whole("piercing", w.Piercing, -1, 1000);
        f.Number("rotationSpeed", w.RotationSpeed, 0.0f, 100000.0f);
        f.Number("range", w.Range, 0.1f, 1000.0f);
    }

    void ReadSounds(const FieldReader& f, Weapon& w) const {
        // The bank is dereferenced for every weapon, even one that lists no sounds, so
        // content.sounds must be set before loading.
        f.Sounds("preAttackingSounds", w.PreAttackingSounds, *content.sounds);
        f.Sounds("attackingSounds", w.AttackingSounds, *content.sounds);
        f.Sounds("shootingSounds", w.ShootingSounds, *content.sounds);
    }

    static void ReadController(const JsonReader& field, WeaponLook& look) {
        if (!field.Object({"kind", "requiresTarget", "stopAttackOnMissingTarget", "lockRotationDuringAttack",
                           "prewarmDuration", "followsMount"}))
            return;
        // The kind is the one required field here; the settings after it fall back to the defaults
        // in WeaponLook.
        look.controller = ReadName<WeaponLook::Controller>(field.Field("kind"), kControllerNames);
        const FieldReader f(field);
        f.Flag("requiresTarget", look.requiresTarget);
        f.Flag("stopAttackOnMissingTarget", look.stopAttackOnMissingTarget);
        f.Flag("lockRotationDuringAttack", look.lockRotationDuringAttack);
        f.Number("prewarmDuration", look.prewarmDuration, 0.0f, 60.0f);
        f.Flag("followsMount", look.followsMount);
    }

    // What the behaviour needs besides its turret: shots for guns and blades, a zone for area
    // weapons, a spray for particle weapons; nothing a kind does not use.
    void ReadBlastSound(const JsonReader& entry, WeaponLook& look) const {
        // ReadArea accepts a "sound" key for both sorts of area but does not read it. It is
        // handled here: refused on the weapon's own zone, resolved through the sound bank for a
        // shell's area.
        if (const auto zone = entry.OptionalField("area"))
            if (const auto sound = zone->OptionalField("sound"))
                sound->Fail("only the area a shell leaves bursts");
        // A blast exists only when the shot had an "aoe" object, so past this point both Field
        // lookups below have something to find.
        if (!look.blast) return;
        if (const auto sound = entry.Field("shot").Field("aoe").OptionalField("sound"))
            look.blast->sound = ReadSoundName(*sound, *content.sounds);
    }

    // Matches the parts present in the entry against the controller kind. A missing part is
    // reported on the whole entry, a superfluous one on the part itself.
    static void ReadBehaviourParts(const JsonReader& entry, WeaponLook& look, const Weapon& w) {
        const Controller kind = look.controller;
        const auto shot = entry.OptionalField("shot");
        // True when exactly one side holds: a shotgun without a shot fails on the entry, a
        // damage-area weapon with a shot fails on that shot.
        if (FiresShots(kind) != shot.has_value())
            (shot ? *shot : entry)
                .Fail(FiresShots(kind) ? "this weapon needs its shot" : "this weapon fires no shots");
        if (shot) ReadShot(*shot, look, w);
        const bool blades = kind == Controller::spinningBlades;
        // Blades and the spinning controller must come together: a shotgun whose shot is "blade"
        // gives false != true and fails. The test for shot skips spinning blades with no shot at
        // all, already reported above, whose look still holds the default bullet.
        if (blades != (look.shot == WeaponLook::Shot::blade) && shot)
            shot->Field("kind").Fail(blades ? "spinning blades cut with blades"
                                            : "only spinning blades carry blades");
        // Both values must match exactly, whether written or defaulted. The error points at
        // bulletLifetime even when piercing is the one that differs.
        if (blades && (w.BulletLifetime != 0.0f || w.Piercing != -1))
            FailAt(entry, "bulletLifetime",
                   "blades never expire (bulletLifetime 0) and are never used up (piercing -1)");
        const auto area = entry.OptionalField("area");
        // Damage-area weapons must have a zone, permanent ones may have one, and the other kinds
        // may not.
        const bool zone = kind == Controller::damageArea || kind == Controller::permanent;
        if (kind == Controller::damageArea && !area) entry.Fail("a damage-area weapon needs its area");
        if (area && !zone) area->Fail("only damage-area and permanent weapons carry an area");
        if (area && zone) look.area = ReadArea(*area, w, entry);
        const auto flames = entry.OptionalField("flames");
        if ((kind == Controller::particleBased) != flames.has_value())
            (flames ? *flames : entry)
                .Fail(flames ? "only particle weapons spray flames" : "a particle weapon needs its flames");
        if (flames) look.flames = ReadFlames(*flames, w, entry);
    }

    // Serves both the weapon's own zone and the area a shell leaves. Size and tick rate come from
    // the weapon record in either case; entry only decides where errors about them are reported.
    static WeaponLook::Area ReadArea(const JsonReader& field, const Weapon& w, const JsonReader& entry) {
        WeaponLook::Area area;
        if (!field.Object({"shape", "width", "damageMode", "startWithMaxSize", "hasOffset", "color",
                           "edgeColor", "impactColor", "sound"}))
            return area;
        area.shape = ReadName<WeaponLook::Area::Shape>(field.Field("shape"), kAreaShapeNames);
        if (auto width = field.OptionalField("width")) area.width = width->Number(0.1f, 100.0f);
        area.damageMode = ReadName<AreaOfEffect::DamageMode>(field.Field("damageMode"), kDamageModeNames);
        const FieldReader f(field);
        f.Flag("startWithMaxSize", area.startWithMaxSize);
        f.Flag("hasOffset", area.hasOffset);
        area.color = field.Field("color").HexColor();
        area.edge = field.Field("edgeColor").HexColor();
        area.impact = field.Field("impactColor").HexColor();
        // Written as a negated comparison so that NaN would fail too, not just 0 and negative
        // sizes.
        if (!(w.AoeRange > 0.0f)) FailAt(entry, "aoeRange", "an area needs a size above 0");
        // OnEnter areas may leave the tick at 0, because this rule applies to OnStay alone.
        if (area.damageMode == AreaOfEffect::DamageMode::OnStay && !(w.AoeTickRate > 0.0f))
            FailAt(entry, "aoeTickRate", "an area that hurts zombies staying in it needs a tick above 0");
        return area;
    }

    static WeaponLook::Flames ReadFlames(const JsonReader& field, const Weapon& w, const JsonReader& entry) {
        WeaponLook::Flames flames;
        if (!field.Object({"hotColor", "coldColor", "size", "lifetimeLoss"})) return flames;
        flames.hot = field.Field("hotColor").HexColor();
        flames.cold = field.Field("coldColor").HexColor();
        if (auto size = field.OptionalField("size")) flames.size = size->Number(0.05f, 10.0f);
        if (auto loss = field.OptionalField("lifetimeLoss")) flames.lifetimeLoss = loss->Number(0.0f, 1.0f);
        // The spray's rate is one flame each burst interval.
        if (!(w.BurstInterval >= 0.005f))
            FailAt(entry, "burstInterval", "a spray needs a burst interval of at least 0.005");
        return flames;
    }

    // The sizes are optional and keep the look's defaults, while the three colours must be given.
    static void ReadTurret(const JsonReader& field, WeaponLook& look) {
        if (!field.Object(
                {"baseRadius", "barrelWidth", "barrelLength", "baseColor", "barrelColor", "flashColor"}))
            return;
        const FieldReader f(field);
        f.Number("baseRadius", look.baseRadius, 0.05f, 10.0f);
        f.Number("barrelWidth", look.barrel.x, 0.05f, 10.0f);
        f.Number("barrelLength", look.barrel.y, 0.05f, 20.0f);
        look.baseColor = field.Field("baseColor").HexColor();
        look.barrelColor = field.Field("barrelColor").HexColor();
        look.flashColor = field.Field("flashColor").HexColor();
    }

    static void ReadMass(const JsonReader& mass, const Weapon& w, WeaponLook::Projectile& p) {
        p.mass = mass.Number(0.001f, 1000.0f);
        // Speed grows with BulletSpeed and falls with mass: a BulletSpeed of 500 and a mass of
        // 0.25 give 500 * 0.02 / 0.25 = 40. Each number can be within its own range and the pair
        // still too fast, so the check needs both, with BulletSpeed already read.
        if (const float speed = w.BulletSpeed * 0.02f / p.mass; speed > WeaponLoader::kMaxLaunchSpeed) {
            mass.Fail("launches at " + engine::NumberFormat::Whole(speed) + " units a second; at most " +
                      engine::NumberFormat::Whole(WeaponLoader::kMaxLaunchSpeed) +
                      " keeps the physics stable");
        }
    }

    // flies: a body launched by the weapon; blades have none.
    static void ReadProjectile(const JsonReader& field, const Weapon& w, WeaponLook::Projectile& p,
                               bool flies = true) {
        const FieldReader f(field);
        // A flying shot must state its mass, although the struct has a default; a blade must not
        // state one.
        if (flies)
            ReadMass(field.Field("mass"), w, p);
        else if (auto mass = field.OptionalField("mass"))
            mass->Fail("a blade has no body to weigh");
        f.Number("radius", p.radius, 0.02f, 10.0f);
        p.color = field.Field("color").HexColor();
        f.Number("trailTime", p.trailTime, 0.0f, 10.0f);
        f.Number("trailWidth", p.trailWidth, 0.0f, 10.0f);
        // The trail takes the shot's own colour unless the file gives another. This has to stay
        // between reading the colour and the optional trailColor, which overwrites it.
        p.trailColor = p.color;
        f.Colour("trailColor", p.trailColor);
    }

    static void ReadShot(const JsonReader& field, WeaponLook& look, const Weapon& w) {
        if (!field.Object({"kind", "mass", "radius", "color", "trailTime", "trailWidth", "trailColor",
                           "impactColor", "bounceLimit", "split", "aoe"}))
            return;
        // Read first because the rules for mass, area, bounces and split below all depend on the
        // kind.
        look.shot = ReadName<WeaponLook::Shot>(field.Field("kind"), kShotNames);
        ReadProjectile(field, w, look.projectile, look.shot != WeaponLook::Shot::blade);
        if (auto aoe = field.OptionalField("aoe")) {
            if (look.shot != WeaponLook::Shot::bullet) aoe->Fail("only plain shells burst into an area");
            // Passes the aoe object as the entry as well. It has no aoeRange or aoeTickRate field
            // of its own, so errors about those land on the aoe object instead of on the weapon's
            // fields.
            look.blast = ReadArea(*aoe, w, *aoe);
            if (!(w.AoeLifetime > 0.0f)) aoe->Fail("the area a shell leaves needs aoeLifetime above 0");
        }
        look.impactColor = field.Field("impactColor").HexColor();
        // Ricochet shots are not counted as bouncing here, so a bounceLimit on one is an error.
        const bool bounces = look.shot == WeaponLook::Shot::bouncy || look.shot == WeaponLook::Shot::sniper;
        if (auto limit = field.OptionalField("bounceLimit")) {
            if (!bounces) limit->Fail("only bouncing shots have a bounce limit");
            FieldReader(field).Whole("bounceLimit", look.bounceLimit, -1, 1000);
        }
        const auto split = field.OptionalField("split");
        // Split is all or nothing: required for side-gun shells, refused for every other kind.
        if (look.shot != WeaponLook::Shot::sidegun) {
            if (split) split->Fail("only side-gun shells split");
            return;
        }
        if (!split) {
            field.Fail("a side-gun shell needs its split");
            return;
        }
        if (!split->Object(
                {"mass", "radius", "color", "trailTime", "trailWidth", "trailColor", "damageModifier"}))
            return;
        // Split pieces count as flying bodies, so they need a mass and are held to the same launch
        // speed limit, worked out from the same BulletSpeed as the main shell.
        ReadProjectile(*split, w, look.split);
        FieldReader(*split).Number("damageModifier", look.splitDamageModifier, 0.0f, 100.0f);
    }

    // The fan rules of the guns: a spread needs places to spread over.
    static void CheckFan(const JsonReader& entry, const Weapon& w, const WeaponLook& look) {
        // Shotguns return early: with 2 or more pellets they already meet the spread rule below.
        if (look.controller == WeaponLook::Controller::shotgun) {
            if (w.BurstCount < 2) entry.Field("burstCount").Fail("a shotgun fires at least 2 pellets");
            return;
        }
        // With a horizontal spread of 30, one shot per burst and one cycle, this fails unless the
        // spread is random; 3 cycles would pass. The vertical spread is not tested.
        if (w.BulletSpreadHorizontal > 0.0f && w.BurstCount <= 1 && w.BurstCycles <= 1 &&
            !w.BulletSpreadIsRandom)
            entry.Field("spreadHorizontal")
                .Fail("a spread needs 2 or more shots (burstCount or burstCycles) or spreadIsRandom");
    }

    WeaponCatalogue& out;
    const GameContent& content;
};

} // namespace

// Exactly one half of the result is filled: the catalogue on success, otherwise the first error,
// even if several were found.
WeaponsLoadResult WeaponLoader::Load(const std::string& json, const GameContent& content) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, kFile, errors);
    if (!document) return WeaponsLoadResult{nullptr, errors.First()};
    auto weapons = std::make_unique<WeaponCatalogue>();
    WeaponReader reader(*weapons, content);
    reader.Read(JsonReader(*document, kFile, "", errors));
    // Skipped after a read error, since a weapon dropped for its own mistake would make a car's
    // valid starter look unknown.
    if (!errors.Failed()) reader.CheckStarterWeapons(errors);
    if (errors.Failed()) return WeaponsLoadResult{nullptr, errors.First()};
    return WeaponsLoadResult{std::move(weapons), std::nullopt};
}

// A file that cannot be read ends here with its own error; the text of one that can goes to Load,
// which keeps a separate error list.
WeaponsLoadResult WeaponLoader::LoadFile(const std::filesystem::path& dataFolder,
                                         const GameContent& content) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, kFile, errors);
    if (!text) return WeaponsLoadResult{nullptr, errors.First()};
    return Load(*text, content);
}

} // namespace game
