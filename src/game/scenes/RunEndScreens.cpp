/*
 * Builds the win, lose and revive panels in code out of a few file-local helpers for text, shade,
 * card and buttons. Each builder creates its widgets from back to front, since later siblings draw
 * over earlier ones, and stores those that change during play in the EndScreen or Revive
 * component. The buttons call methods of that same component. An end screen is hidden as a whole,
 * whereas the revive object stays active and only its panel is hidden, which is why the two treat
 * their sounds differently.
 */
#include "game/scenes/RunEndScreens.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenAnimations.h"
#include "game/core/EndScreen.h"
#include "game/core/Revive.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::DefaultControls::CreateButton;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using engine::DefaultControls::CreateUIObject;

const Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
const Color kCard{0.1f, 0.11f, 0.14f, 0.96f};
const Color kMuted{0.72f, 0.74f, 0.8f, 1.0f};
const Color kGem{0.35f, 0.85f, 1.0f, 1.0f};

// Centres the widget's anchors in its parent, so position is an offset from the parent's middle
// with y pointing up. Returns the widget under its own type, which lets callers create, place and
// set a field in one expression.
template <class W> W* Placed(W* widget, Vector2 position, Vector2 size) {
    auto* rect = widget->template GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return widget;
}

// The box is 520 wide whatever the text, and its height follows the font: size 60 gives 90 units.
// Neighbouring boxes may therefore overlap although their glyphs do not.
engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, float size,
                    Vector2 at, Color color = Color::white()) {
    engine::Text* label = Placed(CreateText(name, parent, text, size), at, {520.0f, size * 1.5f});
    label->alignment = engine::TextAlign::Center;
    label->color = color;
    return label;
}

// Covers the whole parent and takes the touches, so nothing beneath it can be pressed while it
// shows.
engine::Image* Shade(const char* name, engine::Transform* parent, Color color) {
    engine::Image* shade = CreatePanel(name, parent, color);
    shade->GetComponent<engine::RectTransform>()->Stretch();
    shade->raycastTarget = true;
    return shade;
}

// Draws the edge as a second, larger panel behind the card rather than as an outline. The extra 8
// units leave 4 on each side, so a 600 by 570 card gets a 608 by 578 frame, and the radius 22 is
// the card's 18 plus those 4. Both are children of the given parent, so content has to be added
// after this call to lie on top.
engine::Image* Card(engine::Transform* parent, Vector2 size, Color edge) {
    engine::Image* border =
        Placed(CreatePanel("Frame", parent, edge), {0.0f, 0.0f}, size + Vector2{8.0f, 8.0f});
    border->shape = engine::Image::Shape::RoundedRectangle;
    border->cornerRadius = 22.0f;
    engine::Image* card = Placed(CreatePanel("Card", parent, kCard), {0.0f, 0.0f}, size);
    card->shape = engine::Image::Shape::RoundedRectangle;
    card->cornerRadius = 18.0f;
    return card;
}

engine::Button* ActionButton(const char* name, engine::Transform* parent, const char* label, Vector2 at,
                             Color color) {
    engine::Button* button = Placed(CreateButton(name, parent, label), at, {250.0f, 64.0f});
    if (auto* image = button->GetComponent<engine::Image>()) {
        image->color = color;
        image->shape = engine::Image::Shape::RoundedRectangle;
        image->cornerRadius = 14.0f;
    }
    // The caption is a child found by its name; if there is none, the button keeps its default
    // lettering.
    if (engine::Transform* text = button->transform().Find("Text"))
        if (auto* t = text->gameObject()->GetComponent<engine::Text>()) {
            t->fontSize = 26.0f;
            t->bold = true;
        }
    return button;
}

} // namespace

