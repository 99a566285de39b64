/*
 * Keeps the desktop awake by disallowing the engine's screen saver.
 */
#include "platform/screen/DeviceScreen.h"

#include "engine/render/ScreenSaver.h"

namespace platform {

void DesktopScreen::KeepAwake() {
    engine::ScreenSaver::Allow(false);
}

} // namespace platform
