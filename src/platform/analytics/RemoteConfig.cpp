/*
 * Flattens the top level of a JSON object into a map of strings, or returns an empty map with the
 * reason for refusing the text.
 */
#include "platform/analytics/RemoteConfig.h"

#include "engine/text/JsonText.h"

namespace platform {

RemoteConfigValues ParseRemoteConfig(std::string_view text) {
    const engine::JsonTextResult parsed = engine::ParseJsonText(text);
    if (!parsed.document) {
        const engine::JsonTextError& fault = parsed.error;
        return {{}, (fault.path.empty() ? "" : fault.path + ": ") + fault.rule};
    }
    if (!parsed.document->is_object()) return {{}, "not a JSON object of values"};
    RemoteConfigValues read;
    // Strings skip dump(), which would keep their quotes: {"a":"x","b":2,"c":null} gives a as x
    // and b as 2, and leaves c out.
    for (const auto& [key, value] : parsed.document->items())
        if (!value.is_null()) read.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return read;
}

} // namespace platform