// One builder serves both outcomes: won chooses only the colours, green or red, while title and
// fanfare come from the caller. The finished object is returned inactive.
engine::GameObject* RunEndScreens::BuildEndScreen(const char* name, const char* title, bool won,
                                                  engine::Transform* canvas,
                                                  const ScreenAnimations& animations,
                                                  const engine::AudioClip& fanfare) {
    engine::Image* root =
        Shade(name, canvas, won ? Color{0.02f, 0.12f, 0.05f, 0.78f} : Color{0.16f, 0.02f, 0.02f, 0.78f});
    engine::Transform* screen = &root->transform();
    root->gameObject()->AddComponent<engine::Animator>()->SetController(animations.endScreen);
    auto* end = root->gameObject()->AddComponent<EndScreen>();
    Card(screen, {600.0f, 570.0f}, won ? Color{0.3f, 0.75f, 0.35f, 1.0f} : Color{0.85f, 0.25f, 0.2f, 1.0f});
    Label("Title", screen, title, 58.0f, {0.0f, 205.0f},
          won ? Color{0.55f, 1.0f, 0.6f, 1.0f} : Color{1.0f, 0.5f, 0.4f, 1.0f})
        ->bold = true;
    Label("TimeLabel", screen, "TIME SURVIVED", 22.0f, {0.0f, 140.0f}, kMuted);
    end->timeScoreDisplay = Label("TimeScore", screen, "00:00", 60.0f, {0.0f, 95.0f});
    end->bestTimeDisplay = Label("BestTime", screen, "Best: 00:00", 26.0f, {0.0f, 45.0f}, kMuted);
    // Shares its position with the best time, so the two texts overlap if both are active.
    // EndScreen gets the whole object here, not the text, to switch it on or off.
    engine::Text* record = Label("NewRecord", screen, "NEW RECORD!", 30.0f, {0.0f, 45.0f}, kGold);
    record->bold = true;
    end->newRecordNotification = record->gameObject();
    Label("MoneyLabel", screen, "MONEY EARNED", 22.0f, {0.0f, -5.0f}, kMuted);
    end->moneyDisplay = Label("Money", screen, "0", 56.0f, {0.0f, -50.0f}, kGold);
    end->extraMoneyDisplay =
        Label("ExtraMoney", screen, "", 40.0f, {0.0f, -105.0f}, {0.55f, 1.0f, 0.55f, 1.0f});
    // One above the other, so the card stays balanced when the doubling offer is not made.
    engine::Button* multiply =
        ActionButton("MultiplyMoney", screen, "Double money", {0.0f, -150.0f}, {0.95f, 0.65f, 0.15f, 1.0f});
    multiply->onClick.Add(end, &EndScreen::ShowMultiplyMoneyAd);
    engine::Button* next =
        ActionButton("Continue", screen, "Continue", {0.0f, -225.0f}, {0.85f, 0.87f, 0.9f, 1.0f});
    next->onClick.Add(end, &EndScreen::ContinueToMenu);
    // The component holds the button objects themselves, so it can hide the doubling offer without
    // touching Continue, which keeps its place below.
    end->multiplyMoneyButton = multiply->gameObject();
    end->continueButton = next->gameObject();
    // Only the root is switched off; its children stay active themselves and appear together with
    // it.
    root->gameObject()->SetActive(false);
    // Added while hidden, so it plays when the screen shows and not before.
    root->gameObject()->AddComponent<engine::AudioSource>()->SetClip(fanfare);
    return root->gameObject();
}

