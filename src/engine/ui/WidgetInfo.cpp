/*
 * Turns a widget's description into JSON, leaving out readings that are unset, so a missing fill
 * differs from 0.
 */
#include "engine/ui/WidgetInfo.h"

namespace engine {

nlohmann::json WidgetInfo::ToJson() const {
    nlohmann::json j = {
        {"path", path}, {"visible", visible}, {"interactable", interactable}, {"kinds", kinds}};
    if (text) j["text"] = *text;
    if (fill) j["fill"] = *fill;
    if (value) j["value"] = *value;
    if (isOn) j["isOn"] = *isOn;
    return j;
}

} // namespace engine
