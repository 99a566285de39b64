/*
 * Checks what the player is shown about weapons: cooldown tiles, and rows with time in use and
 * damage totals. Equip mounts a gun and links it with the fixture's slot; tiles read the weapon
 * through that slot, while a row takes it directly through Init. Some tests build a display by
 * hand, others let the game controller or the table create them. Most displays refresh on a tick,
 * so a step usually lies between a change and its check.
 */
#include "WeaponTestKit.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponTemplates.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/weapons/CooldownDisplay.h"
#include "game/weapons/WeaponSlot.h"
#include "game/weapons/WeaponStat.h"
#include "game/weapons/WeaponStats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using weaponkit::kStep;
using weaponkit::TestStats;

namespace {

// Fires wherever it points, so its cooldown runs from the first step.
struct FreeGun : WeaponController {
    void FixedUpdate() override { TargetingAttackCycle(); }
};

struct ReadoutTest : ::testing::Test {
    engine::World world;
    TestStats stats;
    Weapon record;
    // Created in a member initialiser, so world has to stay declared above it.
    WeaponSlot* slot = world.CreateGameObject("Slot")->AddComponent<WeaponSlot>();

    ReadoutTest() {
        record.DisplayName = "Rust Minigun";
        record.Icon = "MG";
        record.FireInterval = 1.0f;
        record.RotationSpeed = 0.0f;
        slot->slotType = WeaponSlotType::side;
    }
    // The link goes both ways: the gun knows its slot and the slot its weapon. The record may
    // still be edited afterwards, because the gun reads it when it hits.
    FreeGun* Equip() {
        auto* gun = weaponkit::Mount<FreeGun>(record, stats);
        gun->requiresTarget = false;
        gun->WeaponSlot = slot;
        slot->SetEquippedWeapon(gun);
        return gun;
    }
    // Fills in just the overlay image and the slot; the icon and the two looks stay unset, as the
    // tile tests that use this do not check them.
    CooldownDisplay* Tile() {
        engine::GameObject* object = world.CreateGameObject("Tile");
        auto* tile = object->AddComponent<CooldownDisplay>();
        tile->cooldown = object->AddComponent<engine::Image>();
        tile->WeaponSlot = slot;
        return tile;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i)
            world.Tick(kStep);
    }
};

TEST_F(ReadoutTest, TheTileShowsTheCooldownAgainstTheRecordsInterval) {
    stats.Set(StatType::AttackSpeedModifier, 200.0f);
    CooldownDisplay* tile = Tile();
    Run(kStep);
    EXPECT_FLOAT_EQ(tile->cooldown->fillAmount, 1.0f) << "an empty slot leaves the tile as it is";
    Equip();
    Run(kStep);
    // At 200 percent attack speed the cooldown lasts 1.0 / 2 = 0.5 s, yet the overlay divides by
    // the record's 1.0 s, so it starts half full. After another 0.2 s, 0.3 remains.
    EXPECT_NEAR(tile->cooldown->fillAmount, 0.5f, 1e-4f) << "attack speed starts the overlay below full";
    Run(0.2f);
    EXPECT_NEAR(tile->cooldown->fillAmount, 0.3f, 1e-4f);
}

