/*
 * Checks the shipped weapons by building them, and the weapon loader by breaking them. The content
 * is loaded per suite; the tests instantiate weapon models in a World and look at which controller
 * and which shot come out, since the kind is visible only in the built components. The refusals
 * are a parameterized suite: each parameter edits a parsed copy of the weapons file and names the
 * place and the rule it expects.
 */
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "game/content/ContentLoader.h"
#include "game/content/WeaponLoader.h"
#include "game/core/GameLayers.h"
#include "game/weapons/AreaOfEffect.h"
#include "game/weapons/BouncyBulletSniper.h"
#include "game/weapons/BulletSidegun.h"
#include "game/weapons/RicochetBullet.h"
#include "game/weapons/WeaponControllerDamageArea.h"
#include "game/weapons/WeaponControllerParticleBased.h"
#include "game/weapons/WeaponControllerShotgun.h"
#include "game/weapons/WeaponControllerSide.h"
#include "game/weapons/WeaponControllerSpinningBlades.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

using namespace game;

namespace {

// Read as text so that each refusal case can parse a copy of its own and edit it.
std::string ShippedWeapons() {
    std::ifstream in(SCRAPDRIVE_SOURCE_DIR "/data/weapons.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ShippedWeaponsTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The refusal suite inherits this setup, so it can run twice in one process. The layers
        // are defined only if the enemy layer's name is still unknown, which a negative index
        // tells.
        if (engine::LayerMask::NameToLayer(GameLayers::EnemyName) < 0) GameLayers::Define();
        ContentLoadResult result = ContentLoader::LoadFolder(SCRAPDRIVE_SOURCE_DIR "/data");
        ASSERT_FALSE(result.error) << result.error->Message();
        content = std::move(result.content);
    }
    static inline std::unique_ptr<GameContent> content;
};

TEST_F(ShippedWeaponsTest, EveryCarsStarterWeaponIsThereAndFitsOneOfItsMounts) {
    ASSERT_TRUE(content->weapons);
    for (const Vehicle& car : content->vehicles.Vehicles) {
        const Weapon* starter = content->weapons->Find(car.StarterWeaponId);
        ASSERT_NE(starter, nullptr) << car.Name;
        // One mount of the right type is enough; the others may be of any type.
        EXPECT_NE(std::find(car.SlotLayout.begin(), car.SlotLayout.end(), starter->SlotType),
                  car.SlotLayout.end())
            << car.Name;
    }
}

// Fires one projectile of the weapon's template and tells what it is.
template <class Shot> bool FiresA(const Weapon& weapon) {
    engine::World world;
    engine::GameObject* made = weapon.Model.Instantiate();
    auto* gun = made->GetComponent<WeaponControllerBulletBased>();
    // A weapon that is not bullet based, or lacks its muzzle or flash, counts as not firing the
    // shot. The pointers are tested here because the lines below use the gun.
    if (!gun || !gun->Muzzle() || !gun->muzzleFlash) return false;
    // A mask has one bit per layer, so layer 8 gives 1 << 8 = 256. Equality means that the gun
    // targets the enemy layer and no other.
    EXPECT_EQ(gun->TargetsLayerMask(), 1 << GameLayers::Enemy);
    engine::GameObject* shot = gun->bulletPrefab.Instantiate();
    EXPECT_EQ(shot->layer(), GameLayers::Projectile);
    // The cast also accepts types derived from Shot, so FiresA<Bullet> holds for any shot that is
    // a Bullet.
    return dynamic_cast<Shot*>(shot->GetComponent<Bullet>()) != nullptr;
}

// Tells whether the built weapon has this controller on its root object. The World lives only for
// the call, so the answer is a bool and no pointer to the component gets out.
template <class Gun> bool IsA(const Weapon& weapon) {
    engine::World world;
    return weapon.Model.Instantiate()->GetComponent<Gun>() != nullptr;
}

TEST_F(ShippedWeaponsTest, EveryGunAndShotKindIsUsed) {
    const WeaponCatalogue& arms = *content->weapons;
    // Asserted together up front, because the lines below dereference each of the five.
    ASSERT_TRUE(arms.Find(1) && arms.Find(2) && arms.Find(3) && arms.Find(4) && arms.Find(5));
    EXPECT_TRUE(FiresA<RicochetBullet>(*arms.Find(1))) << "a ricochet minigun";
    EXPECT_TRUE(IsA<WeaponControllerShotgun>(*arms.Find(2))) << "a shotgun";
    EXPECT_TRUE(FiresA<BouncyBulletSniper>(*arms.Find(3))) << "a bouncing sniper";
    EXPECT_TRUE(FiresA<Bullet>(*arms.Find(4))) << "a plain cannon";
    EXPECT_TRUE(IsA<WeaponControllerSide>(*arms.Find(5))) << "side guns";
    // Weapon 5 is checked twice, once for its controller and once for its shot, as either could be
    // right without the other.
    EXPECT_TRUE(FiresA<BulletSidegun>(*arms.Find(5))) << "with splitting shells";
    EXPECT_EQ(arms.Find(5)->SlotType, WeaponSlotType::side);
}

TEST_F(ShippedWeaponsTest, EveryAreaWeaponKindIsUsedWithItsUpgradeAndAPlaceInTheChests) {
    const WeaponCatalogue& arms = *content->weapons;
    for (int id = 6; id <= 10; ++id) {
        ASSERT_NE(arms.Find(id), nullptr) << id;
        EXPECT_NE(arms.Find(id)->WeaponUpgradeItem, nullptr) << id;
    }
    // One World holds the five weapons, so the component pointers taken below stay valid to the
    // end of the test.
    engine::World world;
    auto* aura = arms.Find(6)->Model.Instantiate()->GetComponent<WeaponControllerDamageArea>();
    ASSERT_NE(aura, nullptr) << "a damage aura";
    ASSERT_NE(aura->gameObject()->GetComponentInChildren<AreaOfEffect>(), nullptr);
    // The area may sit on the weapon or on a child, hence the search through the children. The
    // offset is what sets the plow apart from the aura, which also has an area.
    auto* plow = arms.Find(7)->Model.Instantiate()->GetComponentInChildren<AreaOfEffect>();
    ASSERT_NE(plow, nullptr) << "a front cone";
    EXPECT_TRUE(plow->hasOffset);
    auto* blades = arms.Find(8)->Model.Instantiate()->GetComponent<WeaponControllerSpinningBlades>();
    ASSERT_NE(blades, nullptr) << "spinning blades";
    // The flag is on the blade made from the prefab, so one has to be instantiated to see it.
    EXPECT_TRUE(blades->bulletPrefab.Instantiate()->GetComponent<Bullet>()->isChild);
    auto* flamer = arms.Find(9)->Model.Instantiate()->GetComponent<WeaponControllerParticleBased>();
    ASSERT_NE(flamer, nullptr) << "a flamethrower";
    ASSERT_TRUE(flamer->ParticleSystemProjectile);
    EXPECT_TRUE(flamer->ParticleSystemProjectile->collision.enabled);
    auto* rockets = arms.Find(10)->Model.Instantiate()->GetComponent<WeaponControllerBulletBased>();
    ASSERT_NE(rockets, nullptr) << "a rocket launcher";
    // Followed through three steps: the launcher's prefab gives the rocket, the rocket's own
    // template gives the area, and that area must remove itself.
    const Bullet* rocket = rockets->bulletPrefab.Instantiate()->GetComponent<Bullet>();
    ASSERT_TRUE(rocket->aoe) << "whose shells leave an area";
    EXPECT_TRUE(rocket->aoe.Instantiate()->GetComponent<AreaOfEffect>()->selfDestruct);
    // Each level's pool must offer all five area weapons. The search compares addresses, so a pool
    // has to point to the catalogue's own records.
    for (const auto& pool : content->lottery->weapons.pools) {
        for (int id = 6; id <= 10; ++id)
            EXPECT_NE(std::find(pool.begin(), pool.end(), arms.Find(id)), pool.end()) << id;
    }
}

// One way to break the weapons file, and the error it must lead to. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Refusal {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* path;
    const char* rule; // part of the rule's text
    // The default suits the cases reported in the weapons file; a case reported elsewhere gives
    // its own as the last value.
    const char* file = "weapons.json";
};

