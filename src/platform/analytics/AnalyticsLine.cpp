/*
 * Builds one JSON object as text: the constructor opens the brace and writes the first two fields,
 * each adder appends a key and a value, and Stamped closes the brace. Repeated keys are not
 * checked for.
 */
#include "platform/analytics/AnalyticsLine.h"

#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

namespace {
// Broken UTF-8 in a name is replaced rather than lost with the whole line.
std::string Quoted(const std::string& text) {
    // The -1 gives compact output, and newlines in the text are escaped, so a value cannot split
    // the line.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

AnalyticsLine::AnalyticsLine(const std::string& sdk, const std::string& kind) : text_(1, '{') {
    Text("sdk", sdk);
    Text("kind", kind);
}

void AnalyticsLine::Key(const std::string& key) {
    // A length of 1 means only the opening brace is there, so the first key gets no comma.
    if (text_.size() > 1) text_ += ',';
    text_ += Quoted(key);
    text_ += ':';
}

AnalyticsLine& AnalyticsLine::Text(const std::string& key, const std::string& value) {
    Key(key);
    text_ += Quoted(value);
    return *this;
}

AnalyticsLine& AnalyticsLine::Number(const std::string& key, float value) {
    Key(key);
    // JSON has no NaN or infinity.
    text_ += std::isfinite(value) ? engine::NumberFormat::General(value) : "null";
    return *this;
}

AnalyticsLine& AnalyticsLine::Parameters(const std::string& key,
                                         const std::vector<AppParameter>& parameters) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text_ += ',';
        text_ += '[' + Quoted(parameters[i].name) + ',' + Quoted(parameters[i].value) + ']';
    }
    text_ += ']';
    return *this;
}

std::string AnalyticsLine::Stamped() const {
    // Closing a copy leaves this line open, so it can take more fields or be stamped again.
    AnalyticsLine line = *this;
    line.Number("t", engine::Time::time());
    return line.text_ + '}';
}

} // namespace platform
