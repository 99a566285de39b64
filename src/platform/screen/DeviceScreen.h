#pragma once

#include "engine/core/Singleton.h"

namespace platform {

// The device's screen as the game asks of it: the first one alive is the instance (the program
// makes the desktop's; a test makes a recording one).
class DeviceScreen : public engine::Singleton<DeviceScreen> {
public:
    DeviceScreen() { Claim(this); }
    virtual ~DeviceScreen() { Release(this); }
    DeviceScreen(const DeviceScreen&) = delete;
    DeviceScreen& operator=(const DeviceScreen&) = delete;

    // The screen never dims nor sleeps while the app runs.
    virtual void KeepAwake() = 0;
};

// Keeps the desktop's screen saver off while the game's window is open.
class DesktopScreen : public DeviceScreen {
public:
    void KeepAwake() override;
};

// Remembers the calls; for tests.
class RecordingScreen : public DeviceScreen {
public:
    void KeepAwake() override { ++keepAwakeCalls; }
    int keepAwakeCalls = 0;
};

} // namespace platform
