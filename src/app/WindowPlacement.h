#pragma once

namespace engine {
class Window;
struct WindowOptions;
} // namespace engine

namespace app {

// The window comes back where the player left it: place, size and full screen, kept in the save.
class WindowPlacement {
public:
    static constexpr const char* XKey = "WindowX";
    static constexpr const char* YKey = "WindowY";
    static constexpr const char* WidthKey = "WindowWidth";
    static constexpr const char* HeightKey = "WindowHeight";
    static constexpr const char* FullscreenKey = "WindowFullscreen";
    // A kept size below this is not taken (a window squeezed to nothing).
    static constexpr int kLeastWidth = 320;
    static constexpr int kLeastHeight = 200;

    static void Restore(engine::WindowOptions& options);
    static void Keep(const engine::Window& window);
};

} // namespace app
