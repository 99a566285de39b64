#pragma once

#include <functional>

namespace engine {

// Rumble of an attached game controller. The window back-end installs the handler; without one
// (headless, no controller) a rumble does nothing.
class Haptics {
public:
    using Handler = std::function<void(int milliseconds)>;
    static void SetHandler(Handler handler) { HandlerSlot() = std::move(handler); }
    static void Rumble(int milliseconds) {
        if (HandlerSlot()) HandlerSlot()(milliseconds);
    }

private:
    static Handler& HandlerSlot() {
        static Handler handler;
        return handler;
    }
};

} // namespace engine
