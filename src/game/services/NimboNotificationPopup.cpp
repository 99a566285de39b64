#include "game/services/NimboNotificationPopup.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace Nimbo {

namespace {
using Single = engine::Singleton<NimboNotificationPopup>;
}

NimboNotificationPopup* NimboNotificationPopup::Instance() {
    return Single::Instance();
}

void NimboNotificationPopup::Awake() {
    if (!Single::Claim(this, Single::Duplicate::RemoveObject)) return;
    world().Scenes().DontDestroyOnLoad(*gameObject());
    animator = popupPanel ? popupPanel->GetComponent<engine::Animator>() : nullptr;
}

void NimboNotificationPopup::OnDestroy() {
    Single::Release(this);
}

void NimboNotificationPopup::ShowNotification(const std::string& text) {
    if (popupText) popupText->text = text;
    if (animator) animator->Play(ShowState, 0, 0.0f);
}

} // namespace Nimbo
