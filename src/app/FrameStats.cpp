/*
 * Appends one CSV row per Write, remembering the previous row's fixed step total so that each row
 * shows only the steps run since.
 */
#include "app/FrameStats.h"

#include "engine/core/World.h"

#include <cstdio>

namespace app {

bool FrameStats::Open(const std::filesystem::path& file) {
    out_.open(file);
    if (out_) out_ << Header << "\n";
    return static_cast<bool>(out_);
}

void FrameStats::Write(const engine::World& world) {
    const engine::FrameWork& work = world.lastFrameWork();
    char line[160];
    // A total going from 120 to 123 prints 3; the work times are scaled by 1000.
    std::snprintf(line, sizeof line, "%ld,%.4f,%ld,%.3f,%.3f,%.3f,%.3f\n", world.frameCount(),
                  static_cast<double>(world.time()), world.fixedStepCount() - stepsBefore_, work.update * 1e3,
                  work.physics * 1e3, work.render * 1e3, work.Total() * 1e3);
    stepsBefore_ = world.fixedStepCount();
    out_ << line;
}

} // namespace app
