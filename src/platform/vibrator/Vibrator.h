#pragma once

#include "engine/core/Singleton.h"

#include <cstdint>

namespace platform {

// The device's vibration service: the first one alive is the instance (the program makes the
// controller rumble; a test makes a recording one).
class Vibrator : public engine::Singleton<Vibrator> {
public:
    Vibrator() { Claim(this); }
    virtual ~Vibrator() { Release(this); }
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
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
