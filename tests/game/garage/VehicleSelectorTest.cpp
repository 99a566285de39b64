/*
 * Checks which car the garage shows, which one it selects and stores, and what its labels, mounts
 * and stats then say. The fixture builds three cars with known numbers and unlocks car 1, and a
 * test unlocks more or stores a selection before Frame() starts the selector. ChangeVehicle() then
 * moves along the list, and a locked car can be shown without becoming the selection. Two further
 * tests cover the stat rows, which compare the player's totals with base values, and the turning
 * of the stand by dragging.
 */
#include "game/garage/VehicleSelector.h"

#include "GarageFixture.h"
#include "engine/core/Template.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/VehicleContainer.h"
#include "game/effects/Rotator.h"
#include "game/enemies/Level.h"
#include "game/garage/BuyButton.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/VehicleStatsInfo.h"
#include "game/garage/VehicleUnlocker.h"
#include "game/garage/VehicleWeaponSlotsInfo.h"
#include "game/stats/Stat.h"
#include "game/stats/StatItem.h"

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

using engine::DefaultControls::CreateText;

// Three cars (ids 1, 2, 3; 2 and 3 won on levels 0 and 1), their stand models and labels.
class VehicleSelectorTest : public GarageFixture {
protected:
    VehicleSelectorTest() : levels(2) {
        health.DisplayName = "Max Health";
        health.Unit = "HP";
        health.Type = StatType::MaxHealth;
        speed.DisplayName = "Speed";
        speed.Unit = "%";
        speed.Type = StatType::MovementSpeedModifier;
        levels[0].DisplayName = "Rust Flats";
        levels[1].DisplayName = "Ashen Suburbs";
        // One row per car, health first and then speed. These are changes on top of the base of
        // 100 each, so car 2 gives 160 health and 90 speed.
        const float values[][2] = {{20.0f, 0.0f}, {60.0f, -10.0f}, {0.0f, 25.0f}};
        for (int id = 1; id <= 3; ++id) {
            auto& item = items.emplace_back(std::make_unique<StatItem>());
            item->StatValues = {std::make_shared<const StatValue>(health, values[id - 1][0]),
                                std::make_shared<const StatValue>(speed, values[id - 1][1])};
            Vehicle car;
            car.ID = id;
            car.Name = "Car " + std::to_string(id);
            car.Model = "Car" + std::to_string(id);
            // The car keeps a plain pointer. Growing the item list does not move the items,
            // because they are held by unique_ptr.
            car.VehicleStatsItem = item.get();
            car.StarterWeaponId = 7;
            car.Price = 100 * id;
            // Two top mounts for a weapon of type top let a test show that its icon appears on the
            // first of them alone.
            car.SlotLayout = {WeaponSlotType::side, WeaponSlotType::top, WeaponSlotType::top};
            // The unlock level is an index into levels: car 2 gets 0 and car 3 gets 1. Car 1 is
            // left without one.
            if (id > 1) car.UnlockLevel = id - 2;
            vehicles.Vehicles.push_back(car);
            // The template names come from the car itself, so they match what is looked up later.
            // An empty builder is enough, as the tests just ask whether a model exists.
            for (const std::string& name : {car.GarageModel(), car.GarageLockedModel()})
                templates.Add(engine::Template(name, [](engine::GameObject&) {}));
        }
        Weapon& gun = weapons.Add(std::make_unique<WeaponLook>());
        gun.Id = 7;
        gun.DisplayName = "Ricochet Minigun";
        gun.Icon = "MG";
        gun.SlotType = WeaponSlotType::top;

        selector = Create<VehicleSelector>("VehicleSelector");
        selector->VehicleContainer = &vehicles;
        selector->Weapons = &weapons;
        selector->Levels = &levels;
        selector->Templates = &templates;
        engine::Transform* c = &canvas->transform();
        selector->vehicleNameDisplay = CreateText("Name", c, "");
        selector->vehicleStatsDisplay = CreateText("Stats", c, "");
        selector->vehicleStarterWeaponName = CreateText("Weapon", c, "");
        selector->vehicleStarterWeaponSlotDisplay = CreateText("Slot", c, "");
        selector->vehicleUnlockConditionDisplay = CreateText("Unlock", c, "");
        selector->vehicleStarterWeaponIcon = CreateText("Icon", c, "");
        selector->lockedDisplay = world.CreateGameObject("Locked");
        auto* buy = Create<BuyButton>("Buy");
        selector->buyButton = buy;
        garage->VehicleSelector = selector;
        base.StatValues = {std::make_shared<const StatValue>(health, 100.0f),
                           std::make_shared<const StatValue>(speed, 100.0f)};
        // The player's stats start from these values, and the selected car adds to them.
        garage->defaultPlayerStats = &base;
        slots = Create<VehicleWeaponSlotsInfo>("Slots");
        slots->Weapons = &weapons;
        // The order of the children matters: SlotRows() reads the icon from child 0 and the name
        // from child 1.
        slots->slotRowTemplate = engine::Template("Row", [](engine::GameObject& root) {
            CreateText("Icon", &root.transform(), "");
            CreateText("Name", &root.transform(), "");
        });
        selector->vehicleWeaponSlotsInfo = slots;
        // Cars 2 and 3 stay locked unless a test unlocks them, which it does before Frame().
        VehicleUnlocker::UnlockVehicle(1);
    }

