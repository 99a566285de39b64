/*
 * Builds a separate canvas with a rounded panel hung from its top edge and a text stretched over
 * that panel, then hands both to the popup component on the canvas. Build only wires the objects
 * together; it sets no message and starts no animation.
 */
#include "game/scenes/NotificationPopupBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenAnimations.h"
#include "game/services/NimboNotificationPopup.h"

namespace game {

void NotificationPopupBuilder::Build(const ScreenAnimations& animations) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(CanvasName, SortOrder);
    // The panel slides in from above the top edge; only its animation shows it.
    engine::Image* panel =
        engine::DefaultControls::CreatePanel("Panel", &canvas->transform(), {0.1f, 0.1f, 0.13f, 0.94f});
    panel->shape = engine::Image::Shape::RoundedRectangle;
    panel->cornerRadius = 16.0f;
    // Touches pass through to the scene, which this canvas otherwise covers at the panel's place.
    panel->raycastTarget = false;
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With anchor and pivot both at the top centre, y = -24 puts the panel's upper edge 24 units
    // below the canvas's, so it spans 24 to 96.
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -24.0f};
    rect->sizeDelta = {520.0f, 72.0f};
    panel->gameObject()->AddComponent<engine::Animator>()->SetController(animations.notification);
    engine::Text* text = engine::DefaultControls::CreateText("Text", &panel->transform(), "", 30.0f);
    text->GetComponent<engine::RectTransform>()->Stretch();
    text->alignment = engine::TextAlign::Center;
    text->color = {1.0f, 0.8f, 0.35f, 1.0f};
    text->bold = true;
    auto* popup = canvas->AddComponent<Nimbo::NimboNotificationPopup>();
    popup->popupPanel = panel->gameObject();
    popup->popupText = text;
}

} // namespace game
