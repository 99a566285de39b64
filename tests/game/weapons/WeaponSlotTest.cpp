/*
 * Checks how a slot holds its weapon: it moves the weapon along on each tick, adds a turntable
 * when one is equipped, and reads as empty once the weapon is destroyed. The weapon is not made a
 * child of the slot, so its rotation stays its own.
 */
#include "game/weapons/WeaponSlot.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Adds no behaviour, so a change in position or rotation comes from the slot.
struct Gun : WeaponController {};

} // namespace

TEST(WeaponSlot, CarriesItsWeaponAlongButLeavesItsAimAlone) {
    engine::World world;
    engine::GameObject* car = world.CreateGameObject("Car");
    engine::GameObject* mount = world.CreateGameObject("Slot", &car->transform());
    mount->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* slot = mount->AddComponent<WeaponSlot>();
    auto* gun = world.CreateGameObject("Gun")->AddComponent<Gun>();
    const engine::Quaternion aim = engine::Quaternion::Euler(-90.0f, 0.0f, 30.0f);
    gun->transform().SetRotation(aim);
    slot->SetEquippedWeapon(gun);
    EXPECT_EQ(slot->EquippedWeapon(), gun);

    car->transform().SetPosition({10.0f, -4.0f, 0.0f});
    car->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // Turning the car by 90 degrees swings the slot's offset from (0, 1.5) to (-1.5, 0), so slot
    // and gun end at (8.5, -4).
    world.Tick(0.02f);
    EXPECT_EQ(gun->transform().position(), slot->transform().position());
    EXPECT_EQ(gun->transform().rotation(), aim);
}

TEST(WeaponSlot, PutsItsTurntableUnderANewWeapon) {
    engine::World world;
    auto* bare = world.CreateGameObject("Bare")->AddComponent<WeaponSlot>();
    auto* plated = world.CreateGameObject("Plated")->AddComponent<WeaponSlot>();
    plated->rotationPlate = engine::Template("Turntable", [](engine::GameObject&) {});
    bare->SetEquippedWeapon(world.CreateGameObject("GunA")->AddComponent<Gun>());
    plated->SetEquippedWeapon(world.CreateGameObject("GunB")->AddComponent<Gun>());
    // Equipping adds no child without a plate, and exactly the turntable with one.
    EXPECT_EQ(bare->transform().childCount(), 0);
    ASSERT_EQ(plated->transform().childCount(), 1);
    EXPECT_EQ(plated->transform().GetChild(0)->gameObject()->name(), "Turntable");
}

TEST(WeaponSlot, AWeaponThatIsGoneLeavesTheSlotEmpty) {
    engine::World world;
    auto* slot = world.CreateGameObject("Slot")->AddComponent<WeaponSlot>();
    auto* gun = world.CreateGameObject("Gun")->AddComponent<Gun>();
    slot->SetEquippedWeapon(gun);
    engine::Destroy(gun->gameObject());
    // The tick lets the destruction take effect before the slot is asked.
    world.Tick(0.02f);
    EXPECT_EQ(slot->EquippedWeapon(), nullptr);
}