// Root carries the Revive component, the animator and the sounds and stays active, so the
// component can work while the panel is hidden.
engine::GameObject* RunEndScreens::BuildRevive(engine::Transform* canvas, const ScreenAnimations& animations,
                                               const engine::AudioClip& revived,
                                               const engine::AudioClip& tick,
                                               const engine::AudioClip& bought) {
    engine::GameObject* root = CreateUIObject("Revive", canvas);
    root->GetComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Animator>()->SetController(animations.revive);
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->SetClip(revived);
    // This object is active from the start, so without this the sound would play when the level
    // opens instead of on a revive. The tick and purchase sources below need the same.
    sound->SetPlayOnAwake(false);
    engine::Transform* panel = &Shade("Panel", &root->transform(), {0.0f, 0.0f, 0.0f, 0.6f})->transform();
    Card(panel, {560.0f, 470.0f}, {0.95f, 0.6f, 0.15f, 1.0f});
    Label("Title", panel, "WRECKED!", 52.0f, {0.0f, 185.0f}, {1.0f, 0.55f, 0.4f, 1.0f})->bold = true;
    Label("Subtitle", panel, "Back into the fight?", 24.0f, {0.0f, 140.0f}, kMuted);
    // The countdown ring is three stacked discs: a dark one, the coloured one over it, and a
    // smaller one in the card's colour as the hole. Diameters of 170 and 130 leave a ring 20 units
    // wide. They must be created in this order.
    Placed(CreatePanel("TimerBack", panel, {0.2f, 0.2f, 0.24f, 1.0f}), {0.0f, 30.0f}, {170.0f, 170.0f})
        ->shape = engine::Image::Shape::Circle;
    engine::Image* circle = Placed(CreatePanel("TimerCircle", panel, {0.95f, 0.6f, 0.15f, 1.0f}),
                                   {0.0f, 30.0f}, {170.0f, 170.0f});
    circle->shape = engine::Image::Shape::Circle;
    // Radial filling lets the disc be drawn as a sector, so changing its fill amount uncovers the
    // dark disc behind it.
    circle->fillMethod = engine::Image::FillMethod::Radial360;
    Placed(CreatePanel("TimerHole", panel, kCard), {0.0f, 30.0f}, {130.0f, 130.0f})->shape =
        engine::Image::Shape::Circle;
    // After the panel: the panel stays the first child.
    auto* tickSound = CreateUIObject("TickSound", &root->transform())->AddComponent<engine::AudioSource>();
    tickSound->SetClip(tick);
    tickSound->SetPlayOnAwake(false);
    auto* purchase = CreateUIObject("PurchaseSound", &root->transform())->AddComponent<engine::AudioSource>();
    purchase->SetClip(bought);
    purchase->SetPlayOnAwake(false);
    auto* revive = root->AddComponent<Revive>();
    revive->purchaseSound = purchase;
    revive->timerCircle = circle;
    revive->tickSound = tickSound;
    // Created after the hole disc, which would otherwise cover the number.
    revive->timerDisplay = Label("TimerDisplay", panel, "10", 64.0f, {0.0f, 30.0f});
    revive->timerDisplay->bold = true;
    // The two buttons are 250 wide and centred at -135 and 135, so they span -260 to -10 and 10 to
    // 260: a gap of 20 between them and 20 to each edge of the 560-wide card.
    engine::Button* video =
        ActionButton("ReviveAd", panel, "Watch video", {-135.0f, -150.0f}, {0.3f, 0.75f, 0.35f, 1.0f});
    video->onClick.Add(revive, &Revive::ShowReviveAd);
    // Its own caption is empty because the gem and the price added below take that place.
    engine::Button* gems = ActionButton("BuyRevive", panel, "", {135.0f, -150.0f}, {0.2f, 0.45f, 0.7f, 1.0f});
    gems->onClick.Add(revive, &Revive::BuyRevive);
    // The gem lies on the button and must not catch the touches meant for it.
    Placed(CreatePanel("Gem", &gems->transform(), kGem), {-50.0f, 0.0f}, {26.0f, 26.0f})->raycastTarget =
        false;
    revive->gemCostDisplay = Label("GemCostDisplay", &gems->transform(), "", 30.0f, {20.0f, 0.0f});
    revive->gemCostDisplay->bold = true;
    Label("GemsHint", panel, "or pay with gems", 20.0f, {135.0f, -200.0f}, kMuted);
    // Hides the panel alone; switching root off would also stop the Revive component and its
    // sounds.
    panel->gameObject()->SetActive(false);
    return root;
}

} // namespace game
