#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <string>

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace Nimbo {

// A short message that slides in over every screen and out again. Its "Show" animation does the
// showing and hiding. Lives for the whole app; a later duplicate removes its object.
class NimboNotificationPopup : public engine::Component, public engine::Singleton<NimboNotificationPopup> {
public:
    static constexpr const char* ShowState = "Show";

    // Authored.
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Text> popupText;

    // A second message replaces the first and plays the animation again from its start.
    void ShowNotification(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> animator;
};

} // namespace Nimbo
