#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the reader only; FromJson turns it into its error text.
struct ReadError {
    std::string text;
};

class Reader {
public:
    AnimatorController Controller(const json& j) const {
        Object(j, "");
        AnimatorController c;
        c.parameters = List<AnimatorParameter>(j, "", "parameters", &Reader::Parameter);
        c.layers = List<AnimatorLayer>(j, "", "layers", &Reader::Layer);
        return c;
    }

private:
    using Path = std::string;

    [[noreturn]] static void Fail(const Path& path, const std::string& rule) {
        throw ReadError{(path.empty() ? "/" : path) + ": " + rule};
    }

    static void Object(const json& j, const Path& path) {
        if (!j.is_object()) Fail(path, "must be an object");
    }

    template <class T>
    std::vector<T> List(const json& j, const Path& path, const char* key,
                        T (Reader::*item)(const json&, const Path&) const) const {
        std::vector<T> out;
        if (!j.contains(key)) return out;
        const json& list = j.at(key);
        Path at = path + "/" + key;
        if (!list.is_array()) Fail(at, "must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Path itemPath = at + "/" + std::to_string(i);
            Object(list[i], itemPath);
            out.push_back((this->*item)(list[i], itemPath));
        }
        return out;
    }

    static std::string Text(const json& j, const Path& path, const char* key, bool required) {
        if (!j.contains(key)) {
            if (required) Fail(path + "/" + key, "is required");
            return {};
        }
        if (!j.at(key).is_string()) Fail(path + "/" + key, "must be a string");
        return j.at(key).get<std::string>();
    }
    static float Number(const json& j, const Path& path, const char* key, float fallback) {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_number()) Fail(path + "/" + key, "must be a number");
        return j.at(key).get<float>();
    }
    static bool Flag(const json& j, const Path& path, const char* key, bool fallback) {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_boolean()) Fail(path + "/" + key, "must be true or false");
        return j.at(key).get<bool>();
    }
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
        return {Text(j, path, "name", true), Choice(j, path, "type", kTypes, T::Float),
                Number(j, path, "defaultValue", 0)};
    }

    AnimatorLayer Layer(const json& j, const Path& path) const {
        AnimatorLayer layer;
        layer.name = Text(j, path, "name", false);
        layer.defaultState = Text(j, path, "defaultState", false);
        layer.states = List<AnimatorState>(j, path, "states", &Reader::State);
        layer.anyState = List<AnimatorTransition>(j, path, "anyState", &Reader::Transition);
        return layer;
    }

    AnimatorState State(const json& j, const Path& path) const {
        AnimatorState s;
        s.name = Text(j, path, "name", true);
        s.length = Number(j, path, "length", s.length);
        s.loop = Flag(j, path, "loop", s.loop);
        s.speed = Number(j, path, "speed", s.speed);
        s.speedParameter = Text(j, path, "speedParameter", false);
        if (j.contains("clip")) s.clip = Clip(j.at("clip"), path + "/clip");
        s.events = List<AnimatorEvent>(j, path, "events", &Reader::Event);
        s.transitions = List<AnimatorTransition>(j, path, "transitions", &Reader::Transition);
        return s;
    }

    AnimatorEvent Event(const json& j, const Path& path) const {
        return {Number(j, path, "time", 0), Text(j, path, "function", true)};
    }

    AnimatorTransition Transition(const json& j, const Path& path) const {
        AnimatorTransition t;
        t.to = Text(j, path, "to", true);
        t.conditions = List<AnimatorCondition>(j, path, "conditions", &Reader::Condition);
        if (j.contains("exitTime")) t.exitTime = Number(j, path, "exitTime", 0);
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
        return {Text(j, path, "parameter", true), Choice(j, path, "mode", kModes, M::If),
                Number(j, path, "threshold", 0)};
    }

    static AnimationClip Clip(const json& j, const Path& path) {
        Object(j, path);
        AnimationClip clip;
        clip.scale = Track<Vector3>(j, path, "scale",
                                    [](const json& v, const Path& at) { return Vec(v, at, true, 1.0f); });
        clip.alpha = Track<float>(j, path, "alpha", [](const json& v, const Path& at) {
            if (!v.is_number()) Fail(at, "must be a number");
            return v.get<float>();
        });
        clip.offset = Track<Vector3>(j, path, "offset",
                                     [](const json& v, const Path& at) { return Vec(v, at, false, 0.0f); });
        return clip;
    }

    template <class T, class F>
    static TweenTrack<T> Track(const json& j, const Path& path, const char* key, F value) {
        TweenTrack<T> track;
        if (!j.contains(key)) return track;
        Path at = path + "/" + key;
        if (!j.at(key).is_array()) Fail(at, "must be a list of [time, value] keys");
        for (std::size_t i = 0; i < j.at(key).size(); ++i) {
            const json& key_ = j.at(key)[i];
            Path keyPath = at + "/" + std::to_string(i);
            if (!key_.is_array() || key_.size() != 2 || !key_[0].is_number())
                Fail(keyPath, "must be [time, value]");
            track.keys.push_back({key_[0].get<float>(), value(key_[1], keyPath + "/1")});
        }
        return track;
    }

    // A missing z takes `z` (1 for a scale, 0 for an offset).
    static Vector3 Vec(const json& v, const Path& at, bool numberForAll, float z) {
        if (numberForAll && v.is_number()) {
            float s = v.get<float>();
            return {s, s, s};
        }
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
        for (std::size_t i = 0; ok && i < v.size(); ++i)
            ok = v[i].is_number();
        if (!ok)
            Fail(at,
                 numberForAll ? "must be a number or [x, y] or [x, y, z]" : "must be [x, y] or [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
    }
};

} // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    try {
        AnimatorController controller = Reader{}.Controller(json);
        error = controller.Validate();
        if (!error.empty()) return std::nullopt;
        return controller;
    } catch (const ReadError& e) {
        error = e.text;
        return std::nullopt;
    }
}

} // namespace engine
