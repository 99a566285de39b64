/*
 * Keeps the player's one-time consent: the stored answer decides whether the popup shows at start,
 * and accepting saves it and tells the listeners.
 */
#include "game/services/NimboPrivacyPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/services/NimboWeb.h"

namespace Nimbo {

bool NimboPrivacyPolicy::StoredAccepted() {
    return engine::PreferenceStore::Instance()->GetString(AcceptedKey, "false") == "true";
}

void NimboPrivacyPolicy::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    accepted = StoredAccepted();
}

void NimboPrivacyPolicy::Start() {
    if (Popup) Popup->SetActive(!accepted);
}

void NimboPrivacyPolicy::OnDestroy() {
    Release(this);
}

void NimboPrivacyPolicy::OpenPrivacyPolicy() {
    NimboWeb::OpenWebsite(PrivacyPolicyLink);
}

void NimboPrivacyPolicy::AcceptPrivacyPolicy() {
    accepted = true;
    // The field and the stored value are both set before the event, so a listener that asks either
    // one already sees the consent.
    engine::PreferenceStore::Instance()->SetString(AcceptedKey, "true");
    if (Popup) Popup->SetActive(false);
    PolicyAcceptedEvent.Invoke();
}

} // namespace Nimbo
