/*
 * Lets one gun fire from both flanks by making a copy of its model and using the copy's muzzle for
 * every second projectile. Start makes the copy and marks it passive, which keeps it from running
 * an attack cycle. Targeting and shots stay with the active gun, while LateUpdate holds each of
 * the two to the slot's rotation.
 */
#include "game/weapons/WeaponControllerSide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSlot.h"

namespace game {

void WeaponControllerSide::Start() {
    WeaponControllerBulletBased::Start();
    if (!IsPassive) MakeTwin();
}

void WeaponControllerSide::MakeTwin() {
    const game::WeaponSlot* slot = WeaponSlot.Get();
    if (!slot || !WeaponData) return;
    // The twin is a child of this gun, so its offset counts from here: with the slot at local x
    // 1.5 it is -3, which ends at -1.5 on the car.
    engine::GameObject* copy =
        WeaponData->Model.Instantiate(slot->transform().position(), transform().rotation(), &transform());
    auto* twin = copy->GetComponent<WeaponControllerSide>();
    if (!twin) return;
    // The mirrored place on the other flank.
    copy->transform().SetLocalPosition({-2.0f * slot->transform().localPosition().x, 0.0f, 0.0f});
    copy->transform().SetRotation(transform().rotation());
    copy->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    // Must be set before the twin's Start runs, or the twin would make a twin of its own, and so
    // on.
    twin->IsPassive = true;
    twin->WeaponData = WeaponData;
    twin->WeaponSlot = WeaponSlot;
    twin->runStats = runStats;
    passiveWeaponController = twin;
}

void WeaponControllerSide::FixedUpdate() {
    if (!IsPassive) TargetingAttackCycle();
}

void WeaponControllerSide::LateUpdate() {
    // Side guns point where their mount points; any turn toward a target is undone.
    if (const game::WeaponSlot* slot = WeaponSlot.Get())
        transform().SetRotation(slot->transform().rotation());
}

void WeaponControllerSide::InstantiateBullet(float bulletSpreadAngle, float bulletSpreadMultiplier) {
    WeaponControllerSide* twin = passiveWeaponController.Get();
    WeaponControllerBulletBased* side = usePassiveMuzzle && twin ? twin : this;
    const float angle = SpreadAngle(bulletSpreadAngle, bulletSpreadMultiplier);
    // The projectile belongs to the active gun, which keeps the totals of both sides.
    SpawnBullet(*side->Muzzle(), angle - WeaponData->BulletSpreadHorizontal / 2.0f);
    if (engine::ParticleSystem* flash = side->muzzleFlash.Get()) flash->Play(true);
    // Flips for each projectile and not for each attack, so the pellets of one burst alternate
    // sides as well.
    usePassiveMuzzle = !usePassiveMuzzle;
}

} // namespace game
