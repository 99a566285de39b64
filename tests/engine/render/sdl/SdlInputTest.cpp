/*
 * Feeds hand-filled SDL events to the input translator and checks the engine events that come out.
 * The calls share one translator per test, so finger ids given out by an earlier event still count
 * for a later one. Mouse positions are scaled by the factor of two, while finger positions are
 * scaled by the size of 1600 by 1200 pixels. Input the engine has no use for must give an empty
 * list.
 */
#include "engine/render/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// SDL events made by hand: no display needed. The window is drawn at twice its point size.
class SdlInputTest : public ::testing::Test {
protected:
    // Starts from an empty list each time, so the result holds just what this one event produced.
    std::vector<InputEvent> Translate(const SDL_Event& e) {
        std::vector<InputEvent> out;
        input.Translate(e, {2, 2}, {1600, 1200}, out);
        return out;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // SDL gives touch positions as fractions of the window, so x and y run from 0 to 1 here.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Lives for one test, since googletest builds a new fixture for each; finger ids therefore
    // start again from 1.
    SdlInput input;
};

TEST_F(SdlInputTest, KeysTheGameKnowsByPlaceOthersNot) {
    struct Case {
        SDL_Scancode code;
        engine::Key key;
    };
    // Cases use scancodes, which name a key's place on the keyboard and not its letter. The
    // keypad's Enter arrives as the ordinary Return.
    const Case cases[] = {{SDL_SCANCODE_W, engine::Key::W},
                          {SDL_SCANCODE_A, engine::Key::A},
                          {SDL_SCANCODE_S, engine::Key::S},
                          {SDL_SCANCODE_D, engine::Key::D},
                          {SDL_SCANCODE_UP, engine::Key::Up},
                          {SDL_SCANCODE_LEFT, engine::Key::Left},
                          {SDL_SCANCODE_ESCAPE, engine::Key::Escape},
                          {SDL_SCANCODE_F11, engine::Key::F11},
                          {SDL_SCANCODE_KP_ENTER, engine::Key::Return}};
    for (const Case& c : cases) {
        std::vector<InputEvent> down = Translate(Key(SDL_KEYDOWN, c.code));
        ASSERT_EQ(down.size(), 1u) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(down[0].type, InputEvent::Type::KeyDown);
        EXPECT_EQ(down[0].key, c.key);
        EXPECT_EQ(Translate(Key(SDL_KEYUP, c.code))[0].type, InputEvent::Type::KeyUp);
    }
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q)).empty());
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W, true)).empty()) << "held keys do not repeat";
    EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true)).size(), 1u) << "except for deleting";
}

TEST_F(SdlInputTest, MouseIsPointerZeroInPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    std::vector<InputEvent> out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(out[0].pointerId, 0);
    // Points become pixels: 100 * 2 and 50 * 2.
    EXPECT_EQ(out[0].position, Vector2(200, 100));

    e.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(Translate(e).empty()) << "only the main button presses";
    e.button.button = SDL_BUTTON_LEFT;
    // SDL can also report a touch as a mouse event with this id. Letting it through would make one
    // touch press as two pointers.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(e).empty()) << "a finger's copy as a mouse is left out";
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdFromOne) {
    // Uses at() so that an empty result throws and fails the test.
    auto id = [](const std::vector<InputEvent>& out) { return out.at(0).pointerId; };
    EXPECT_EQ(id(Translate(Finger(SDL_FINGERDOWN, 70, 0.5f, 0.25f))), 1);
    EXPECT_EQ(id(Translate(Finger(SDL_FINGERDOWN, 71, 0, 0))), 2);
    std::vector<InputEvent> moved = Translate(Finger(SDL_FINGERMOTION, 70, 0.25f, 0.5f));
    EXPECT_EQ(moved[0].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(moved[0].pointerId, 1);
    // A quarter of 1600 and half of 1200.
    EXPECT_EQ(moved[0].position, Vector2(400, 600));
    // The lifting event still carries the finger's id, which is free only afterwards.
    EXPECT_EQ(id(Translate(Finger(SDL_FINGERUP, 70, 0.25f, 0.5f))), 1);
    // Finger 71 still holds 2, so the new finger gets 1.
    EXPECT_EQ(id(Translate(Finger(SDL_FINGERDOWN, 72, 0, 0))), 1) << "the freed id is used again";
    EXPECT_TRUE(Translate(Finger(SDL_FINGERUP, 99, 0, 0)).empty()) << "a finger never seen going down";
}

TEST_F(SdlInputTest, LeftStickCountsUpAsPositive) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts down as positive, so the sign has to flip. The range reaches one step further on
    // this side, and 32768 / 32767 would be just over 1.
    e.caxis.value = -32768;
    std::vector<InputEvent> out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::ControllerAxis);
    EXPECT_EQ(out[0].axis, 1);
    EXPECT_FLOAT_EQ(out[0].value, 1.0f) << "pushed fully up, clamped";
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 16384;
    out = Translate(e);
    EXPECT_EQ(out[0].axis, 0);
    // The tolerance accepts division by 32767 or 32768.
    EXPECT_NEAR(out[0].value, 0.5f, 1e-3f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    EXPECT_TRUE(Translate(e).empty());
}

TEST_F(SdlInputTest, TextResizeAndQuit) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    EXPECT_EQ(Translate(text).at(0).text, "é");

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    std::vector<InputEvent> out = Translate(resized);
    EXPECT_EQ(out.at(0).type, InputEvent::Type::WindowResized);
    // The event itself was given no size; the numbers come from the pixel size passed to the
    // translator.
    EXPECT_EQ(out.at(0).position, Vector2(1600, 1200)) << "the new size in pixels";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Translate(quit).at(0).type, InputEvent::Type::Quit);
}

} // namespace
