/*
 * Builds the pause button under the HUD and the overlay under the canvas, then wires them
 * together. The overlay comes before the wiring, because both the button's click and the back key
 * need the finished menu. Resume is wired inside BuildOverlay.
 */
#include "game/core/NimboPauseMenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/NimboPauseMenu.h"

namespace game {

namespace {

using engine::Vector2;

// Uses one point as both anchors and as the pivot, so position is the offset from that point of
// the parent to the same point of the widget, and sizeDelta is the plain size.
void Place(engine::Component& widget, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

// Returns the menu and hands the resume button back through the reference parameter.
NimboPauseMenu* BuildOverlay(engine::Transform* canvas, engine::Button*& resume) {
    engine::Image* panel =
        engine::DefaultControls::CreatePanel("PauseMenu", canvas, {0.02f, 0.02f, 0.03f, 0.7f});
    panel->GetComponent<engine::RectTransform>()->Stretch();
    panel->raycastTarget = true; // nothing under the overlay takes a touch
    engine::Text* title = engine::DefaultControls::CreateText("Title", &panel->transform(), "Paused", 64.0f);
    title->alignment = engine::TextAlign::Center;
    title->bold = true;
    Place(*title, {0.5f, 0.5f}, {0.0f, 90.0f}, {600.0f, 90.0f});
    resume = engine::DefaultControls::CreateButton("ResumeButton", &panel->transform(), "Resume");
    resume->clickSound = engine::ClickSound::Back;
    // The button spans -76 to -4 vertically and the title 45 to 135, which leaves 49 units between
    // them.
    Place(*resume, {0.5f, 0.5f}, {0.0f, -40.0f}, {280.0f, 72.0f});
    auto* menu = panel->gameObject()->AddComponent<NimboPauseMenu>();
    resume->onClick.Add(menu, &NimboPauseMenu::Close);
    // IsOpen reads this active flag, so the menu starts out as closed.
    panel->gameObject()->SetActive(false);
    return menu;
}

} // namespace

NimboPauseMenuBuilder::Parts NimboPauseMenuBuilder::Build(engine::Transform* canvas, engine::Transform* hud) {
    Parts parts{};
    parts.pauseButton = engine::DefaultControls::CreateButton("PauseButton", hud, "II");
    // The button's corner sits 24 units across and 76 units vertically inside the matching corner
    // of the HUD.
    Place(*parts.pauseButton, {1.0f, 1.0f}, {-24.0f, -76.0f}, {64.0f, 64.0f});
    parts.menu = BuildOverlay(canvas, parts.resumeButton);
    parts.pauseButton->onClick.Add(parts.menu, &NimboPauseMenu::Open);
    parts.pauseButton->gameObject()->AddComponent<NimboPauseMenuBackKey>()->menu = parts.menu;
    return parts;
}

} // namespace game
