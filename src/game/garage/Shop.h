#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Nimbo {
class NimboRewardedVideoButton;
}

namespace game {

// The garage shop: gems for a rewarded video.
class Shop : public engine::Component {
public:
    // Authored
    engine::Ref<Nimbo::NimboRewardedVideoButton> shopGemsRewardedVideoButton;
    int gemsRewardQuantity = 25;

    void Start() override;
    void OnDestroy() override;

private:
    void GrantGems();
};

} // namespace game
