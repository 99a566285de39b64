/*
 * Builds the tutorial popup and its animations, then ties it to a level. Build makes a canvas with
 * a TutorialController, an input blocker and a popup of portrait and speech bubble, and stores
 * each piece in the controller's fields. Connect runs later, once a level scene has its stick and
 * lottery cards: it finds the controller through its singleton and adds a pointing hint to the
 * first card. The animation controllers are also assembled here, from small helpers that turn key
 * lists into states.
 */
#include "game/scenes/TutorialPopup.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/InterfaceTemplates.h"
#include "game/lottery/LevelUpLottery.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/scenes/SceneWidgets.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHighlightUI.h"
#include "platform/joystick/Joystick.h"

#include <memory>

namespace game {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::DefaultControls::CreatePanel;
using engine::DefaultControls::CreateText;
using SceneWidgets::Place;

// Bottom left, above the experience bar; over a choice screen lower down, under its cards.
constexpr engine::Vector2 popupPosition{24.0f, 150.0f};
constexpr engine::Vector2 menuPopupPosition{24.0f, 16.0f};

// Makes a state from (time, value) pairs. Callers give times from 0 to 1 whatever the length, so a
// key at 0.7 in a state 0.25 long falls at 0.175. An empty list leaves that channel without keys,
// which lets one layer drive only alpha and another only scale.
AnimatorState Tween(const char* name, float length, std::vector<std::pair<float, float>> alpha,
                    std::vector<std::pair<float, float>> scale) {
    AnimatorState state;
    state.name = name;
    state.length = length;
    for (auto [t, a] : alpha)
        state.clip.alpha.keys.push_back({t, a});
    // One number scales width and height alike; depth stays at 1.
    for (auto [t, s] : scale)
        state.clip.scale.keys.push_back({t, {s, s, 1.0f}});
    return state;
}

// Adds a transition that waits for a single trigger. The target is given by name and has to match
// a state in the same layer.
void On(AnimatorState& state, const char* trigger, const char* to) {
    state.transitions.push_back({to, {{trigger, AnimatorConditionMode::If, 0.0f}}, {}});
}

// The portrait fades in and out; the speech bubble pops open and shrinks away.
std::shared_ptr<const engine::AnimatorController> PopupAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The triggers are declared under the controller's own constants, the same ones the
    // transitions below test, so both sides agree on the names.
    for (const char* trigger :
         {TutorialController::OpenPortraitTrigger, TutorialController::ClosePortraitTrigger,
          TutorialController::OpenSpeechBubbleTrigger, TutorialController::CloseSpeechBubbleTrigger})
        controller->parameters.push_back({trigger, AnimatorParameterType::Trigger, 0.0f});
    // Zero length with a single key: the state just holds alpha at 0 until the portrait is opened.
    AnimatorState hidden = Tween("Hidden", 0.0f, {{0.0f, 0.0f}}, {});
    AnimatorState open = Tween("Open", 0.3f, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {});
    AnimatorState close = Tween("Close", 0.3f, {{0.0f, 1.0f}, {1.0f, 0.0f}}, {});
    On(hidden, TutorialController::OpenPortraitTrigger, "Open");
    On(open, TutorialController::ClosePortraitTrigger, "Close");
    // Lets the portrait be opened again while it is still fading out.
    On(close, TutorialController::OpenPortraitTrigger, "Open");
    // No trigger here: the 1.0 is the exit time, so the state moves on to "Hidden" by itself once
    // the fade has played through.
    close.transitions.push_back({"Hidden", {}, 1.0f});
    controller->layers.push_back({"Portrait", "Hidden", {hidden, open, close}, {}});
    AnimatorState shut = Tween("BubbleClosed", 0.0f, {}, {{0.0f, 0.85f}});
    // The bubble overshoots: it grows from 0.85 to 1.05 over the first 70 percent, then settles at
    // 1.
    AnimatorState pop = Tween("BubbleOpen", 0.25f, {}, {{0.0f, 0.85f}, {0.7f, 1.05f}, {1.0f, 1.0f}});
    AnimatorState shrink = Tween("BubbleClose", 0.2f, {}, {{0.0f, 1.0f}, {1.0f, 0.85f}});
    On(shut, TutorialController::OpenSpeechBubbleTrigger, "BubbleOpen");
    On(pop, TutorialController::CloseSpeechBubbleTrigger, "BubbleClose");
    // Unlike the portrait's "Close", this state needs no way back to its resting state: it ends at
    // 0.85, the very scale "BubbleClosed" holds, and reopens from there.
    On(shrink, TutorialController::OpenSpeechBubbleTrigger, "BubbleOpen");
    controller->layers.push_back({"SpeechBubble", "BubbleClosed", {shut, pop, shrink}, {}});
    return controller;
}

// A pointing hint over the card: it grows in when shown and folds away backwards.
std::shared_ptr<const engine::AnimatorController> HintAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The only state, with no triggers or transitions around it. Its name comes from
    // TutorialHighlightUI, so the two must stay in step.
    AnimatorState open = Tween(TutorialHighlightUI::HintOpenState, 0.4f, {{0.0f, 0.0f}, {1.0f, 1.0f}},
                               {{0.0f, 0.5f}, {1.0f, 1.0f}});
    controller->layers.push_back({"Base", "", {open}, {}});
    return controller;
}

