/*
 * Checks which widget gets a pointer press and which events follow. Events built by the helpers go
 * through Input::Feed and take effect before it returns, so the tests read click counters or logs
 * straight after it. The routing tests stack two buttons at the same spot on canvases of different
 * order, then hide, disable, block or lift one of them to see where a tap lands. The event tests
 * use a handler that logs what it receives, and so check the exact order of press, drag, release
 * and click.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The id tells pointers apart; with the default, a press and a release belong to the same pointer.
InputEvent Pointer(InputEvent::Type type, Vector2 at, int id = 0) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.pointerId = id;
    return e;
}

// Both events carry the same position, so there is no movement in between that could start a drag.
void Tap(Vector2 at) {
    Input::Feed({Pointer(InputEvent::Type::PointerDown, at), Pointer(InputEvent::Type::PointerUp, at)});
}

// Writes every pointer event it gets into a shared log.
class LoggingHandler : public Widget, public PointerHandler {
public:
    // Not owned. It must be set before the first pointer event, as the callbacks write through it
    // without a check, and the vector must outlive those events.
    std::vector<std::string>* log = nullptr;
    const char* Kind() const override { return "Logging"; }
    void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log->push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { log->push_back("begin"); }
    // The delta is the step since the previous event, not since the press, cut to a whole number:
    // after a press at 640, moves to 650 and 655 log 10 and then 5.
    void OnDrag(const PointerEvent& e) override { log->push_back("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(const PointerEvent&) override { log->push_back("end"); }
};

// Two full-window canvases with a button each at the window centre: the top one covers the other.
class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        // The second argument orders the canvases, so High at 1 lies over Low at 0. Both buttons
        // keep the factory's placement, which is the window's centre.
        low = MakeButton(DefaultControls::CreateCanvas("Low", 0), lowClicks);
        high = MakeButton(DefaultControls::CreateCanvas("High", 1), highClicks);
    }
    // The click handler holds a reference to the counter, so the counter has to live as long as
    // clicks can arrive; the fixture's members do.
    Button* MakeButton(GameObject* canvas, int& clicks) {
        Button* b = DefaultControls::CreateButton("Button", &canvas->transform(), "Go");
        b->onClick.Add([&clicks] { ++clicks; });
        return b;
    }

    World world;
    const Vector2 centre{640, 360};
    int lowClicks = 0, highClicks = 0;
    Button* low = nullptr;
    Button* high = nullptr;
};

} // namespace

TEST_F(PointerRouting, TheTopCanvasTakesTheTap) {
    Tap(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    Tap({10, 10}); // nothing there
    EXPECT_EQ(highClicks + lowClicks, 1);
}

TEST_F(PointerRouting, ANonInteractableButtonSwallowsTheTap) {
    // A disabled button still stops the tap, so it must not fall through to the canvas below: both
    // counters stay at 0.
    high->interactable = false;
    Tap(centre);
    EXPECT_EQ(highClicks + lowClicks, 0);
    high->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is back on, so the second tap is refused because of the group alone.
    high->interactable = true;
    high->gameObject()->GetComponent<CanvasGroup>()->interactable = false;
    Tap(centre);
    EXPECT_EQ(highClicks + lowClicks, 0);
}

TEST_F(PointerRouting, HiddenOrPassThroughWidgetsLetTheTapThrough) {
    // Each case takes the upper button out of the way in its own manner. show has to undo hide
    // completely, since the cases share one fixture and run one after another.
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    } cases[] = {
        {"inactive object", [&] { high->gameObject()->SetActive(false); },
         [&] { high->gameObject()->SetActive(true); }},
        {"disabled canvas",
         [&] {
             // The button's parent is the canvas object; its Canvas component is switched off
             // while the objects stay active.
             high->gameObject()->transform().parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(
                 false);
         },
         [&] {
             high->gameObject()->transform().parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(true);
         }},
        {"faded out", [&] { high->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         [&] {
             Destroy(high->gameObject()->GetComponent<CanvasGroup>());
             // Destroy removes the component at the end of the frame, so a tick has to pass before
             // the button is tapped again and before the next case adds a group of its own.
             world.Tick(0.01f);
         }},
        {"not blocking", [&] { high->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] {
             Destroy(high->gameObject()->GetComponent<CanvasGroup>());
             world.Tick(0.01f);
         }},
        {"not a raycast target", [&] { high->GetComponent<Image>()->raycastTarget = false; },
         [&] { high->GetComponent<Image>()->raycastTarget = true; }},
    };
    // The first tap must reach Low and the second High, which leaves both counters at 1 before
    // they are reset for the next case.
    for (auto& c : cases) {
        c.hide();
        Tap(centre);
        EXPECT_EQ(lowClicks, 1) << c.what;
        EXPECT_EQ(highClicks, 0) << c.what;
        c.show();
        Tap(centre);
        EXPECT_EQ(highClicks, 1) << c.what;
        lowClicks = highClicks = 0;
    }
}

TEST_F(PointerRouting, APanelWithoutHandlerBlocksWhatIsBelow) {
    // Order 2 puts the panel above both buttons. Its image stops the tap, but nothing there
    // handles it, so the tap is lost.
    GameObject* blocker = DefaultControls::CreateCanvas("Blocker", 2);
    DefaultControls::CreatePanel("Shade", &blocker->transform())
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch();
    Tap(centre);
    EXPECT_EQ(highClicks + lowClicks, 0);
}

// The labels on top of a button let the tap reach the button; a raycast-target child hands its
// press to the nearest handler above it.
TEST_F(PointerRouting, ChildrenHandTheirPressToTheButton) {
    Image* icon = DefaultControls::CreatePanel("Icon", &high->gameObject()->transform());
    icon->gameObject()->GetComponent<RectTransform>()->sizeDelta = {10, 10};
    Tap(centre);
    EXPECT_EQ(highClicks, 1);
    // Raycast reports the topmost object hit, the icon, not the button that got the click; finding
    // the handler above it is a separate step.
    EXPECT_EQ(world.System<UISystem>().Raycast(centre), icon->gameObject());
}

TEST_F(PointerRouting, ALiftedButtonStaysTappableThroughAnInputBlocker) {
    GameObject* blocker = DefaultControls::CreateCanvas("Blocker", 1);
    DefaultControls::CreatePanel("Shade", &blocker->transform())
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch();
    // With High gone, Low at 0 has just the blocker at 1 above it, and the tap before the lift
    // shows that the blocker holds.
    high->gameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(lowClicks, 0);
    // With overrideSorting, a canvas on the button itself replaces the order it had from its
    // parent: it now ranks at 2, above the blocker at 1, while the rest of Low stays at 0.
    auto* lift = low->gameObject()->AddComponent<Canvas>();
    lift->overrideSorting = true;
    lift->sortOrder = 2;
    Tap(centre);
    EXPECT_EQ(lowClicks, 1);
}

TEST(PointerEvents, DownDragUpOverTheSameHandlerClicks) {
    World world;
    std::vector<std::string> log;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    GameObject* o = DefaultControls::CreateUIObject("Pad", &canvas->transform());
    // The pad covers x 540 to 740, so a release at 655 is inside and one at 900 is outside.
    o->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    o->AddComponent<LoggingHandler>()->log = &log;

    // The second move repeats the position, so it logs nothing. The drag begins with the first
    // real move, and its end comes between the release and the click.
    Input::Feed({Pointer(InputEvent::Type::PointerDown, {640, 360}),
                 Pointer(InputEvent::Type::PointerMove, {650, 360}),
                 Pointer(InputEvent::Type::PointerMove, {650, 360}),
                 Pointer(InputEvent::Type::PointerMove, {655, 360}),
                 Pointer(InputEvent::Type::PointerUp, {655, 360})});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 10", "drag 5", "up", "end", "click"}));

    // Once pressed, the pad keeps getting the drag beyond its edge, here with a step of 900 - 640
    // = 260.
    log.clear();
    // Released outside: no click, but the drag still ends.
    Input::Feed({Pointer(InputEvent::Type::PointerDown, {640, 360}),
                 Pointer(InputEvent::Type::PointerMove, {900, 360}),
                 Pointer(InputEvent::Type::PointerUp, {900, 360})});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 260", "up", "end"}));

    log.clear();
    // A mouse moving with no button held reaches nobody.
    Input::Feed({Pointer(InputEvent::Type::PointerMove, {640, 360})});
    EXPECT_TRUE(log.empty());
}

TEST(PointerEvents, TwoFingersPressTwoWidgetsAtOnce) {
    World world;
    std::vector<std::string> left, right;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    // The pads sit 300 to the left and right of the centre at 640, so presses at 340 and 940 hit
    // them in the middle.
    auto pad = [&](const char* name, float x, std::vector<std::string>& log) {
        GameObject* o = DefaultControls::CreateUIObject(name, &canvas->transform());
        o->GetComponent<RectTransform>()->anchoredPosition = {x, 0};
        o->AddComponent<LoggingHandler>()->log = &log;
    };
    pad("Left", -300, left);
    pad("Right", 300, right);
    // Finger 2 goes down and up while finger 1 is still held, so each id needs its own record of
    // what it pressed and where it was. With a shared record, the move to 345 would be measured
    // from 940 instead of 340.
    Input::Feed({Pointer(InputEvent::Type::PointerDown, {340, 360}, 1),
                 Pointer(InputEvent::Type::PointerDown, {940, 360}, 2),
                 Pointer(InputEvent::Type::PointerUp, {940, 360}, 2),
                 Pointer(InputEvent::Type::PointerMove, {345, 360}, 1),
                 Pointer(InputEvent::Type::PointerUp, {345, 360}, 1)});
    EXPECT_EQ(right, (std::vector<std::string>{"down", "up", "click"}));
    // A drag that is released over the pad it started on still clicks.
    EXPECT_EQ(left, (std::vector<std::string>{"down", "begin", "drag 5", "up", "end", "click"}));
}
