#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of physics layers, layer n being bit n. The game names its layers once at start-up; layer 0
// is "Default" until renamed.
struct LayerMask {
    static constexpr int layerCount = 32;
    static constexpr int everything = -1;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < layerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // False (with a log line) when the layer is outside 0..31 or another layer has the name.
    static bool DefineLayer(int layer, std::string name);
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
