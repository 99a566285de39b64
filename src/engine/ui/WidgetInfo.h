#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a script or test can read of one UI object.
struct WidgetInfo {
    std::string path;
    bool visible = false;
    bool interactable = false;
    std::vector<std::string> kinds; // widget classes on the object, in component order
    std::optional<std::string> text;
    std::optional<float> fill;  // image fill amount
    std::optional<float> value; // slider value
    std::optional<bool> isOn;   // toggle state

    nlohmann::json ToJson() const;
};

} // namespace engine
