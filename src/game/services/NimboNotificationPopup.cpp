/*
 * Puts a text on one app-wide popup and plays its show animation; the static Notify lets callers
 * do this without holding a reference.
 */
#include "game/services/NimboNotificationPopup.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace Nimbo {

void NimboNotificationPopup::Awake() {
    // An instance that fails the claim stops here, so it is not marked to survive scene changes.
    if (!Claim(this, Duplicate::RemoveObject)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
    animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void NimboNotificationPopup::OnDestroy() {
    Release(this);
}

void NimboNotificationPopup::ShowNotification(const std::string& text) {
    if (popupText) popupText->text = text;
    if (animator) animator->Play(ShowState, -1, 0.0f);
}

void NimboNotificationPopup::Notify(const std::string& text) {
    if (NimboNotificationPopup* popup = Instance()) popup->ShowNotification(text);
}

} // namespace Nimbo
