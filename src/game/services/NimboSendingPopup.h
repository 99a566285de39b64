#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Nimbo {

// How an upload goes: busy while sending, then succeeded (continue) or failed (retry or abort).
class NimboSendingPopup : public engine::Component {
public:
    enum class SendingState { Sending = 0, Failed = 1, Succeeded = 2 };

    engine::Event<> OnContinue;
    engine::Event<> OnRetry;
    engine::Event<> OnAbort;

    // Authored
    engine::Ref<engine::Text> succeededText;
    engine::Ref<engine::Text> failedText;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> abortButton;
    engine::Ref<engine::GameObject> loadingCircle;

    void SetState(SendingState state);

    void Awake() override;
    void OnEnable() override { SetState(SendingState::Sending); }

private:
    void Retry();
    void Continue();
    void Abort();
};

} // namespace Nimbo
