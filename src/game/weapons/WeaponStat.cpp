/*
 * Fills one row of the weapon table from a weapon controller. Init binds the row and writes the
 * icon, name and mount once; UpdateDisplay writes the time and damage figures, at Init and again
 * whenever the row is enabled. Between such calls the figures stand still.
 */
#include "game/weapons/WeaponStat.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawner.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"

#include <string>

namespace game {

namespace {

// A label that is not set is skipped, so a row may go without some of its texts.
void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

} // namespace

float WeaponStat::activeTime() const {
    const WeaponController* controller = weapon.Get();
    const EnemySpawner* spawner = EnemySpawner::Instance();
    if (!controller) return 0.0f;
    // A weapon first run at 90 seconds shows 35 seconds of use when the level clock reads 125.
    return (spawner ? spawner->Timer() : 0.0f) - controller->EquipTime();
}

void WeaponStat::Init(WeaponController& controller) {
    weapon = &controller;
    if (const game::WeaponSlot* slot = controller.WeaponSlot.Get())
        Show(weaponSlotDisplay, std::string(WeaponSlotTypeName(slot->SlotType())));
    Show(weaponIcon, controller.WeaponData->Icon);
    Show(weaponNameDisplay, controller.WeaponData->DisplayName);
    UpdateDisplay();
}

void WeaponStat::OnEnable() {
    // The row may be enabled before Init has bound a weapon, when there are no figures to show.
    if (weapon) UpdateDisplay();
}

void WeaponStat::UpdateDisplay() {
    const WeaponController* controller = weapon.Get();
    if (!controller) return;
    const engine::NumberFormat::MinutesAndSeconds span = engine::NumberFormat::SplitTimeSpan(activeTime());
    Show(activeTimeDisplay,
         engine::NumberFormat::TwoDigits(span.minutes) + ":" + engine::NumberFormat::TwoDigits(span.seconds));
    Show(totalDamageDisplay, engine::NumberFormat::Whole(controller->TotalDamage()));
    Show(effectiveDamageDisplay, engine::NumberFormat::Whole(controller->EffectiveDamage()));
}

} // namespace game
