/*
 * Opens an SDL window with its renderer, turns SDL's event queue into engine events and remembers
 * where the window sits when it is not full screen. Open builds the parts in order of need; when a
 * required one fails it returns null, and destroying the half-built object undoes the parts
 * already started. PumpEvents keeps the pixel scale and the windowed placement current while it
 * passes each event to input_. CurrentPlacement joins that remembered placement with the present
 * full screen state.
 */
#include "engine/render/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/input/Haptics.h"
#include "engine/render/ScreenSaver.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& reason) {
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    // The result is kept so that the destructor of Subsystems quits only what was started.
    made->subsystems_.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!made->subsystems_.video) {
        reason = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Controllers are optional: a failure here costs a warning, not the window.
    made->subsystems_.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!made->subsystems_.controllers)
        Log::Warning(std::string("SdlWindow: no game controllers: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    made->window_.reset(SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                         options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width,
                                         options.height, flags));
    if (!made->window_) {
        reason = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    made->renderer_ = SdlRenderer::ForWindow(made->window_.get(), options.vsync, options.keepLastFrame,
                                             options.fontFile, reason);
    if (!made->renderer_) return nullptr;
    // These values matter when the window opens full screen, since NoteWindowedPlacement then
    // returns at once. Otherwise it replaces them with the real position and size straight away.
    made->windowed_ = {options.x.value_or(0), options.y.value_or(0), options.width, options.height, false};
    made->NoteWindowedPlacement();
    // The handler holds a plain pointer to this window, so the destructor has to remove it before
    // input_ goes.
    Haptics::SetHandler([window = made.get()](int milliseconds) { window->input_.Rumble(milliseconds); });
    ScreenSaver::SetHandler(
        [](bool allowed) { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); });
    return made;
}

SdlWindow::~SdlWindow() {
    ScreenSaver::SetHandler(nullptr);
    Haptics::SetHandler(nullptr);
}

SdlWindow::Subsystems::~Subsystems() {
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlWindow::PixelsPerPoint() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    Vector2 pixels = renderer_->ScreenSize();
    // A window 800 points wide with 1600 pixels of output gives 2. A size of zero gives 1 instead
    // of a division by zero.
    return {w > 0 ? pixels.x / static_cast<float>(w) : 1.0f, h > 0 ? pixels.y / static_cast<float>(h) : 1.0f};
}

std::vector<InputEvent> SdlWindow::PumpEvents() {
    std::vector<InputEvent> events;
    Vector2 scale = PixelsPerPoint();
    Vector2 pixels = renderer_->ScreenSize();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // One batch can hold events from before and after a resize, so the scale is read again
        // here and the later ones are translated with the new size.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            scale = PixelsPerPoint();
            pixels = renderer_->ScreenSize();
        }
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MOVED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            NoteWindowedPlacement();
        // Holding F11 sends repeated key-downs, which would flip the mode back and forth. The
        // event still goes on to Translate.
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
            SetFullscreen(!IsFullscreen());
        input_.Translate(event, scale, pixels, events);
    }
    return events;
}

void SdlWindow::NoteWindowedPlacement() {
    // The full screen size must not overwrite the one to return to.
    if (IsFullscreen()) return;
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
}

Window::Placement SdlWindow::CurrentPlacement() const {
    Placement placement = windowed_;
    placement.fullscreen = IsFullscreen();
    return placement;
}

bool SdlWindow::IsFullscreen() const {
    // SDL's desktop full screen value includes the plain full screen bit, so this test is true for
    // both kinds.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    // After a failure IsFullscreen still tells the truth, because it reads the window's own flags.
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("SdlWindow: cannot switch full screen: ") + SDL_GetError());
}

} // namespace engine
