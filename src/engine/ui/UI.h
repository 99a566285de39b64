#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/WidgetInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// The current world's UI by path: the names of the game objects from the root canvas down,
// "InGame/HUD/MoneyDisplay". With equal names among siblings the first in hierarchy order wins.
class UI {
public:
    // The object at the path, active or not; null when there is none.
    static GameObject* Find(std::string_view path);
    template <class T> static T* Find(std::string_view path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // What a script can read of the object at the path; nothing when there is none.
    static std::optional<WidgetInfo> Describe(std::string_view path);
    // Taps the widget at the path as a finger would; empty on success, otherwise the reason it
    // was refused (not found, hidden, covered by another widget, nothing to press, not interactable).
    static std::string Press(std::string_view path);
    // Every object under every root canvas as WidgetInfo JSON, in hierarchy order.
    static nlohmann::json Dump();
};

} // namespace engine
