#pragma once

namespace game {

struct ScreenAnimations;

// The app's notification popup on a canvas of its own above every scene's. Made with each scene;
// the first stays for the whole app and later ones remove themselves.
class NotificationPopupBuilder {
public:
    static constexpr const char* CanvasName = "Notification";
    static constexpr int SortOrder = 900;

    static void Build(const ScreenAnimations& animations);
};

} // namespace game