    // Joins the icon and name of each mount with a bar, so a top mount with the weapon reads
    // "MG|top" and an empty side mount reads "|side".
    std::vector<std::string> SlotRows() const {
        std::vector<std::string> rows;
        for (const auto& row : slots->WeaponSlotInfos) {
            const auto& t = row->transform();
            rows.push_back(t.GetChild(0)->gameObject()->GetComponent<engine::Text>()->text + "|" +
                           t.GetChild(1)->gameObject()->GetComponent<engine::Text>()->text);
        }
        return rows;
    }

    Stat health, speed;
    std::vector<Level> levels;
    std::vector<std::unique_ptr<StatItem>> items;
    StatItem base;
    VehicleContainer vehicles;
    WeaponCatalogue weapons;
    engine::TemplateRegistry templates;
    VehicleSelector* selector = nullptr;
    VehicleWeaponSlotsInfo* slots = nullptr;
};

TEST_F(VehicleSelectorTest, BrowsingWrapsRoundAtBothEnds) {
    Frame();
    EXPECT_EQ(selector->ShownVehicleId(), 1);
    // One step back from the first car leads to the last, and one step on from the last leads to
    // the first.
    selector->ChangeVehicle(-1);
    EXPECT_EQ(selector->ShownVehicleId(), 3);
    selector->ChangeVehicle(1);
    EXPECT_EQ(selector->ShownVehicleId(), 1);
    selector->ChangeVehicle(1);
    // Car 2 is locked here and still returned. SelectedVehicle() gives the car on the stand,
    // whereas SelectedVehicleId() stays with the last unlocked one.
    EXPECT_EQ(selector->SelectedVehicle().ID, 2);
}

TEST_F(VehicleSelectorTest, ALockedCarIsShownButNeverSelected) {
    Frame();
    const float withCar = garage->StatController().GetStatValue(StatType::MaxHealth);
    // The base of 100 plus the 20 of car 1.
    EXPECT_EQ(withCar, 120.0f);
    selector->ChangeVehicle(1);
    EXPECT_EQ(selector->ShownVehicleId(), 2);
    EXPECT_EQ(selector->SelectedVehicleId(), 1);
    // The store keeps car 1 as well, so browsing past a locked car does not change what is loaded
    // next time.
    EXPECT_EQ(store->GetInt("SelectedVehicleID"), 1);
    EXPECT_EQ(selector->vehicleUnlockConditionDisplay->text, "Win Rust Flats!");
    EXPECT_EQ(selector->vehicleStatsDisplay->text, "???");
    EXPECT_EQ(selector->vehicleStarterWeaponName->text, "Unknown Weapon");
    EXPECT_EQ(selector->vehicleStarterWeaponIcon->text, "?");
    EXPECT_TRUE(selector->lockedDisplay->activeSelf());
    EXPECT_EQ(garage->StatController().GetStatValue(StatType::MaxHealth), 100.0f); // nothing of the car
    // The mounts of a locked car are listed, but without the icon of its starter weapon.
    EXPECT_EQ(SlotRows(), (std::vector<std::string>{"|side", "|top", "|top"}));
    EXPECT_NE(selector->SelectedModel(), nullptr);
}

TEST_F(VehicleSelectorTest, WinningALevelUnlocksTheCarTwoIdsOn) {
    VehicleUnlocker::UnlockVehicle(0 + 2); // what winning level 0 does
    Frame();
    selector->ChangeVehicle(1);
    EXPECT_EQ(selector->SelectedVehicleId(), 2);
    EXPECT_EQ(store->GetInt("SelectedVehicleID"), 2);
    EXPECT_FALSE(selector->lockedDisplay->activeSelf());
    // The button is hidden for an owned car although its price is still filled in: 100 * 2 = 200.
    EXPECT_FALSE(selector->buyButton->gameObject()->activeSelf());
    EXPECT_EQ(selector->buyButton->Price(), 200);
    EXPECT_TRUE(VehicleUnlocker::IsVehicleLocked(3));
}

