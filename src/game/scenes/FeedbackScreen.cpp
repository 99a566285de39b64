/*
 * Builds the feedback screen as a tree of UI objects and wires it to the form component that sits
 * on the outermost shade. Small helpers make the centred labels, the buttons, the stars and the
 * sending popup, and Build stores the results in the form's fields. The order of creation matters,
 * because later siblings lie over earlier ones. The finished tree is switched off as the last
 * step, and the caller gets its root to switch on.
 */
#include "game/scenes/FeedbackScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneWidgets.h"
#include "game/services/NimboFeedbackGoogleForm.h"
#include "game/services/NimboSendingPopup.h"
#include "platform/web/FormPoster.h"

#include <string>

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using SceneWidgets::Place;

constexpr Color kStarLit{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kStarDark{0.35f, 0.36f, 0.4f, 1.0f};

// Places the text and centres it both ways inside its box, so the box size decides where the words
// end up as much as the position does.
engine::Text* Label(const char* name, Transform* parent, const std::string& text, float size, Vector2 anchor,
                    Vector2 position, Vector2 box) {
    engine::Text* label = CreateText(name, parent, text, size);
    Place(*label, anchor, position, box);
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::TextVerticalAlign::Middle;
    return label;
}

engine::Button* Button(const char* name, Transform* parent, const std::string& text, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    engine::Button* button = CreateButton(name, parent, text);
    Place(*button, anchor, position, size);
    return button;
}

// A dark star with its lit picture as child 0.
engine::Button* Star(Transform* row, int index) {
    const std::string name = "Star" + std::to_string(index + 1);
    engine::Image* body = CreatePanel(name, row, Color::clear());
    // Stars step 76 units for a width of 64, which leaves 12 between neighbours: index 0 is placed
    // at 0, index 2 at 152 and index 4 at 304.
    Place(*body, {0.0f, 0.5f}, {76.0f * static_cast<float>(index), 0.0f}, {64.0f, 64.0f});
    auto* star = body->gameObject()->AddComponent<engine::Button>();
    // Lit has to be created before Dark to become child 0; swapping the two calls would swap the
    // pictures for code that picks them by child index.
    engine::Text* lit =
        Label("Lit", &body->transform(), "\u2605", 54.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    lit->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    lit->color = kStarLit;
    // Only the lit picture is switched off, so a new star shows its dark outline at the same spot.
    lit->gameObject()->SetActive(false);
    engine::Text* dark =
        Label("Dark", &body->transform(), "\u2606", 54.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    dark->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    dark->color = kStarDark;
    return star;
}

// The three messages share one place, and Continue shares a row with Retry and Back, so these
// pieces are alternatives that would overlap if shown together. Nothing is hidden singly here; the
// popup is switched off as a whole at the end.
Nimbo::NimboSendingPopup* BuildPopup(Transform* box) {
    engine::Image* popup = CreatePanel("SendingPopup", box, {0.05f, 0.05f, 0.07f, 0.98f});
    popup->shape = engine::Image::Shape::RoundedRectangle;
    popup->raycastTarget = true;
    Place(*popup, {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 240.0f}).pivot = {0.5f, 0.5f};
    Transform* p = &popup->transform();
    auto* sending = popup->gameObject()->AddComponent<Nimbo::NimboSendingPopup>();
    sending->loadingCircle =
        Label("LoadingCircle", p, "Sending\u2026", 30.0f, {0.5f, 0.5f}, {0.0f, 30.0f}, {440.0f, 60.0f})
            ->gameObject();
    sending->succeededText = Label("SucceededText", p, "Thank you for your feedback!", 26.0f, {0.5f, 0.5f},
                                   {0.0f, 30.0f}, {440.0f, 60.0f});
    sending->failedText = Label("FailedText", p, "Your feedback could not be sent.", 24.0f, {0.5f, 0.5f},
                                {0.0f, 30.0f}, {440.0f, 60.0f});
    sending->failedText->color = {1.0f, 0.45f, 0.35f, 1.0f};
    sending->continueButton =
        Button("ContinueButton", p, "Continue", {0.5f, 0.0f}, {0.0f, 24.0f}, {200.0f, 56.0f});
    // Offsets of -110 and 110 set the two buttons 220 apart, which leaves 20 between them at a
    // width of 200.
    sending->retryButton = Button("RetryButton", p, "Retry", {0.5f, 0.0f}, {-110.0f, 24.0f}, {200.0f, 56.0f});
    sending->abortButton = Button("AbortButton", p, "Back", {0.5f, 0.0f}, {110.0f, 24.0f}, {200.0f, 56.0f});
    sending->abortButton->clickSound = engine::ClickSound::Back;
    popup->gameObject()->SetActive(false);
    return sending;
}

} // namespace

engine::GameObject* FeedbackScreen::Build(Transform* canvas) {
    engine::Image* shade = SceneWidgets::FullScreenImage(Name, canvas, {0.0f, 0.0f, 0.0f, 0.75f});
    // The shade takes the touches that miss the box, so they do not reach the garage below.
    shade->raycastTarget = true;
    engine::Image* box = CreatePanel("Box", &shade->transform(), {0.08f, 0.09f, 0.11f, 0.98f});
    box->shape = engine::Image::Shape::RoundedRectangle;
    Place(*box, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 460.0f}).pivot = {0.5f, 0.5f};
    Transform* b = &box->transform();
    Label("Title", b, "HOW DO YOU LIKE SCRAPDRIVE?", 28.0f, {0.5f, 1.0f}, {0.0f, -16.0f}, {600.0f, 44.0f})
        ->bold = true;

    auto* form = shade->gameObject()->AddComponent<Nimbo::NimboFeedbackGoogleForm>();
    // Without a poster instance the form keeps the link it was created with.
    if (const platform::FormPoster* poster = platform::FormPoster::Instance())
        form->formLink = poster->formLink;
    engine::GameObject* stars = engine::DefaultControls::CreateUIObject("Stars", b);
    Place(*stars->GetComponent<engine::RectTransform>(), {0.5f, 1.0f}, {-182.0f, -80.0f}, {364.0f, 64.0f})
        .pivot = {0.0f, 1.0f};
    // Stars are pushed from left to right, so entry i of the list is the star named with i + 1.
    for (int i = 0; i < kStars; ++i)
        form->starRatingButtons.push_back(Star(&stars->transform(), i));
    form->userFeedbackInput = engine::DefaultControls::CreateInputField("Text", b, "Tell us what you think");
    Place(*form->userFeedbackInput, {0.5f, 1.0f}, {0.0f, -170.0f}, {560.0f, 48.0f});
    form->userFeedbackInput->characterLimit = 500;
    form->cannotSendDisplay = Label("CannotSend", b, "No feedback address is set: feedback cannot be sent.",
                                    20.0f, {0.5f, 1.0f}, {0.0f, -236.0f}, {600.0f, 30.0f});
    form->cannotSendDisplay->color = {1.0f, 0.45f, 0.35f, 1.0f};
    form->sendButton = Button("SendButton", b, "Send", {0.5f, 0.0f}, {-120.0f, 24.0f}, {200.0f, 60.0f});
    engine::Button* close = Button("CloseButton", b, "Close", {0.5f, 0.0f}, {120.0f, 24.0f}, {200.0f, 60.0f});
    close->clickSound = engine::ClickSound::Back;
    engine::GameObject* screen = shade->gameObject();
    close->onClick.Add(screen, close, [screen] { screen->SetActive(false); });
    // The popup is the last child added to the box, which puts it over the input field and the
    // buttons.
    form->sendingPopup = BuildPopup(b);
    screen->SetActive(false);
    return screen;
}

} // namespace game
