#pragma once

#include "engine/input/InputEvent.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace engine {

// Turns SDL's events into engine input events: keys the game knows, the mouse as pointer 0 and
// each finger as the lowest free pointer id from 1, text typed, the left stick of any game
// controller (opened as it is plugged in), window resizes and quitting. Positions are in the
// renderer's pixels.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // pixelsPerPoint: the renderer's pixels per window coordinate (more than 1 on high-DPI
    // screens); pixels: the renderer's size.
    void Translate(const SDL_Event& event, Vector2 pixelsPerPoint, Vector2 pixels,
                   std::vector<InputEvent>& out);
    // Both motors of every open controller, at half strength.
    void Rumble(int milliseconds);

private:
    void TranslateWindow(const SDL_WindowEvent& event, Vector2 pixels, std::vector<InputEvent>& out);
    void TranslateFinger(const SDL_TouchFingerEvent& event, Vector2 pixels, std::vector<InputEvent>& out);
    void TranslateController(const SDL_Event& event, std::vector<InputEvent>& out);
    int FingerPointer(SDL_FingerID finger, bool down);

    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

} // namespace engine
