#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <string>

namespace Nimbo {

// The consent popup: analytics and ads wait until the player accepted the privacy policy once.
class NimboPrivacyPolicy : public engine::Component, public engine::Singleton<NimboPrivacyPolicy> {
public:
    static constexpr const char* AcceptedKey = "AcceptedPrivacyPolicy";

    // Authored
    engine::Ref<engine::GameObject> Popup;
    std::string PrivacyPolicyLink;

    engine::Event<> PolicyAcceptedEvent;

    // As stored: "true" once accepted, anything else is not.
    static bool StoredAccepted();
    bool Accepted() const { return accepted; }
    void OpenPrivacyPolicy();
    void AcceptPrivacyPolicy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool accepted = false;
};

} // namespace Nimbo
