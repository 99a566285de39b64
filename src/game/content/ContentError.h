#pragma once

#include <string>

namespace game {

// Why authored content was refused: the file, where in it (a JSON path such as
// "vehicles[2].statItem", empty for the whole file) and the rule it breaks.
struct ContentError {
    std::string file;
    std::string path;
    std::string rule;

    // "vehicles.json: vehicles[2].statItem: names no stat item"
    std::string Message() const;
    bool operator==(const ContentError&) const = default;
};

} // namespace game