// Fills the popup and hands the bubble's transform and its text to the controller, which needs
// them to resize the bubble and change the words.
engine::Image* BuildBubble(engine::Transform* popup, TutorialController& tutorial) {
    engine::Image* portrait = CreatePanel("Portrait", popup, {0.95f, 0.62f, 0.2f, 1.0f});
    portrait->shape = engine::Image::Shape::RoundedRectangle;
    // Portrait and bubble let pointer hits through, so they do not take presses from the game
    // beneath them.
    portrait->raycastTarget = false;
    Place(*portrait, {0.0f, 0.0f}, {0.0f, 0.0f}, {120.0f, 120.0f});
    engine::Text* face = CreateText("Face", &portrait->transform(), "MECH", 28.0f);
    face->alignment = engine::TextAlign::Center;
    face->GetComponent<engine::RectTransform>()->Stretch();
    engine::Image* bubble = CreatePanel("SpeechBubble", popup, {0.97f, 0.97f, 0.93f, 0.97f});
    bubble->shape = engine::Image::Shape::RoundedRectangle;
    bubble->raycastTarget = false;
    // The bubble starts 16 to the right of the 120 wide portrait and ends at 136 + 440 = 576,
    // inside the popup's 580.
    Place(*bubble, {0.0f, 0.0f}, {136.0f, 0.0f}, {440.0f, TutorialController::smallSpeechBubbleSize});
    engine::Text* text = CreateText("Text", &bubble->transform(), "", 26.0f);
    text->color = {0.1f, 0.1f, 0.12f, 1.0f};
    text->GetComponent<engine::RectTransform>()->Stretch(16.0f, 8.0f, 16.0f, 8.0f);
    tutorial.speechBubbleTransform = bubble->GetComponent<engine::RectTransform>();
    tutorial.tutorialTextDisplay = text;
    return bubble;
}

} // namespace

// The controller is added first because the steps after it store their objects in its fields.
void TutorialPopup::Build(const GameContent& content) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas(Name, sortOrder);
    auto* tutorial = canvas->AddComponent<TutorialController>();
    engine::Image* blocker =
        SceneWidgets::FullScreenImage("InputBlocker", &canvas->transform(), {0.0f, 0.0f, 0.0f, 0.45f});
    blocker->raycastTarget = true;
    // The blocker would take every press on the screen, so it starts switched off; the controller
    // gets the object itself to switch.
    blocker->gameObject()->SetActive(false);
    tutorial->inputBlocker = blocker->gameObject();
    engine::GameObject* popup = engine::DefaultControls::CreateUIObject("Popup", &canvas->transform());
    tutorial->popupTransform = popup->GetComponent<engine::RectTransform>();
    tutorial->popupPosition = popupPosition;
    tutorial->menuPopupPosition = menuPopupPosition;
    Place(*tutorial->popupTransform, {0.0f, 0.0f}, popupPosition, {580.0f, 132.0f});
    auto* animator = popup->AddComponent<engine::Animator>();
    animator->SetController(PopupAnimation());
    tutorial->popupAnimator = animator;
    BuildBubble(&popup->transform(), *tutorial);
    // The arrow is optional: if the content has no such template, the controller's field is left
    // as it was.
    if (const engine::Template* arrow = content.templates.Find(InterfaceTemplates::kDirectionArrow))
        tutorial->arrowToHealObjectivePrefab = *arrow;
}

// Does nothing if Build has not yet made a controller, or if the lottery has no first card. The
// empty test has to come before the [0] access.
void TutorialPopup::Connect(platform::Joystick& joystick, LevelUpLottery& lottery) {
    TutorialController* tutorial = TutorialController::Instance();
    if (!tutorial || lottery.lotteryItemDisplays.empty() || !lottery.lotteryItemDisplays[0]) return;
    engine::GameObject& card = *lottery.lotteryItemDisplays[0]->gameObject();
    engine::Text* hint = CreateText("Hint", &card.transform(), "TAP!", 34.0f);
    hint->alignment = engine::TextAlign::Center;
    hint->color = {1.0f, 0.85f, 0.2f, 1.0f};
    hint->raycastTarget = false;
    // Hung from the card's top centre and raised by 56, so it stands above the card and not on its
    // face.
    Place(*hint, {0.5f, 1.0f}, {0.0f, 56.0f}, {200.0f, 48.0f});
    hint->gameObject()->AddComponent<engine::Animator>()->SetController(HintAnimation());
    auto* highlight = card.AddComponent<TutorialHighlightUI>();
    highlight->hintVfx = hint->gameObject();
    // Both pointers lead into the level scene, which owns the objects. The controller outlives a
    // level, so each new scene has to call Connect to replace them.
    tutorial->joystick = &joystick;
    tutorial->firstLevelUpLotteryButton = highlight;
}

} // namespace game
