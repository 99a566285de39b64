#pragma once

#include <functional>
#include <optional>

namespace engine {

// Whether the desktop may dim or blank the display while the game runs. The window back-end
// installs the handler that tells the display; a wish made before there is one is handed to it
// when it comes. Headless, nothing is told.
class ScreenSaver {
public:
    using Handler = std::function<void(bool allowed)>;

    static void SetHandler(Handler handler) {
        HandlerSlot() = std::move(handler);
        if (HandlerSlot() && Wish()) HandlerSlot()(*Wish());
    }
    static void Allow(bool allowed) {
        Wish() = allowed;
        if (HandlerSlot()) HandlerSlot()(allowed);
    }

private:
    static Handler& HandlerSlot() {
        static Handler handler;
        return handler;
    }
    static std::optional<bool>& Wish() {
        static std::optional<bool> wish;
        return wish;
    }
};

} // namespace engine