TEST_F(ReadoutTest, AWeaponWithoutAnIntervalPulsesItsTile) {
    record.FireInterval = 0.0f;
    Equip();
    CooldownDisplay* tile = Tile();
    float lowest = 1.0f;
    float highest = 0.0f;
    // Two seconds of frames, long enough for the alpha to reach both ends of its range, 0 and 0.5,
    // while the fill stays full.
    for (int frame = 0; frame < 120; ++frame) {
        world.Tick(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(tile->cooldown->fillAmount, 1.0f);
        lowest = std::min(lowest, tile->cooldown->color.a);
        highest = std::max(highest, tile->cooldown->color.a);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.01f);
    EXPECT_NEAR(highest, 0.5f, 0.01f);
    EXPECT_EQ(tile->cooldown->color.r, 0.0f);
}

TEST_F(ReadoutTest, ARowShowsTheWeaponsTimeInUseAndRoundedTotals) {
    auto* spawner = world.CreateGameObject("Spawner")->AddComponent<EnemySpawner>();
    Level level;
    level.WaveDuration = 600.0f;
    level.LevelTimeSlots.resize(2);
    spawner->Levels.push_back(level);
    // The run is 90 s old before the gun arrives, so a row that showed the time of the run instead
    // of the time in use would read 04:00, not 02:30.
    Run(90.0f);
    FreeGun* gun = Equip();
    Run(kStep);
    weaponkit::Dummy* dummy = world.CreateGameObject("Dummy")->AddComponent<weaponkit::Dummy>();
    dummy->health = 30.0f;
    record.Damage = 52.6f;
    // 52.6 damage meets 30 health: the total is rounded to 53, while the effective part stops at
    // the health that was left.
    gun->HitTarget(*dummy, {1, 0}, 1.0f);
    Run(150.0f);

    engine::GameObject* object = world.CreateGameObject("Row");
    auto* row = object->AddComponent<WeaponStat>();
    auto label = [&](const char* name) {
        return world.CreateGameObject(name, &object->transform())->AddComponent<engine::Text>();
    };
    // The labels have to be assigned before Init, which writes the texts into them.
    row->weaponIcon = label("Icon");
    row->weaponNameDisplay = label("Name");
    row->weaponSlotDisplay = label("Slot");
    row->activeTimeDisplay = label("Time");
    row->totalDamageDisplay = label("Total");
    row->effectiveDamageDisplay = label("Effective");
    row->Init(*gun);
    EXPECT_EQ(row->weaponIcon->text, "MG");
    EXPECT_EQ(row->weaponNameDisplay->text, "Rust Minigun");
    EXPECT_EQ(row->weaponSlotDisplay->text, "side");
    EXPECT_EQ(row->activeTimeDisplay->text, "02:30");
    EXPECT_EQ(row->totalDamageDisplay->text, "53");
    EXPECT_EQ(row->effectiveDamageDisplay->text, "30");
}

TEST_F(ReadoutTest, TheTableGetsARowForTheStarterAndEveryWeaponEquippedLater) {
    auto* player = world.CreateGameObject("Car")->AddComponent<Player>();
    player->WeaponSlots.emplace_back(slot);
    // Equipped before the table's first step, in which the table picks up weapons already in the
    // player's slots. Later ones reach it through OnWeaponEquipped.
    FreeGun* starter = Equip();
    auto* table = world.CreateGameObject("Table")->AddComponent<WeaponStats>();
    table->weaponStatPrefab =
        engine::Template("Row", [](engine::GameObject& root) { root.AddComponent<WeaponStat>(); });
    Run(kStep);
    ASSERT_EQ(table->Rows().size(), 1u);
    EXPECT_EQ(table->Rows()[0]->Weapon(), starter);

    FreeGun* chest = weaponkit::Mount<FreeGun>(record, stats);
    // The event alone adds the row, at once and without a tick; the new gun is not put into a slot
    // here.
    player->OnWeaponEquipped.Invoke(*chest);
    ASSERT_EQ(table->Rows().size(), 2u);
    EXPECT_EQ(table->Rows()[1]->Weapon(), chest);
    EXPECT_EQ(table->Rows()[1]->transform().parent(), &table->transform());
}

TEST_F(ReadoutTest, InALevelEachSlotGetsATileShowingItsWeaponsIconOrAFreePlace) {
    engine::LogCapture quiet; // this run controller has no car to place
    // Level data and a run controller together make this a level; the next test has neither and
    // expects no tiles.
    world.CreateGameObject("LevelData")->AddComponent<LevelDataHolder>();
    auto* run = world.CreateGameObject("GameController")->AddComponent<GameController>();
    engine::GameObject* tiles = world.CreateGameObject("WeaponCooldowns");
    run->WeaponCooldowns = tiles;
    run->cooldownDisplayPrefab = CooldownDisplayTemplate();
    // Made after the fixture's slot and before the first step, so it gets the second tile.
    auto* empty = world.CreateGameObject("Slot2")->AddComponent<WeaponSlot>();
    Run(kStep);
    ASSERT_EQ(tiles->transform().childCount(), 2);
    auto* first = tiles->transform().GetChild(0)->gameObject()->GetComponent<CooldownDisplay>();
    auto* second = tiles->transform().GetChild(1)->gameObject()->GetComponent<CooldownDisplay>();
    EXPECT_EQ(first->WeaponSlot.Get(), slot);
    EXPECT_EQ(second->WeaponSlot.Get(), empty);
    EXPECT_EQ(first->Icon->text, "");
    Equip();
    EXPECT_EQ(first->Icon->text, "MG") << "equipping shows the icon at once";
    // The icon changes with the equipping itself, but the switch between weapon look and empty
    // look is checked after a tick.
    Run(kStep);
    for (const CooldownDisplay* tile : {first, second}) {
        const bool armed = tile == first;
        EXPECT_EQ(tile->weaponLook->activeInHierarchy(), armed);
        EXPECT_EQ(tile->emptyLook->activeInHierarchy(), !armed) << "an empty slot reads as a free place";
    }
}

TEST_F(ReadoutTest, OutsideALevelSlotsMakeNoTiles) {
    Equip();
    Run(kStep);
    EXPECT_TRUE(world.FindObjectsOfType<CooldownDisplay>().empty());
}

} // namespace
