#include "game/services/NimboNotificationPopup.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace Nimbo {

void NimboNotificationPopup::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
    animator = popupPanel ? popupPanel->GetComponent<engine::Animator>() : nullptr;
}

void NimboNotificationPopup::OnDestroy() {
    Release(this);
}

void NimboNotificationPopup::ShowNotification(const std::string& text) {
    if (popupText) popupText->text = text;
    if (animator) animator->Play(ShowState, 0, 0.0f);
}

} // namespace Nimbo
