/*
 * Turns parsed JSON into an AnimatorController in one descent: the root, then layers, then states
 * with their clips, events and transitions. Each object reader first rejects unknown keys and then
 * fills one struct, while a path string grows along the way so that an error can name its place.
 * The first failure throws and so ends the whole read. FromJson is the way in: it catches that
 * throw, runs Validate on a controller that was read to the end, and reports both kinds of failure
 * through the same error string.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// What an animation may ask for: states and their events within an hour, speeds up to a hundred
// times, scales, offsets and parameter values within a million.
constexpr float kLongestState = 3600.0f;
// Bounds the size of a speed, not its sign: State accepts -100 to 100.
constexpr float kFastestSpeed = 100.0f;
constexpr float kLargestValue = 1000000.0f;

// Thrown inside the reader only; FromJson turns it into its error text.
struct ReadError {
    std::string text;
};

// Holds no data. The readers that List calls are non-static because it takes them as member
// pointers; the scalar and clip helpers need no object and are static.
class Reader {
public:
    AnimatorController Controller(const json& j) const {
        // The root's path is empty, so its children read "/parameters" and "/layers", and Fail
        // writes "/" for the root itself.
        Object(j, "", {"parameters", "layers"});
        AnimatorController c;
        c.parameters = List<AnimatorParameter>(j, "", "parameters", &Reader::Parameter);
        c.layers = List<AnimatorLayer>(j, "", "layers", &Reader::Layer);
        return c;
    }

private:
    using Path = std::string;

    // The checks rely on this never returning: callers go on to use the value they have just
    // tested, and Choice ends on this call without a return value.
    [[noreturn]] static void Fail(const Path& path, const std::string& rule) {
        throw ReadError{(path.empty() ? "/" : path) + ": " + rule};
    }

    // An object holding only the given keys.
    static void Object(const json& j, const Path& path, std::initializer_list<std::string_view> keys) {
        // Has to come before the key loop: items() also walks lists, so an empty list would
        // otherwise pass as an object with every key left out.
        if (!j.is_object()) Fail(path, "must be an object");
        // A misspelt optional key would otherwise go unnoticed and leave its field at the default.
        for (const auto& [key, value] : j.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(path + "/" + key, "is not a known key");
    }

    // A number from lowest to highest: what keeps an animation playable (a state of 1e39 seconds never
    // ends). Checked as a double, since one beyond the float range has no float value.
    static float InRange(const json& v, const Path& at, float lowest, float highest) {
        // Anything that is not a number becomes NaN, which fails both comparisons, so the negated
        // test below catches a wrong type and a wrong size together. Written as "below lowest or
        // above highest" it would let NaN through.
        const double value = v.is_number() ? v.get<double>() : std::nan("");
        if (!(value >= lowest && value <= highest))
            Fail(at, "must be a number from " + NumberFormat::General(lowest) + " to " +
                         NumberFormat::General(highest));
        // Both bounds are floats, so a value between them cannot overflow here; it can only be
        // rounded.
        return static_cast<float>(value);
    }

    // Reads an optional list by handing each element, with its index added to the path, to the
    // given member reader. A missing key gives an empty list, and the order of the JSON is kept.
    // The third condition of a state's first transition gets a path like
    // "/layers/0/states/0/transitions/0/conditions/2".
    template <class T>
    std::vector<T> List(const json& j, const Path& path, const char* key,
                        T (Reader::*item)(const json&, const Path&) const) const {
        std::vector<T> out;
        if (!j.contains(key)) return out;
        const json& list = j.at(key);
        Path at = path + "/" + key;
        if (!list.is_array()) Fail(at, "must be a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back((this->*item)(list[i], at + "/" + std::to_string(i)));
        return out;
    }

    // A missing optional text comes back empty, which Choice takes as "not given". Required asks
    // only that the key is present, so "" is returned as it stands.
    static std::string Text(const json& j, const Path& path, const char* key, bool required) {
        if (!j.contains(key)) {
            if (required) Fail(path + "/" + key, "is required");
            return {};
        }
        if (!j.at(key).is_string()) Fail(path + "/" + key, "must be a string");
        return j.at(key).get<std::string>();
    }
    // The fallback is returned without a range check, so callers must pass one that is itself in
    // range.
    static float Number(const json& j, const Path& path, const char* key, float fallback, float lowest,
                        float highest) {
        if (!j.contains(key)) return fallback;
        return InRange(j.at(key), path + "/" + key, lowest, highest);
    }
    static bool Flag(const json& j, const Path& path, const char* key, bool fallback) {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_boolean()) Fail(path + "/" + key, "must be true or false");
        return j.at(key).get<bool>();
    }
    // Maps a word to its enum value by exact comparison, so "Float" is refused where "float" is
    // known. A missing or empty word gives the fallback; a value that is not a string already
    // fails in Text.
    template <class E, std::size_t N>
    static E Choice(const json& j, const Path& path, const char* key,
                    const std::array<std::pair<const char*, E>, N>& names, E fallback) {
        std::string name = Text(j, path, key, false);
        if (name.empty()) return fallback;
        for (const auto& [text, value] : names)
            if (name == text) return value;
        Fail(path + "/" + key, "'" + name + "' is not one of the known words");
    }

    AnimatorParameter Parameter(const json& j, const Path& path) const {
        using T = AnimatorParameterType;
        static constexpr std::array<std::pair<const char*, T>, 4> kTypes{
            {{"float", T::Float}, {"int", T::Int}, {"bool", T::Bool}, {"trigger", T::Trigger}}};
        Object(j, path, {"name", "type", "defaultValue"});
        // Braced values are evaluated from left to right and must follow the struct's field order.
        // With several bad keys, the name is therefore reported before the type, and the type
        // before the default value.
        return {Text(j, path, "name", true), Choice(j, path, "type", kTypes, T::Float),
                Number(j, path, "defaultValue", 0, -kLargestValue, kLargestValue)};
    }

    // Names are taken as plain text: reading does not look up whether the default state, or the
    // target of a transition, is among the states.
    AnimatorLayer Layer(const json& j, const Path& path) const {
        Object(j, path, {"name", "defaultState", "states", "anyState"});
        AnimatorLayer layer;
        layer.name = Text(j, path, "name", false);
        layer.defaultState = Text(j, path, "defaultState", false);
        layer.states = List<AnimatorState>(j, path, "states", &Reader::State);
        layer.anyState = List<AnimatorTransition>(j, path, "anyState", &Reader::Transition);
        return layer;
    }

    AnimatorState State(const json& j, const Path& path) const {
        Object(j, path,
               {"name", "length", "loop", "speed", "speedParameter", "clip", "events", "transitions"});
        // The fresh state supplies the fallbacks below, so a missing key keeps the struct's own
        // default and the defaults live in one place.
        AnimatorState s;
        s.name = Text(j, path, "name", true);
        s.length = Number(j, path, "length", s.length, 0.0f, kLongestState);
        s.loop = Flag(j, path, "loop", s.loop);
        s.speed = Number(j, path, "speed", s.speed, -kFastestSpeed, kFastestSpeed);
        s.speedParameter = Text(j, path, "speedParameter", false);
        if (j.contains("clip")) s.clip = Clip(j.at("clip"), path + "/clip");
        s.events = List<AnimatorEvent>(j, path, "events", &Reader::Event);
        s.transitions = List<AnimatorTransition>(j, path, "transitions", &Reader::Transition);
        return s;
    }

    AnimatorEvent Event(const json& j, const Path& path) const {
        Object(j, path, {"time", "function"});
        // The reader does not see the enclosing state, so the time is held to the one-hour limit
        // and not compared with the state's length.
        return {Number(j, path, "time", 0, 0.0f, kLongestState), Text(j, path, "function", true)};
    }

    AnimatorTransition Transition(const json& j, const Path& path) const {
        Object(j, path, {"to", "conditions", "exitTime"});
        AnimatorTransition t;
        t.to = Text(j, path, "to", true);
        t.conditions = List<AnimatorCondition>(j, path, "conditions", &Reader::Condition);
        // Stays unset without the key, because no exit time and an exit time of 0 are different
        // things; the fallback is never used here. Values above 1 are allowed since normalised
        // time keeps counting in a loop: 2.5 is halfway through the third pass.
        if (j.contains("exitTime")) t.exitTime = Number(j, path, "exitTime", 0, 0.0f, kLongestState);
        return t;
    }

    AnimatorCondition Condition(const json& j, const Path& path) const {
        using M = AnimatorConditionMode;
        static constexpr std::array<std::pair<const char*, M>, 6> kModes{{{"if", M::If},
                                                                          {"ifNot", M::IfNot},
                                                                          {"greater", M::Greater},
                                                                          {"less", M::Less},
                                                                          {"equals", M::Equals},
                                                                          {"notEqual", M::NotEqual}}};
        Object(j, path, {"parameter", "mode", "threshold"});
        // With only a parameter given, the condition becomes If with threshold 0.
        return {Text(j, path, "parameter", true), Choice(j, path, "mode", kModes, M::If),
                Number(j, path, "threshold", 0, -kLargestValue, kLargestValue)};
    }

    static AnimationClip Clip(const json& j, const Path& path) {
        Object(j, path, {"scale", "alpha", "offset"});
        AnimationClip clip;
        // A scale may be a single number: 2 becomes (2, 2, 2), while [2, 3] becomes (2, 3, 1).
        clip.scale = Track<Vector3>(j, path, "scale",
                                    [](const json& v, const Path& at) { return Vec(v, at, true, 1.0f); });
        clip.alpha = Track<float>(j, path, "alpha",
                                  [](const json& v, const Path& at) { return InRange(v, at, 0.0f, 1.0f); });
        // A lone number is refused for an offset, and [5, 6] becomes (5, 6, 0).
        clip.offset = Track<Vector3>(j, path, "offset",
                                     [](const json& v, const Path& at) { return Vec(v, at, false, 0.0f); });
        return clip;
    }

    // Reads the [time, value] pairs of one track, leaving the value to the function passed in, so
    // that one loop serves numbers and vectors. A missing key gives a track without keys. Pairs
    // are stored as written, without comparing one time with the next.
    template <class T, class F>
    static TweenTrack<T> Track(const json& j, const Path& path, const char* key, F value) {
        TweenTrack<T> track;
        if (!j.contains(key)) return track;
        Path at = path + "/" + key;
        if (!j.at(key).is_array()) Fail(at, "must be a list of [time, value] keys");
        for (std::size_t i = 0; i < j.at(key).size(); ++i) {
            const json& key_ = j.at(key)[i];
            Path keyPath = at + "/" + std::to_string(i);
            // The size must be known before key_[0] and key_[1] are read, since indexing a const
            // JSON list past its end is undefined.
            if (!key_.is_array() || key_.size() != 2) Fail(keyPath, "must be [time, value]");
            track.keys.push_back(
                {InRange(key_[0], keyPath + "/0", 0.0f, kLongestState), value(key_[1], keyPath + "/1")});
        }
        return track;
    }

    // A missing z takes `z` (1 for a scale, 0 for an offset).
    static Vector3 Vec(const json& v, const Path& at, bool numberForAll, float z) {
        if (numberForAll && v.is_number()) {
            const float s = InRange(v, at, -kLargestValue, kLargestValue);
            return {s, s, s};
        }
        // The shape is checked before any range, so [1, "a"] is reported for the vector as a
        // whole, while [1, 2000000] is reported at its element "/1".
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        for (std::size_t i = 0; ok && i < v.size(); ++i)
            ok = v[i].is_number();
        if (!ok)
            Fail(at,
                 numberForAll ? "must be a number or [x, y] or [x, y, z]" : "must be [x, y] or [x, y, z]");
        const auto component = [&](std::size_t i) {
            return InRange(v[i], at + "/" + std::to_string(i), -kLargestValue, kLargestValue);
        };
        return {component(0), component(1), v.size() == 3 ? component(2) : z};
    }
};

} // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    try {
        AnimatorController controller = Reader{}.Controller(json);
        // Validate returns an empty text for a sound controller, so success also clears whatever
        // the caller's string held before.
        error = controller.Validate();
        if (!error.empty()) return std::nullopt;
        return controller;
    } catch (const ReadError& e) {
        // Only the reader's own error is turned into text; any other exception goes on to the
        // caller.
        error = e.text;
        return std::nullopt;
    }
}

} // namespace engine
