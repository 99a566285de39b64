/*
 * Keeps one table of layer names for the whole program and translates between names, layer numbers
 * and bit masks. DefineLayer fills the table and NameToLayer searches it; an index in the table is
 * also the layer's bit position in a mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, LayerMask::layerCount>& Names() {
    static std::array<std::string, LayerMask::layerCount> names{"Default"};
    return names;
}

} // namespace

bool LayerMask::DefineLayer(int layer, std::string name) {
    if (layer < 0 || layer >= layerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0.." +
                   std::to_string(layerCount - 1));
        return false;
    }
    // Giving a layer the name it already has passes. An empty name skips the duplicate check, so
    // several layers can be left unnamed.
    int holder = NameToLayer(name);
    if (!name.empty() && holder >= 0 && holder != layer) {
        Log::Error("LayerMask: \"" + name + "\" already names layer " + std::to_string(holder));
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < layerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= layerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can be shifted into the top bit. Names on layers 0 and 3 give 1 |
    // 8 = 9.
    unsigned bits = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    return static_cast<int>(bits);
}

} // namespace engine
