/*
 * Drives sliders, buttons, toggles, input fields and images, partly through their setters and
 * partly through fed pointer, key and text events, then checks values, callbacks, tints and drawn
 * shapes. Input::Feed takes the events in order, and UISystem::Draw sends the picture to a
 * recorder whose calls the tests read back. Positions assume a screen of 1280 by 720, where a
 * control that has not been moved sits at the centre, 640, 360.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

// Key and text events leave the position at its default, since it plays no part in them.
InputEvent Fed(InputEvent::Type type, Vector2 at = {}) {
    InputEvent e;
    e.type = type;
    e.position = at;
    return e;
}
InputEvent KeyDown(Key key) {
    InputEvent e = Fed(InputEvent::Type::KeyDown);
    e.key = key;
    return e;
}
InputEvent Typed(const std::string& text) {
    InputEvent e = Fed(InputEvent::Type::TextInput);
    e.text = text;
    return e;
}

class Widgets : public ::testing::Test {
protected:
    // Must stay above the canvas: members are initialised in the order they are declared, and the
    // canvas needs a living world.
    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
};

} // namespace

// The four reports are 57.4, then 500 cut to 120, then 100 as the range shrinks, then -3 raised to
// 0. Setting 57.4 again reports nothing, nor does turning on whole numbers at 100.
TEST_F(Widgets, SliderKeepsItsValueInRangeAndReportsRealChanges) {
    Slider* s = DefaultControls::CreateSlider("Health", &canvas->transform());
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    s->SetMaxValue(120);
    s->SetValue(57.4f);
    s->SetValue(57.4f);
    s->SetValue(500);
    s->SetMaxValue(100); // the value follows the shrinking range
    s->SetWholeNumbers(true);
    s->SetValue(-3);
    EXPECT_EQ(seen, (std::vector<float>{57.4f, 120, 100, 0}));
    s->SetValue(50.5f);
    EXPECT_EQ(s->value(), 50.0f); // rounded half to even
    // The fill and the handle follow the value through their right anchor, a fraction of the
    // range: 50 of 100 gives 0.5.
    auto anchor = [&](const char* child) {
        return s->transform().Find(child)->gameObject()->GetComponent<RectTransform>()->anchorMax.x;
    };
    EXPECT_FLOAT_EQ(anchor("Fill Area/Fill"), 0.5f);
    EXPECT_FLOAT_EQ(anchor("Handle Slide Area/Handle"), 0.5f);
}

TEST_F(Widgets, DraggingAlongTheSliderSetsItsValue) {
    Slider* s = DefaultControls::CreateSlider("Volume", &canvas->transform());
    s->GetComponent<RectTransform>()->sizeDelta = {200, 20}; // x 540..740 on screen
    s->SetMaxValue(20);
    s->SetWholeNumbers(true);
    // 590 is 50 of 200 pixels along, a quarter, and a quarter of 20 is 5.
    Input::Feed({Fed(InputEvent::Type::PointerDown, {590, 360})});
    EXPECT_EQ(s->value(), 5.0f);
    // Past the right end and above the bar: the drag goes on, and the value stops at the maximum.
    Input::Feed({Fed(InputEvent::Type::PointerMove, {1000, 300})});
    EXPECT_EQ(s->value(), 20.0f);
    // 640 is halfway along, so 10.
    Input::Feed(
        {Fed(InputEvent::Type::PointerMove, {640, 300}), Fed(InputEvent::Type::PointerUp, {640, 300})});
    EXPECT_EQ(s->value(), 10.0f);
}

TEST_F(Widgets, ButtonTintShowsPressedAndDisabled) {
    Button* b = DefaultControls::CreateButton("Go", &canvas->transform(), "Go");
    auto* image = b->GetComponent<Image>();
    // A white image leaves the tint unchanged, so the drawn colour can be compared with the
    // button's colours directly.
    image->color = Color::white();
    EXPECT_EQ(image->DrawnColor(1), b->colors.normalColor);
    Input::Feed({Fed(InputEvent::Type::PointerDown, {640, 360})});
    EXPECT_EQ(image->DrawnColor(1), b->colors.pressedColor);
    Input::Feed({Fed(InputEvent::Type::PointerUp, {640, 360})});
    b->interactable = false;
    EXPECT_EQ(image->DrawnColor(1), b->colors.disabledColor);
}

TEST_F(Widgets, ToggleShowsItsCheckMarkOnlyWhenOn) {
    Toggle* t = DefaultControls::CreateToggle("Vibration", &canvas->transform(), "Vibration");
    int changes = 0;
    t->onValueChanged.Add([&](bool) { ++changes; });
    EXPECT_FALSE(t->graphic()->enabled());
    // The second call changes nothing, and SetIsOnWithoutNotify below moves the mark without a
    // report, so three calls make one change.
    t->SetIsOn(true);
    t->SetIsOn(true);
    EXPECT_TRUE(t->graphic()->enabled());
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->graphic()->enabled());
    EXPECT_EQ(changes, 1);
    // Down and up at the same place make a click, which turns the toggle back on.
    Input::Feed(
        {Fed(InputEvent::Type::PointerDown, {640, 360}), Fed(InputEvent::Type::PointerUp, {640, 360})});
    EXPECT_TRUE(t->isOn());
}

TEST_F(Widgets, InputFieldTakesTextOnlyWhileFocused) {
    InputField* f = DefaultControls::CreateInputField("Name", &canvas->transform(), "Your name");
    // The limit counts characters, not bytes: "Zo\xC3\xABm" is four characters in five bytes and
    // still fits.
    f->characterLimit = 4;
    std::vector<std::string> changed, ended;
    f->onValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
    f->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    auto* placeholder = f->transform().Find("Placeholder")->gameObject()->GetComponent<Text>();
    auto* label = f->transform().Find("Text")->gameObject()->GetComponent<Text>();

    // Nothing has the focus yet, so this text is dropped.
    Input::Feed({Typed("x")});
    EXPECT_EQ(f->text(), "");
    Input::Feed(
        {Fed(InputEvent::Type::PointerDown, {640, 360}), Fed(InputEvent::Type::PointerUp, {640, 360})});
    EXPECT_TRUE(f->isFocused());
    // Of "mbie" the field takes the m and drops the rest at the limit, with one report. Backspace
    // then removes the m.
    Input::Feed({Typed("Zo"), Typed("\xC3\xAB"), Typed("mbie"), KeyDown(Key::Backspace)});
    EXPECT_EQ(changed, (std::vector<std::string>{"Zo", "Zo\xC3\xAB", "Zo\xC3\xABm", "Zo\xC3\xAB"}));
    EXPECT_EQ(label->text, "Zo\xC3\xAB");
    EXPECT_FALSE(placeholder->enabled());
    Input::Feed({KeyDown(Key::Return)});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo\xC3\xAB"}));

    // A tap elsewhere ends the edit too.
    EXPECT_EQ(f->Press(), true);
    // Three presses empty the field because the two-byte character goes in one. Removing single
    // bytes would leave the Z behind.
    Input::Feed({KeyDown(Key::Backspace), KeyDown(Key::Backspace), KeyDown(Key::Backspace)});
    Input::Feed({Fed(InputEvent::Type::PointerDown, {10, 10})});
    EXPECT_EQ(ended.back(), "");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(Widgets, FocusedInputFieldDrawsACaretAfterItsText) {
    InputField* f = DefaultControls::CreateInputField("Name", &canvas->transform(), "Your name");
    f->Press();
    f->Type("abc");
    testing_ui::DrawRecorder renderer;
    world.System<UISystem>().Draw(renderer);
    // The caret is picked out by its shape, a rectangle two units wide.
    auto caret = std::find_if(renderer.calls.begin(), renderer.calls.end(), [](const auto& c) {
        return c.kind == testing_ui::DrawRecorder::Call::Kind::Rect && c.rect.w == 2;
    });
    // Stops the test here if no caret was drawn, before the iterator is read.
    ASSERT_NE(caret, renderer.calls.end());
    Rect label = world.System<UISystem>().Resolve(*f->transform().Find("Text")->gameObject())->ScreenRect();
    EXPECT_FLOAT_EQ(caret->rect.x, label.x + 30 + 1); // three bytes at size 20
}

namespace {

// Keeps each triangle corner with its own colour (the recorder keeps only the first).
struct CornerRecorder : testing_ui::DrawRecorder {
    // Corners of all calls are joined into one list, and the call is passed on so that the base
    // recorder still keeps it.
    void DrawTriangles(const std::vector<Vertex>& vertices) override {
        corners.insert(corners.end(), vertices.begin(), vertices.end());
        DrawRecorder::DrawTriangles(vertices);
    }
    std::vector<Vertex> corners;
};

// Tells whether the point lies on the same side of all three edges, whichever way the triangle
// winds; t must point at three vertices. For corners (0,0), (4,0), (0,4) the point (1,1) gives 4,
// 8, 4 and is inside, while (5,1) gives 4, -8, 20 and is outside. A point on an edge gives a zero
// and counts as covered.
bool Covers(const Vertex* t, Vector2 p) {
    auto side = [&](Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    float s0 = side(t[0].position, t[1].position), s1 = side(t[1].position, t[2].position),
          s2 = side(t[2].position, t[0].position);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

} // namespace

TEST_F(Widgets, EdgeFadeIsItsColourAtTheEdgesAndClearInTheMiddle) {
    Image* fade = DefaultControls::CreatePanel("Vignette", &canvas->transform(), {0.7f, 0.0f, 0.0f, 0.8f});
    fade->shape = Image::Shape::EdgeFade;
    fade->GetComponent<RectTransform>()->Stretch();
    CornerRecorder renderer;
    world.System<UISystem>().Draw(renderer);
    // Without any corners the loops below would pass while checking nothing.
    ASSERT_FALSE(renderer.corners.empty());
    int screenCorners = 0;
    for (const Vertex& v : renderer.corners) {
        const Vector2 p = v.position;
        const bool onEdge = p.x == 0.0f || p.x == 1280.0f || p.y == 0.0f || p.y == 720.0f;
        EXPECT_FLOAT_EQ(v.color.a, onEdge ? 0.8f : 0.0f) << p.x << "," << p.y;
        // Adds one for a vertex that lies on a side edge and on the top or bottom edge at once.
        screenCorners += (p.x == 0.0f || p.x == 1280.0f) && (p.y == 0.0f || p.y == 720.0f);
    }
    EXPECT_GT(screenCorners, 0) << "the fade reaches the screen's corners";
    // Clear vertices alone do not prove a clear middle: a triangle spanning it could still blend
    // colour in from the edge.
    for (std::size_t i = 0; i + 2 < renderer.corners.size(); i += 3)
        EXPECT_FALSE(Covers(&renderer.corners[i], {640.0f, 360.0f})) << "the middle stays clear";
}

TEST_F(Widgets, DashedFrameDrawsOnlyTheBorderAndLeavesGaps) {
    Image* frame = DefaultControls::CreatePanel("Free", &canvas->transform(), Color::white());
    frame->shape = Image::Shape::DashedFrame;
    auto* rect = frame->GetComponent<RectTransform>();
    rect->sizeDelta = {84.0f, 84.0f};
    testing_ui::DrawRecorder renderer;
    world.System<UISystem>().Draw(renderer);
    const Rect box = world.System<UISystem>().Resolve(*frame->gameObject())->ScreenRect();
    float top = 0.0f, left = 0.0f;
    // The panel is all there is to draw on this canvas, so every call must be a dash.
    for (const auto& call : renderer.calls) {
        ASSERT_EQ(call.kind, testing_ui::DrawRecorder::Call::Kind::Rect);
        const Rect& d = call.rect;
        EXPECT_TRUE(d.x >= box.x && d.y >= box.y && d.x + d.w <= box.x + box.w + 1e-3f &&
                    d.y + d.h <= box.y + box.h + 1e-3f);
        // A dash may lie along any of the four sides, but must reach into the outer 4 units of
        // one.
        EXPECT_TRUE(d.x <= box.x + 4 || d.y <= box.y + 4 || d.x + d.w >= box.x + box.w - 4 ||
                    d.y + d.h >= box.y + box.h - 4)
            << "a dash off the border at " << d.x << "," << d.y;
        // A vertical dash starting at the top left corner shares this y, so the longer side
        // decides which sum a dash belongs to.
        if (d.y == box.y && d.w > d.h) top += d.w;
        if (d.x == box.x && d.h > d.w) left += d.h;
    }
    // For a side of 84 the dashes must add up to between 33.6 and 75.6.
    EXPECT_GT(top, box.w * 0.4f);
    EXPECT_LT(top, box.w * 0.9f) << "dashes, not a line";
    // The frame is square, so both sides carry the same length of dashes.
    EXPECT_FLOAT_EQ(left, top);
}

// A panel drawn before it changes draws what one made after the change draws.
TEST_F(Widgets, ARoundPanelRedrawsItsOutlineAfterAChange) {
    struct Case {
        const char* name;
        std::function<void(Image&)> change;
    };
    const Case cases[] = {
        {"moved", [](Image& i) { i.GetComponent<RectTransform>()->anchoredPosition = {30, -12}; }},
        {"resized", [](Image& i) { i.GetComponent<RectTransform>()->sizeDelta = {160, 90}; }},
        {"sharper corners", [](Image& i) { i.cornerRadius = 3; }},
        {"made round", [](Image& i) { i.shape = Image::Shape::Circle; }},
        {"half filled",
         [](Image& i) {
             i.fillMethod = Image::FillMethod::Horizontal;
             i.fillAmount = 0.5f;
         }},
    };
    auto make = [&] {
        Image* panel = DefaultControls::CreatePanel("Badge", &canvas->transform(), Color::white());
        panel->shape = Image::Shape::RoundedRectangle;
        panel->cornerRadius = 12;
        return panel;
    };
    testing_ui::DrawRecorder renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* drawnBefore = make();
        // Gives the first panel a chance to keep its outline before the change. The fresh one is
        // changed before it is ever drawn, so it shows what a correct outline looks like.
        world.System<UISystem>().Draw(renderer);
        c.change(*drawnBefore);
        Image* fresh = make();
        c.change(*fresh);
        // Drops the calls of the first draw, leaving one for each panel.
        renderer.calls.clear();
        world.System<UISystem>().Draw(renderer);
        ASSERT_EQ(renderer.calls.size(), 2u);
        EXPECT_EQ(renderer.calls[0].points, renderer.calls[1].points);
        // Both go dark so that the next case again draws two panels and no more.
        drawnBefore->gameObject()->SetActive(false);
        fresh->gameObject()->SetActive(false);
    }
}
