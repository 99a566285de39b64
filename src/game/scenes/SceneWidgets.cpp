/*
 * Offers the small building blocks that the scenes' screens share, and builds two complete widgets
 * from them: the loading screen and the notification popup. Place does the positioning for most of
 * them, while full-screen images and the popup's text stretch over their parent instead. Both
 * finished widgets keep their component on an outer object and put what is seen on an inner panel.
 */
#include "game/scenes/SceneWidgets.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/services/NimboNotificationPopup.h"

#include <memory>

namespace game::SceneWidgets {

using engine::DefaultControls::CreateText;

// One point serves as both anchors and pivot, so the offset is measured between matching points:
// anchor {1, 1} with {-24, -24} sets the widget's top right corner 24 units in from the parent's.
// The widget must have a RectTransform, which is returned for further changes.
engine::RectTransform& Place(engine::Component& widget, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

engine::Slider* CreateBar(const char* name, engine::Transform* parent) {
    engine::Slider* bar = engine::DefaultControls::CreateSlider(name, parent);
    bar->interactable = false;
    // Turning interaction off leaves the handle visible, so its area is hidden too; a slider
    // without one is accepted.
    if (engine::Transform* handle = bar->transform().Find("Handle Slide Area"))
        handle->gameObject()->SetActive(false);
    return bar;
}

// Touches go through by default; a caller that wants to block the screen below turns raycastTarget
// on again, as the loading screen does.
engine::Image* FullScreenImage(const char* name, engine::Transform* parent, engine::Color color) {
    engine::Image* image = engine::DefaultControls::CreatePanel(name, parent, color);
    image->GetComponent<engine::RectTransform>()->Stretch();
    image->raycastTarget = false;
    return image;
}

// The component sits on the outer object, which stays active, and only the inner panel is hidden,
// so the component keeps working between loads.
void BuildLoadingScreen(engine::Transform* canvas) {
    engine::GameObject* root = engine::DefaultControls::CreateUIObject("LoadingScreen", canvas);
    root->GetComponent<engine::RectTransform>()->Stretch();
    auto* loading = root->AddComponent<NimboLoadingScreen>();
    engine::Image* panel = FullScreenImage("Panel", &root->transform(), {0.05f, 0.05f, 0.06f, 1.0f});
    // Overrides the pass-through default, so nothing under the panel can be pressed during a load.
    panel->raycastTarget = true;
    loading->LoadingBar = CreateBar("LoadingBar", &panel->transform());
    Place(*loading->LoadingBar, {0.5f, 0.5f}, {0.0f, -40.0f}, {600.0f, 28.0f});
    loading->ProgressText = CreateText("ProgressText", &panel->transform(), "%", 32.0f);
    loading->ProgressText->alignment = engine::TextAlign::Center;
    Place(*loading->ProgressText, {0.5f, 0.5f}, {0.0f, 20.0f}, {300.0f, 48.0f});
    panel->gameObject()->SetActive(false);
}

namespace {

// Hidden until shown; "Show" fades the popup in, holds it and fades it out again.
std::shared_ptr<const engine::AnimatorController> PopupAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer;
    layer.name = "Base";
    engine::AnimatorState hidden;
    hidden.name = "Hidden";
    hidden.length = 0.0f;
    hidden.clip.alpha.keys = {{0.0f, 0.0f}};
    engine::AnimatorState show;
    // The name comes from the popup class, so the state and the code that plays it cannot drift
    // apart.
    show.name = Nimbo::NimboNotificationPopup::ShowState;
    show.length = 2.5f;
    // Opacity reaches 1 at key 0.06, holds until 0.85 and is back at 0 by the last key. That
    // equals the value in Hidden, so the change of state causes no flash.
    show.clip.alpha.keys = {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}};
    // Growth ends at the same key as the fade-in: the 620 by 70 panel starts at 496 by 56.
    show.clip.scale.keys = {{0.0f, {0.8f, 0.8f, 1.0f}}, {0.06f, {1.0f, 1.0f, 1.0f}}};
    // The target is given by name and has to match hidden.name above.
    show.transitions.push_back({"Hidden", {}, 1.0f});
    layer.states = {hidden, show};
    controller->layers.push_back(layer);
    return controller;
}

} // namespace

void BuildNotificationPopup() {
    // Order 900 keeps the popup under the frame-rate canvas, which uses 950.
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Notification", 900);
    auto* popup = canvas->AddComponent<Nimbo::NimboNotificationPopup>();
    engine::Image* panel =
        engine::DefaultControls::CreatePanel("Popup", &canvas->transform(), {0.05f, 0.05f, 0.07f, 0.95f});
    panel->shape = engine::Image::Shape::RoundedRectangle;
    panel->raycastTarget = false;
    Place(*panel, {0.5f, 0.5f}, {0.0f, 230.0f}, {620.0f, 70.0f});
    panel->gameObject()->AddComponent<engine::Animator>()->SetController(PopupAnimation());
    engine::Text* text = CreateText("Text", &panel->transform(), "", 26.0f);
    text->GetComponent<engine::RectTransform>()->Stretch();
    text->alignment = engine::TextAlign::Center;
    popup->popupPanel = panel->gameObject();
    popup->popupText = text;
}

} // namespace game::SceneWidgets
