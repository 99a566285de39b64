/*
 * Reads an animation curve from JSON, checking each key's range and order before building it.
 */
#include "game/content/CurveReader.h"

#include "game/content/JsonReader.h"

#include <vector>

namespace game {

engine::AnimationCurve ReadCurve(const JsonReader& field, float highestValue) {
    if (!field.Object({"smooth", "keys"})) return {};
    std::vector<engine::AnimationCurve::Key> keys;
    const JsonReader list = field.Field("keys");
    for (const JsonReader& key : list.Items()) {
        const std::vector<JsonReader> pair = key.Items();
        // Skipping a malformed key keeps the reads of pair[0] and pair[1] within bounds.
        if (pair.size() != 2) {
            key.Fail("must be a key [time, value]");
            continue;
        }
        const float time = pair[0].Number(0.0f, 1.0f);
        const float value = pair[1].Number(0.0f, highestValue);
        // Times must strictly rise: 0.5 after 0.5 fails just as 0.4 does. The first key has
        // nothing to compare with.
        if (!keys.empty() && time <= keys.back().time) key.Fail("must come after the key before it");
        keys.push_back({time, value});
    }
    if (keys.empty()) list.Fail("must hold at least one key");
    return field.Field("smooth").Bool() ? engine::AnimationCurve::Smooth(std::move(keys))
                                        : engine::AnimationCurve::Linear(std::move(keys));
}

} // namespace game
