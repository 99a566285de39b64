/*
 * Refreshes one weapon tile each frame by reading the slot's equipped weapon, so a weapon gained
 * or lost shows without any notification.
 */
#include "game/weapons/CooldownDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"

#include <cmath>

namespace game {

void CooldownDisplay::SetIcon(const std::string& icon) {
    if (engine::Text* label = Icon.Get()) label->text = icon;
}

void CooldownDisplay::Update() {
    const game::WeaponSlot* slot = WeaponSlot.Get();
    const WeaponController* weapon = slot ? slot->EquippedWeapon() : nullptr;
    engine::Image* overlay = cooldown.Get();
    // Comes before the early return so that a slot without a weapon still switches to its empty
    // look.
    ShowEmpty(!weapon);
    if (!weapon || !overlay) return;
    const float interval = weapon->WeaponData->FireInterval;
    if (interval > 0.0f) {
        // Against the record's interval, so attack-speed bonuses start the overlay below full.
        overlay->fillAmount = weapon->AttackCooldown() / interval;
        return;
    }
    // The overlay stays full and only its alpha moves: sin times 0.25 plus 0.25 swings between 0
    // and 0.5, and 5 radians a second makes one pulse last about 1.26 s.
    overlay->fillAmount = 1.0f;
    timer += engine::Time::deltaTime() * 5.0f;
    overlay->color = engine::Color::black().WithAlpha(std::sin(timer) * 0.25f + 0.25f);
}

void CooldownDisplay::ShowEmpty(bool empty) {
    if (engine::GameObject* look = emptyLook.Get()) look->SetActive(empty);
    if (engine::GameObject* look = weaponLook.Get()) look->SetActive(!empty);
}

} // namespace game
