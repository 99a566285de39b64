#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/WeaponControllerPermanent.h"

#include <memory>
#include <vector>

namespace game {

class Bullet;
class StatContainer;

// A permanent weapon keeping a ring of blades around the car: BurstCount blades plus the blade
// amount stat, on a ring of Range scaled by the size stat. More blades join as the amount grows;
// none is ever taken away.
class WeaponControllerSpinningBlades : public WeaponControllerPermanent {
public:
    const std::vector<engine::Ref<Bullet>>& Blades() const { return blades; }

    void Start() override;
    void OnDestroy() override;

private:
    void SetUpBlades(float distance, int count);
    void OnSizeModifierChanged(float newValue, float previousValue);
    void OnBladeAmountChanged(float newValue, float previousValue);

    std::vector<engine::Ref<Bullet>> blades;
    std::shared_ptr<StatContainer> sizeModifier;
    std::shared_ptr<StatContainer> bladeAmount;
};

} // namespace game
