#pragma once

#include <filesystem>
#include <fstream>

namespace app {

// The run's course, one CSV line per second played (the boss fight included, pauses left out): for
// balance reports that plot kills, level and survival against time.
class Timeline {
public:
    static constexpr const char* Header = "time,kills,playerLevel,health,maxHealth,enemiesAlive,money";

    bool Open(const std::filesystem::path& file);
    void Write();

private:
    std::ofstream out_;
    float nextAt_ = 0.0f;
};

} // namespace app
