#pragma once

#include "engine/input/InputEvent.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The shipped font, relative to the content folder.
inline constexpr const char* shippedFontFile = "fonts/DejaVuSans.ttf";

struct WindowOptions {
    std::string title;
    std::optional<int> x; // in screen points; none: centred
    std::optional<int> y;
    int width = 1280; // in screen points; the renderer works in pixels
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    std::filesystem::path fontFile; // without a font the window draws no text
    // Drawing goes through a texture so the last frame can be read back for a screenshot; that
    // costs a copy of the whole frame each frame, so only a window that will be asked keeps it.
    bool keepLastFrame = false;
};

// The game window: a renderer sized in pixels, and the player's keys, pointers and controller
// as engine input events. F11 toggles full screen.
class Window {
public:
    virtual ~Window() = default;

    virtual Renderer& renderer() = 0;
    // What happened since the last call, oldest first.
    virtual std::vector<InputEvent> PumpEvents() = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;

    // Where the window is on the desktop, in screen points: its place and size as a window (kept
    // while full screen), and whether it is full screen.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool fullscreen = false;
    };
    virtual Placement CurrentPlacement() const = 0;
};

// Null, with the reason in one line, when no window can be opened (no display, say).
std::unique_ptr<Window> CreateWindowRenderer(const WindowOptions& options, std::string& reason);

// Draws into memory with the software rasteriser: no display needed. Screenshots work as in a
// window. Null, with the reason, when it cannot be made.
std::unique_ptr<Renderer> CreateOffscreenRenderer(Vector2 size, const std::filesystem::path& fontFile,
                                                  std::string& reason);

} // namespace engine