TEST_F(VehicleSelectorTest, StatsAndMountsOfAnUnlockedCar) {
    VehicleUnlocker::UnlockVehicle(2);
    VehicleUnlocker::UnlockVehicle(3);
    Frame();
    // Each stat has its own line. A gain gets a plus sign, a loss brings its own minus, and zero
    // has no sign.
    EXPECT_EQ(selector->vehicleStatsDisplay->text, "+20 HP Max Health\n0 % Speed\n");
    EXPECT_EQ(SlotRows(), (std::vector<std::string>{"|side", "MG|top", "|top"})); // one icon, first match
    EXPECT_EQ(selector->vehicleStarterWeaponName->text, "Ricochet Minigun");
    EXPECT_EQ(selector->vehicleStarterWeaponSlotDisplay->text, "top");
    selector->ChangeVehicle(1);
    EXPECT_EQ(selector->vehicleStatsDisplay->text, "+60 HP Max Health\n-10 % Speed\n");
    selector->ChangeVehicle(1);
    EXPECT_EQ(selector->vehicleStatsDisplay->text, "0 HP Max Health\n+25 % Speed\n");
}

TEST_F(VehicleSelectorTest, AStoredCarNobodyHasFallsBackToTheFirstOnTheStand) {
    store->SetInt("SelectedVehicleID", 42);
    // Id 42 is unlocked on purpose. The fallback then comes from the car not being in the list and
    // not from a lock.
    VehicleUnlocker::UnlockVehicle(42);
    Frame();
    EXPECT_EQ(selector->ShownVehicleId(), 1);
    EXPECT_EQ(selector->SelectedVehicleId(), 1);
}

TEST_F(VehicleSelectorTest, StatRowsCompareWithTheBaseValues) {
    auto* rows = Create<VehicleStatsInfo>("Rows");
    rows->DefaultValuesStatItem = &base;
    rows->statRowTemplate = engine::Template("Row", [](engine::GameObject& root) {
        // The value must be the second child, because the lambda below reads child 1.
        CreateText("Name", &root.transform(), "");
        CreateText("Value", &root.transform(), "");
    });
    VehicleUnlocker::UnlockVehicle(2);
    store->SetInt("SelectedVehicleID", 2);
    Frame();
    rows->ShowVehicleStats(garage->StatController());
    ASSERT_EQ(rows->StatInfos.size(), 2u);
    // The row is looked up again at each call, so the lambda also works after ShowVehicleStats()
    // has rebuilt the list.
    auto value = [&](int row) {
        return rows->StatInfos[static_cast<std::size_t>(row)]
            ->transform()
            .GetChild(1)
            ->gameObject()
            ->GetComponent<engine::Text>();
    };
    // The text is the total and not the change: 100 + 60 = 160. The colour comes from comparing it
    // with the base, so 160 is above 100 and positive, while 90 is below and negative.
    EXPECT_EQ(value(0)->text, "+160 HP");
    EXPECT_EQ(value(0)->color, rows->positiveColor);
    EXPECT_EQ(value(1)->text, "+90 %");
    EXPECT_EQ(value(1)->color, rows->negativeColor);
    // Showing stats a second time must not append rows. An empty controller keeps both rows and
    // sets their values to 0.
    rows->ShowVehicleStats(StatController{});
    EXPECT_EQ(rows->StatInfos.size(), 2u);
    EXPECT_EQ(value(0)->text, "0 HP");
    EXPECT_EQ(VehicleStatsInfo::ValueText(-3.5f, "%"), "-3.5 %");
}

} // namespace

namespace {

TEST_F(GarageFixture, DraggingTurnsTheViewAndTheRotatorFollows) {
    engine::GameObject* pivot = world.CreateGameObject("StandPivot");
    auto* rotator = pivot->AddComponent<game::Rotator>();
    rotator->Direction = {0.0f, 0.0f, 10.0f};
    // The camera hangs below the pivot, so turning the pivot carries the camera round with it.
    engine::GameObject* camera = world.CreateGameObject("Camera", &pivot->transform());
    auto* controller = camera->AddComponent<game::GarageCameraController>();
    controller->rotationSpeed = 2.0f;
    controller->rotator = rotator;
    Frame();
    rotator->SetEnabled(false); // only the drag turns it here
    const float before = pivot->transform().localEulerAngles().z;
    // This tick sets the frame time of 0.1 s that the drag is multiplied by. With the rotator off,
    // the tick itself does not turn the pivot.
    world.Tick(0.1f);
    controller->BeginDrag({100.0f, 300.0f, 0.0f});
    controller->Drag({115.0f, 320.0f, 0.0f}); // 0.1 s x 2 x 15 px = 3 degrees
    EXPECT_NEAR(pivot->transform().localEulerAngles().z - before, 3.0f, 1e-3f);
    EXPECT_EQ(rotator->Direction.z, 10.0f);
    // The distance counts from the last drag position, not from the start: 105 - 115 = -10 px
    // gives -2 degrees, which leaves 1 of the 3. The rotator keeps its speed of 10 and takes over
    // the new sense of turning.
    controller->Drag({105.0f, 320.0f, 0.0f});
    EXPECT_NEAR(pivot->transform().localEulerAngles().z - before, 1.0f, 1e-3f);
    EXPECT_EQ(rotator->Direction.z, -10.0f);
}

} // namespace
