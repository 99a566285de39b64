#pragma once

#include "engine/render/Window.h"
#include "engine/render/sdl/SdlHandles.h"
#include "engine/render/sdl/SdlInput.h"
#include "engine/render/sdl/SdlRenderer.h"

#include <memory>
#include <string>

namespace engine {

// A resizable, high-DPI aware SDL window with its renderer and input.
class SdlWindow final : public Window {
public:
    // Null, with the reason, when there is no display or SDL cannot open the window.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& reason);
    // Controller rumbles (Haptics) go to this window's controllers while it is open.
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer() override { return *renderer_; }
    std::vector<InputEvent> PumpEvents() override;
    bool IsFullscreen() const override;
    void SetFullscreen(bool fullscreen) override;
    Placement CurrentPlacement() const override;

private:
    SdlWindow() = default;
    Vector2 PixelsPerPoint() const;
    // The place and size as a window, noted while not full screen.
    void NoteWindowedPlacement();

    // SDL's video and controller parts, held as long as the window.
    struct Subsystems {
        bool video = false;
        bool controllers = false;
        ~Subsystems();
    };

    // Declared in the order they depend on each other: they go in reverse.
    Subsystems subsystems_;
    SdlPtr<SDL_Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInput input_;
    Placement windowed_;
};

} // namespace engine
