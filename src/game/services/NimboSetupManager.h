#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Nimbo {

// The garage's start: the screen kept awake, vehicle 1 for everyone, and nothing that tracks or
// advertises before the privacy policy is accepted. The very first consent sends the player
// straight into level 0.
class NimboSetupManager : public engine::Component {
public:
    static constexpr const char* FirstTimeKey = "FirstTime";
    static constexpr const char* PrivacyAcceptedEvent = "PrivacyAccepted";

    // Authored: each inactive until consent.
    engine::Ref<engine::GameObject> ThirdParty;
    engine::Ref<engine::GameObject> Tracking;
    engine::Ref<engine::GameObject> Music;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FirstTimeCheck();
};

} // namespace Nimbo
