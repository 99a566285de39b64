/*
 * Builds the ad card in code and passes its input on to the local mediation. The mediation decides
 * what happens: Update hands it the time, the buttons hand it close and click, and Show,
 * SetCountdown and Hide only change what is on screen. Create must run first, since it makes the
 * widgets the other methods use.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdMediation.h"

namespace platform {

namespace {

using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;

// Both anchors sit at the parent's centre, so position is an offset from the middle and size is
// the full size. The widget is returned so that creating and placing fit in one expression. It
// must have a RectTransform.
template <class W> W* Placed(W* widget, Vector2 position, Vector2 size) {
    auto* rect = widget->template GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return widget;
}

// The box is 1.6 times the font size high, so size 40 gets 64 units. The text starts empty and is
// filled in later.
engine::Text* Label(const char* name, engine::Transform* parent, float size, float y) {
    engine::Text* text = Placed(CreateText(name, parent, "", size), {0.0f, y}, {560.0f, size * 1.6f});
    text->alignment = engine::TextAlign::Center;
    return text;
}

} // namespace

AdOverlay* AdOverlay::Create(LocalAdMediation& owner) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(CanvasName, SortOrder);
    // The canvas must outlive scene changes, or the mediation would stop receiving the time from
    // Update.
    canvas->world().Scenes().DontDestroyOnLoad(*canvas);
    auto* overlay = canvas->AddComponent<AdOverlay>();
    overlay->mediation = &owner;
    // A dimmed screen that takes every touch, with the card in the middle.
    engine::Image* shade = CreatePanel("Video", &canvas->transform(), {0.0f, 0.0f, 0.0f, 0.78f});
    shade->GetComponent<engine::RectTransform>()->Stretch();
    shade->raycastTarget = true;
    engine::Transform* screen = &shade->transform();
    Placed(CreatePanel("Card", screen, {0.13f, 0.15f, 0.2f, 1.0f}), {0.0f, 20.0f}, {640.0f, 340.0f})
        ->raycastTarget = false;
    overlay->title = Label("Title", screen, 40.0f, 120.0f);
    overlay->placement = Label("Placement", screen, 26.0f, 60.0f);
    overlay->placement->color = {0.7f, 0.8f, 1.0f, 1.0f};
    overlay->countdown = Label("Countdown", screen, 56.0f, -20.0f);
    engine::Button* link =
        Placed(CreateButton("LearnMore", screen, "Learn more"), {-130.0f, -110.0f}, {220.0f, 60.0f});
    link->onClick.Add(overlay, &AdOverlay::Click);
    engine::Button* close =
        Placed(CreateButton("Close", screen, "Close"), {130.0f, -110.0f}, {220.0f, 60.0f});
    close->onClick.Add(overlay, &AdOverlay::Close);
    // The card field holds the full-screen shade, not the panel named "Card", so hiding it removes
    // the dimming, the labels and the buttons together. The overlay itself sits on the canvas
    // above, which stays active, so Update goes on while no ad is shown.
    overlay->card = shade->gameObject();
    overlay->card->SetActive(false);
    return overlay;
}

void AdOverlay::Show(const std::string& kind, const std::string& where) {
    title->text = kind;
    placement->text = where;
    // Clears the last ad's countdown, which would otherwise show until the next SetCountdown.
    countdown->text.clear();
    card->SetActive(true);
}

void AdOverlay::SetCountdown(const std::string& text) {
    countdown->text = text;
}

void AdOverlay::Hide() {
    card->SetActive(false);
}

bool AdOverlay::IsShown() const {
    return card && card->activeSelf();
}

// After Detach the pointer is null, and neither the clock nor the buttons reach the mediation.
void AdOverlay::Update() {
    if (mediation) mediation->Advance(engine::Time::time());
}

// Does not hide the card itself; that is left to the mediation.
void AdOverlay::Close() {
    if (mediation) mediation->CloseAd();
}

void AdOverlay::Click() {
    if (mediation) mediation->ClickAd();
}

} // namespace platform
