#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The device's vibration service.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(std::int64_t milliseconds) = 0;

    // The service in use: controller rumble unless a test installs another.
    static Vibrator& Current();
    static void Install(std::unique_ptr<Vibrator> vibrator);
};

// Rumbles the attached game controller, if any.
class ControllerVibrator : public Vibrator {
public:
    void Vibrate(std::int64_t milliseconds) override;
};

// Remembers the calls; for tests.
class RecordingVibrator : public Vibrator {
public:
    void Vibrate(std::int64_t milliseconds) override { last = milliseconds, ++count; }
    std::int64_t last = 0;
    int count = 0;
};

} // namespace platform
