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

// A short message over every screen ("Come back in: 02m 05s"). Its animation shows and hides it.
// Lives for the whole app; a later one removes its whole object.
class NimboNotificationPopup : public engine::Component, public engine::Singleton<NimboNotificationPopup> {
public:
    static constexpr const char* ShowState = "Show";

    // Authored
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Text> popupText;

    // A second message replaces the text and plays the animation from its start again.
    void ShowNotification(const std::string& text);
    // The message on the popup if there is one; without a popup it is skipped.
    static void Notify(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> animator;
};

} // namespace Nimbo
