#pragma once

#include <filesystem>
#include <fstream>

namespace engine {
class World;
}

namespace app {

// Each frame's work as one line of a CSV file, for finding the frames that take too long:
// frame, game time, fixed steps run, then milliseconds of update, physics, render and their sum
// (the swap to the screen not included).
class FrameStats {
public:
    static constexpr const char* Header = "frame,time,steps,update_ms,physics_ms,render_ms,work_ms";

    // False when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    void Write(const engine::World& world);

private:
    std::ofstream out_;
    long stepsBefore_ = 0;
};

} // namespace app
