/*
 * Keeps a ring of evenly spaced blades around the muzzle and lays it out again when the size or
 * blade amount stat changes. Start subscribes to both stats and builds the first ring. Each
 * handler takes its own new value and reads the other stat afresh, and both end in SetUpBlades,
 * which reuses blades by index and creates only the missing ones. The stat containers are kept so
 * that OnDestroy can unsubscribe from them.
 */
#include "game/weapons/WeaponControllerSpinningBlades.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/stats/StatController.h"
#include "game/stats/StatReading.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Weapon.h"

namespace game {

void WeaponControllerSpinningBlades::Start() {
    WeaponControllerPermanent::Start();
    StatController* stats = RunStats();
    // On this early return both containers stay null, which is why OnDestroy checks them.
    if (!WeaponData || !stats) return;
    sizeModifier = stats->GetStatContainer(StatType::SizeModifier);
    sizeModifier->OnValueChanged.Add(this, &WeaponControllerSpinningBlades::OnSizeModifierChanged);
    bladeAmount = stats->GetStatContainer(StatType::WeaponSpinningBladeAmount);
    bladeAmount->OnValueChanged.Add(this, &WeaponControllerSpinningBlades::OnBladeAmountChanged);
    SetUpBlades(GetStatValue(StatType::SizeModifier),
                StatReading::Count(GetStatValue(StatType::WeaponSpinningBladeAmount)));
}

void WeaponControllerSpinningBlades::OnDestroy() {
    WeaponControllerPermanent::OnDestroy();
    if (sizeModifier)
        sizeModifier->OnValueChanged.Remove(this, &WeaponControllerSpinningBlades::OnSizeModifierChanged);
    if (bladeAmount)
        bladeAmount->OnValueChanged.Remove(this, &WeaponControllerSpinningBlades::OnBladeAmountChanged);
}

void WeaponControllerSpinningBlades::OnSizeModifierChanged(float newValue, float /*previousValue*/) {
    SetUpBlades(newValue, StatReading::Count(GetStatValue(StatType::WeaponSpinningBladeAmount)));
}

void WeaponControllerSpinningBlades::OnBladeAmountChanged(float newValue, float /*previousValue*/) {
    SetUpBlades(GetStatValue(StatType::SizeModifier), StatReading::Count(newValue));
}

void WeaponControllerSpinningBlades::SetUpBlades(float distance, int count) {
    const int n = count + WeaponData->BurstCount;
    if (n <= 0 || !muzzle) return;
    const engine::Vector3 centre = muzzle->position();
    // The size stat works as a percentage of Range: 150 with a Range of 2 puts the blades 3 units
    // from the centre.
    const engine::Vector3 arm{0.0f, distance * 0.01f * WeaponData->Range, 0.0f};
    for (int i = 0; i < n; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= blades.size()) {
            engine::GameObject* made = bulletPrefab.InstantiateAt(centre);
            Bullet* blade = made->GetComponent<Bullet>();
            if (blade) blade->Controller = this;
            // Stored even when null, so that list positions keep matching the index and the same
            // place is not created again at the next change.
            blades.emplace_back(blade);
        }
        Bullet* blade = blades[index].Get();
        if (!blade) continue;
        // Four blades stand at 0, 90, 180 and 270 degrees; a fifth narrows the step to 72, so the
        // existing blades have to move too.
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(
            360.0f / static_cast<float>(n) * static_cast<float>(i), engine::Vector3::forward());
        blade->transform().SetPosition(centre + turn * arm);
    }
}

} // namespace game