// Joins the loaded content with a parameter, so each refusal runs as a test of its own and a
// failure does not stop the others.
class WeaponRefusalTest : public ShippedWeaponsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WeaponRefusalTest, BrokenWeaponsAreRefusedWithPathAndRule) {
    nlohmann::json weapons = nlohmann::json::parse(ShippedWeapons());
    GetParam().edit(weapons);
    const WeaponsLoadResult result = WeaponLoader::Load(weapons.dump(), *content);
    ASSERT_TRUE(result.error);
    // A refusal gives no catalogue at all, not one that lacks the broken weapon.
    EXPECT_FALSE(result.weapons);
    EXPECT_EQ(result.error->file, GetParam().file);
    EXPECT_EQ(result.error->path, GetParam().path);
    // Only a part of the rule is searched for, so the wording around it may change; file and path
    // must match exactly.
    EXPECT_NE(result.error->rule.find(GetParam().rule), std::string::npos) << result.error->Message();
}

// Indexes count from 0. Where a field is in the wrong place, such as a split, an area or a shot,
// it is copied from a weapon that rightly has it, so its own contents give no reason for the
// refusal. A field that is missing is reported at the object that needs it, for example
// "weapons[5]" without its area. Removing the weapon at index 3 is the case reported in
// vehicles.json, because there a car's starter weapon no longer leads anywhere. The last argument
// names each test after its parameter.
INSTANTIATE_TEST_SUITE_P(
    Rules, WeaponRefusalTest,
    ::testing::Values(
        Refusal{"RepeatedId", [](auto& w) { w["weapons"][1]["id"] = 1; }, "weapons[1].id", "repeats"},
        Refusal{"UnknownSlot", [](auto& w) { w["weapons"][0]["slot"] = "roof"; }, "weapons[0].slot",
                "one of top"},
        Refusal{"UnknownUpgrade", [](auto& w) { w["weapons"][0]["upgradeItem"] = "Nope"; },
                "weapons[0].upgradeItem", "names no stat item"},
        Refusal{"ShotgunOfOne", [](auto& w) { w["weapons"][1]["burstCount"] = 1; }, "weapons[1].burstCount",
                "at least 2 pellets"},
        Refusal{"SpreadWithoutPlaces", [](auto& w) { w["weapons"][3]["spreadHorizontal"] = 10; },
                "weapons[3].spreadHorizontal", "2 or more shots"},
        Refusal{"ShotTooFast", [](auto& w) { w["weapons"][3]["shot"]["mass"] = 0.1; }, "weapons[3].shot.mass",
                "launches at 200"},
        Refusal{"SplitOnAPlainShot",
                [](auto& w) { w["weapons"][3]["shot"]["split"] = w["weapons"][4]["shot"]["split"]; },
                "weapons[3].shot.split", "only side-gun shells split"},
        Refusal{"ShellWithoutSplit", [](auto& w) { w["weapons"][4]["shot"].erase("split"); },
                "weapons[4].shot", "needs its split"},
        Refusal{"BounceLimitOnAPlainShot", [](auto& w) { w["weapons"][3]["shot"]["bounceLimit"] = 2; },
                "weapons[3].shot.bounceLimit", "only bouncing shots"},
        Refusal{"StarterMissing", [](auto& w) { w["weapons"].erase(3); }, "vehicles[3].starterWeapon",
                "names no weapon of weapons.json", "vehicles.json"},
        Refusal{"StarterDoesNotFit", [](auto& w) { w["weapons"][0]["slot"] = "front"; }, "weapons",
                "needs a front slot"},
        Refusal{"UnknownField", [](auto& w) { w["weapons"][2]["colour"] = "#FFFFFF"; }, "weapons[2].colour",
                "not a known field"},
        Refusal{"AreaWeaponWithoutArea", [](auto& w) { w["weapons"][5].erase("area"); }, "weapons[5]",
                "needs its area"},
        Refusal{"StayingAreaWithoutTick", [](auto& w) { w["weapons"][5].erase("aoeTickRate"); },
                "weapons[5]", "tick above 0"},
        Refusal{"AreaOnAGun", [](auto& w) { w["weapons"][3]["area"] = w["weapons"][5]["area"]; },
                "weapons[3].area", "only damage-area"},
        Refusal{"ShotOnAnArea", [](auto& w) { w["weapons"][5]["shot"] = w["weapons"][3]["shot"]; },
                "weapons[5].shot", "fires no shots"},
        Refusal{"BladesThatExpire", [](auto& w) { w["weapons"][7]["bulletLifetime"] = 2; },
                "weapons[7].bulletLifetime", "never expire"},
        Refusal{"BladeWithMass", [](auto& w) { w["weapons"][7]["shot"]["mass"] = 1; }, "weapons[7].shot.mass",
                "no body"},
        Refusal{"SprayWithoutInterval", [](auto& w) { w["weapons"][8].erase("burstInterval"); },
                "weapons[8]", "burst interval"},
        Refusal{"BlastWithoutLifetime", [](auto& w) { w["weapons"][9].erase("aoeLifetime"); },
                "weapons[9].shot.aoe", "aoeLifetime"}),
    [](const auto& info) { return info.param.name; });

} // namespace
