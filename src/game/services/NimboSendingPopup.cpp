/*
 * Shows how an upload run by its owner is going: the owner sets the state, and button clicks go
 * back to it as events. Enabling the popup puts it in the sending state, so the owner must
 * activate it first and set the result afterwards.
 */
#include "game/services/NimboSendingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Nimbo {

namespace {

template <class T> void ShowIf(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

} // namespace

void NimboSendingPopup::Awake() {
    if (retryButton) retryButton->onClick.Add(this, &NimboSendingPopup::Retry);
    if (continueButton) continueButton->onClick.Add(this, &NimboSendingPopup::Continue);
    if (abortButton) abortButton->onClick.Add(this, &NimboSendingPopup::Abort);
}

void NimboSendingPopup::Retry() {
    OnRetry.Invoke();
    SetState(SendingState::Sending);
}

void NimboSendingPopup::Continue() {
    OnContinue.Invoke();
    gameObject()->SetActive(false);
}

void NimboSendingPopup::Abort() {
    OnAbort.Invoke();
    gameObject()->SetActive(false);
}

// Each part belongs to exactly one state, so one call shows the new parts and hides the old ones,
// whatever state came before.
void NimboSendingPopup::SetState(SendingState state) {
    if (loadingCircle) loadingCircle->SetActive(state == SendingState::Sending);
    ShowIf(succeededText, state == SendingState::Succeeded);
    ShowIf(continueButton, state == SendingState::Succeeded);
    ShowIf(failedText, state == SendingState::Failed);
    ShowIf(retryButton, state == SendingState::Failed);
    ShowIf(abortButton, state == SendingState::Failed);
}

} // namespace Nimbo
