#include "engine/text/JsonText.h"

#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds the document as the parser walks it, keeping the path of the value being read so a refused
// number or a too deep nesting can be named.
class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    bool null() override { return Place(nullptr); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(number_integer_t value) override { return Place(value); }
    bool number_unsigned(number_unsigned_t value) override { return Place(value); }
    bool number_float(number_float_t value, const string_t&) override { return Place(value); }
    bool string(string_t& value) override { return Place(std::move(value)); }
    bool binary(binary_t& value) override { return Place(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool key(string_t& name) override {
        levels.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The library's text after its "[json.exception.parse_error.101] " prefix.
        const std::string_view what = ex.what();
        const std::size_t start = what.find("] ");
        const std::string text(what.substr(start == what.npos ? 0 : start + 2));
        // 406: a number beyond the double range, met where a value belongs.
        if (ex.id == 406) return Refuse(NextPath(), "must be a finite number (" + text + ")");
        return Refuse("", "is not valid JSON: " + text);
    }

    json TakeDocument() { return std::move(root); }
    JsonTextError TakeError() { return std::move(error); }

private:
    // An open object or array: where its values go and the name or index of the latest one.
    struct Level {
        json* container;
        std::string key;
        std::size_t items = 0;
    };

    bool Place(json value) { return Insert(std::move(value)) != nullptr; }

    json* Insert(json value) {
        if (levels.empty()) {
            root = std::move(value);
            return &root;
        }
        Level& level = levels.back();
        ++level.items;
        json& parent = *level.container;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        return &(parent[level.key] = std::move(value));
    }

    bool Open(json container) {
        if (levels.size() >= kMaxJsonDepth)
            return Refuse(NextPath(), "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        json* placed = Insert(std::move(container));
        levels.push_back(Level{placed, {}, 0});
        return true;
    }

    bool Close() {
        levels.pop_back();
        return true;
    }

    bool Refuse(std::string path, std::string rule) {
        error = JsonTextError{std::move(path), std::move(rule)};
        return false;
    }

    // The path of the value the parser is about to place.
    std::string NextPath() const {
        std::string path;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Level& level = levels[i];
            const bool last = i + 1 == levels.size();
            if (level.container->is_array()) {
                path += '[';
                path += std::to_string(last ? level.items : level.items - 1);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        return path;
    }

    json root;
    std::vector<Level> levels;
    JsonTextError error;
};

} // namespace

JsonTextResult ParseJsonText(std::string_view text) {
    DocumentBuilder builder;
    if (!json::sax_parse(text.begin(), text.end(), &builder)) return {std::nullopt, builder.TakeError()};
    return {builder.TakeDocument(), {}};
}

} // namespace engine
