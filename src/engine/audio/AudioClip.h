#pragma once

#include <string>

namespace engine {

// A sound by name (the back-end finds the samples) and its length in seconds.
struct AudioClip {
    std::string name;
    float length = 0.0f;

    bool empty() const { return name.empty(); }
};

} // namespace engine
