/*
 * Connects the engine's creation functions to their SDL classes, so callers depend only on the
 * engine's interfaces.
 */
#include "engine/render/Window.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlWindow.h"

namespace engine {

std::unique_ptr<Window> CreateWindowRenderer(const WindowOptions& options, std::string& reason) {
    return SdlWindow::Open(options, reason);
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(Vector2 size, const std::filesystem::path& fontFile,
                                                  std::string& reason) {
    // Fractions are cut off: a width of 640.9 becomes 640.
    return SdlRenderer::Offscreen(static_cast<int>(size.x), static_cast<int>(size.y), fontFile, reason);
}

} // namespace engine
