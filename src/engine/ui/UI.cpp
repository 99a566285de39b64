/*
 * Forwards path-based calls to the UI system of the current world, which is looked up on every
 * call so that no system of an earlier world is kept.
 */
#include "engine/ui/UI.h"

#include "engine/ui/UISystem.h"

namespace engine {

namespace {
UISystem& System() {
    return World::Current().System<UISystem>();
}
} // namespace

GameObject* UI::Find(std::string_view path) {
    return System().Find(path);
}

std::optional<WidgetInfo> UI::Describe(std::string_view path) {
    GameObject* o = Find(path);
    if (!o) return std::nullopt;
    return System().Describe(*o);
}

std::string UI::Press(std::string_view path) {
    return System().Press(path);
}

nlohmann::json UI::Dump() {
    return System().Dump();
}

} // namespace engine
