/*
 * Turns SDL events into engine input events, appending them to the caller's list in the order they
 * are handed in. Translate picks the case and passes fingers, window changes and controllers to
 * helpers. Two maps last between calls: fingers to the pointer ids they hold, and controller
 * instance ids to the open controllers. Pointer positions leave here in pixels, whichever unit SDL
 * reported.
 */
#include "engine/render/sdl/SdlInput.h"

#include <algorithm>

namespace engine {

namespace {

// Scancodes name physical key positions, so W, A, S and D keep their places on other keyboard
// layouts. Both Enter keys give Return, and unlisted keys give Unknown, which Translate drops.
Key KeyOf(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_W:
        return Key::W;
    case SDL_SCANCODE_A:
        return Key::A;
    case SDL_SCANCODE_S:
        return Key::S;
    case SDL_SCANCODE_D:
        return Key::D;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_F11:
        return Key::F11;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    default:
        return Key::Unknown;
    }
}

InputEvent Pointer(InputEvent::Type type, int id, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    return e;
}

// The raw range is lopsided: -32768 divided by 32767 falls just below -1, so the clamp keeps both
// ends at exactly 1 in size.
float StickValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

// Controllers stay open from the moment they are added, so those still connected are closed here.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void SdlInput::Translate(const SDL_Event& event, Vector2 pixelsPerPoint, Vector2 pixels,
                         std::vector<InputEvent>& out) {
    // Mouse positions come in screen points: at 2 pixels per point, (100, 50) becomes (200, 100).
    // Fingers do not use this, as they are scaled by the whole window size instead.
    auto scaled = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * pixelsPerPoint.x, static_cast<float>(y) * pixelsPerPoint.y};
    };
    switch (event.type) {
    case SDL_QUIT: {
        InputEvent e;
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = KeyOf(event.key.keysym.scancode);
        // Held keys repeat only for deleting text.
        bool repeatWanted = !event.key.repeat || key == Key::Backspace;
        // A held Backspace passes again and again as KeyDown, while a held W gives one KeyDown
        // until it is released.
        if (key == Key::Unknown || !repeatWanted) break;
        InputEvent e;
        e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = key;
        out.push_back(e);
        break;
    }
    case SDL_TEXTINPUT: {
        InputEvent e;
        e.type = InputEvent::Type::TextInput;
        e.text = event.text.text;
        out.push_back(e);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Fingers arrive as touch events of their own.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // The mouse is pointer 0; fingers count from 1, so the two never share an id.
        out.push_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                : InputEvent::Type::PointerUp,
                              0, scaled(event.button.x, event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(Pointer(InputEvent::Type::PointerMove, 0, scaled(event.motion.x, event.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        TranslateFinger(event.tfinger, pixels, out);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindow(event.window, pixels, out);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
        TranslateController(event, out);
        break;
    default:
        break;
    }
}

void SdlInput::TranslateWindow(const SDL_WindowEvent& event, Vector2 pixels, std::vector<InputEvent>& out) {
    InputEvent e;
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        e.type = InputEvent::Type::WindowResized;
        // For a resize, position carries the window's new size in pixels rather than a point.
        e.position = pixels;
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.type = InputEvent::Type::FocusLost;
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        e.type = InputEvent::Type::FocusGained;
    } else {
        return;
    }
    out.push_back(e);
}

// Returns the id a finger already holds, or hands out a new one when it goes down. 0 means the
// finger is unknown, which cannot be mistaken for a real id as these start at 1.
int SdlInput::FingerPointer(SDL_FingerID finger, bool down) {
    if (auto known = fingers_.find(finger); known != fingers_.end()) return known->second;
    if (!down) return 0;
    int id = 1;
    // Takes the lowest free id: with 1 and 3 held, the next finger gets 2. Ids are therefore
    // reused once a finger lifts.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::TranslateFinger(const SDL_TouchFingerEvent& event, Vector2 pixels,
                               std::vector<InputEvent>& out) {
    bool down = event.type == SDL_FINGERDOWN;
    int id = FingerPointer(event.fingerId, down);
    if (id == 0) return; // a finger that went down before the window saw it
    // SDL gives finger positions as fractions of the window, so 0.5 across 1920 pixels is 960.
    Vector2 at{event.x * pixels.x, event.y * pixels.y};
    InputEvent::Type type = down                         ? InputEvent::Type::PointerDown
                            : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                         : InputEvent::Type::PointerMove;
    out.push_back(Pointer(type, id, at));
    // Released only after the event has been made, so PointerUp still carries the finger's id and
    // the next touch may take it.
    if (event.type == SDL_FINGERUP) fingers_.erase(event.fingerId);
}

void SdlInput::TranslateController(const SDL_Event& event, std::vector<InputEvent>& out) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // On adding, which is a device index; on removal and later events it is an instance id.
        // The map is keyed by instance id so that removal finds the right controller. One that
        // fails to open is left out.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto found = controllers_.find(event.cdevice.which);
        // A controller that was never opened here leaves without an event.
        if (found == controllers_.end()) return;
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
        InputEvent e;
        e.type = InputEvent::Type::ControllerRemoved;
        out.push_back(e);
        return;
    }
    Uint8 axis = event.caxis.axis;
    // Only the left stick is passed on; other axes are dropped.
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    InputEvent e;
    e.type = InputEvent::Type::ControllerAxis;
    // Axis 0 is horizontal and 1 vertical. A stick pushed fully up reads -32768, which becomes -1
    // and then 1 after the sign change.
    e.axis = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    // SDL counts down as positive; the game counts up.
    e.value =
        axis == SDL_CONTROLLER_AXIS_LEFTX ? StickValue(event.caxis.value) : -StickValue(event.caxis.value);
    out.push_back(e);
}

void SdlInput::Rumble(int milliseconds) {
    // Every open controller shakes, both motors at about half of the 0xFFFF maximum. Negative
    // times are raised to 0 first, since -1 cast to unsigned would ask for over four billion
    // milliseconds.
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerRumble(controller, 0x7FFF, 0x7FFF, static_cast<Uint32>(std::max(milliseconds, 0)));
}

} // namespace engine
