/*
 * Checks a controller before an Animator plays it and finds parameters by name. Validate runs a
 * Checker over the parameters, then each layer with its states, events, tween tracks and
 * transitions, and returns the first problem as a path and a message, or an empty string when
 * there is none. The Animator follows state and parameter names without checking for null, so a
 * rule loosened here needs a matching check there.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

namespace {

using Path = std::string;

// Paths grow by one step per level: the third state of the first layer is "/layers/0/states/2".
Path At(const Path& path, const char* key) {
    return path + "/" + key;
}
Path At(const Path& path, const char* key, std::size_t index) {
    return At(path, key) + "/" + std::to_string(index);
}

// Says which comparisons make sense for a type. Floats get no equality test, ints take all four
// numeric modes, and a trigger can only be asked whether it is set.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (type) {
    case AnimatorParameterType::Trigger:
        return mode == M::If;
    case AnimatorParameterType::Bool:
        return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Float:
        return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
        return mode != M::If && mode != M::IfNot;
    }
    return false;
}

// TweenTrack::Evaluate searches the keys by bisection and so needs them sorted. Equal times are
// refused too: 0, 0.5, 0.5 fails at index 2. A track without keys passes, since it animates
// nothing.
template <class T> std::string CheckTrack(const TweenTrack<T>& track, const Path& path) {
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        float t = track.keys[i].time;
        if (t < 0.0f || t > 1.0f) return path + "/" + std::to_string(i) + ": key time must lie in 0..1";
        if (i > 0 && t <= track.keys[i - 1].time)
            return path + "/" + std::to_string(i) + ": key times must increase";
    }
    return {};
}

class Checker {
public:
    explicit Checker(const AnimatorController& controller) : c_(controller) {}

    std::string Run() const {
        for (std::size_t i = 0; i < c_.parameters.size(); ++i) {
            const std::string& name = c_.parameters[i].name;
            if (name.empty()) return At("", "parameters", i) + "/name: must not be empty";
            // FindParameter returns the first match, so a second parameter of the same name finds
            // the earlier one instead of itself.
            if (c_.FindParameter(name) != &c_.parameters[i])
                return At("", "parameters", i) + "/name: '" + name + "' is declared twice";
        }
        for (std::size_t i = 0; i < c_.layers.size(); ++i)
            if (std::string e = Layer(c_.layers[i], At("", "layers", i)); !e.empty()) return e;
        return {};
    }

private:
    std::string Layer(const AnimatorLayer& layer, const Path& path) const {
        // The Animator starts in the first state when no default is named, so a layer cannot be
        // empty.
        if (layer.states.empty()) return path + "/states: a layer needs at least one state";
        if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState))
            return path + "/defaultState: '" + layer.defaultState + "' names no state of the layer";
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const AnimatorState& state = layer.states[i];
            Path at = At(path, "states", i);
            if (state.name.empty()) return at + "/name: must not be empty";
            auto same = [&](const AnimatorState& s) { return s.name == state.name; };
            // The first state with this name must be this one; otherwise an earlier state already
            // has it, and lookups by name would not reach this one.
            if (std::find_if(layer.states.begin(), layer.states.end(), same) != layer.states.begin() + i)
                return at + "/name: '" + state.name + "' is declared twice in the layer";
            if (std::string e = State(layer, state, at); !e.empty()) return e;
        }
        return Transitions(layer, layer.anyState, At(path, "anyState"));
    }

    std::string State(const AnimatorLayer& layer, const AnimatorState& state, const Path& path) const {
        // Zero is allowed: the Animator treats such a state as already at its end.
        if (state.length < 0.0f) return path + "/length: must not be negative";
        if (state.speed < 0.0f) return path + "/speed: must not be negative";
        if (!state.speedParameter.empty()) {
            const AnimatorParameter* p = c_.FindParameter(state.speedParameter);
            // The parameter's value multiplies the state's speed, so it has to be a float.
            if (!p || p->type != AnimatorParameterType::Float)
                return path + "/speedParameter: '" + state.speedParameter + "' names no float parameter";
        }
        for (std::size_t i = 0; i < state.events.size(); ++i) {
            const AnimatorEvent& e = state.events[i];
            // Both ends are allowed. In a one-shot, an event past the length would not be reached,
            // since the clock stops there.
            if (e.time < 0.0f || e.time > state.length)
                return At(path, "events", i) + "/time: must lie within the state's length";
            if (e.function.empty()) return At(path, "events", i) + "/function: must not be empty";
            // FireEvents leaves its loop at the first event still to come, so an earlier one
            // listed behind it would be missed. Equal times are fine and fire in the listed order.
            if (i > 0 && e.time < state.events[i - 1].time)
                return At(path, "events", i) + "/time: events must be listed in time order";
        }
        Path clip = path + "/clip";
        // All three tracks are checked while the list is built; the loop then reports the first
        // error in the order scale, alpha, offset.
        for (std::string e :
             {CheckTrack(state.clip.scale, clip + "/scale"), CheckTrack(state.clip.alpha, clip + "/alpha"),
              CheckTrack(state.clip.offset, clip + "/offset")})
            if (!e.empty()) return e;
        return Transitions(layer, state.transitions, path + "/transitions");
    }

    // Serves both the any-state list and a state's own list; the caller passes the path of the
    // list, and the index is added here.
    std::string Transitions(const AnimatorLayer& layer, const std::vector<AnimatorTransition>& list,
                            const Path& path) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const AnimatorTransition& t = list[i];
            Path at = path + "/" + std::to_string(i);
            // Targets are looked up within the layer only, so a transition cannot lead into a
            // state of another layer.
            if (!HasState(layer, t.to)) return at + "/to: '" + t.to + "' names no state of the layer";
            // With neither, the transition would hold at once and the state would be left on its
            // first advance.
            if (t.conditions.empty() && !t.exitTime)
                return at + ": a transition needs conditions or an exit time";
            for (std::size_t k = 0; k < t.conditions.size(); ++k) {
                const AnimatorCondition& cond = t.conditions[k];
                const AnimatorParameter* p = c_.FindParameter(cond.parameter);
                Path cat = At(at, "conditions", k);
                if (!p) return cat + "/parameter: '" + cond.parameter + "' names no parameter";
                // Checked after the null test because it reads the parameter's type.
                if (!ModeFits(p->type, cond.mode))
                    return cat + "/mode: does not fit the type of '" + cond.parameter + "'";
            }
        }
        return {};
    }

    static bool HasState(const AnimatorLayer& layer, const std::string& name) {
        return std::any_of(layer.states.begin(), layer.states.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    }

    // Only a reference: Validate creates the Checker and finishes with it in one expression, while
    // the controller is alive.
    const AnimatorController& c_;
};

} // namespace

std::string AnimatorController::Validate() const {
    return Checker(*this).Run();
}

// Returns a pointer into `parameters`, or null for an unknown name. The Animator subtracts the
// start of the vector from it to get an index, so it must point at the element itself, not at a
// copy.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const AnimatorParameter& p) { return p.name == name; });
    return it == parameters.end() ? nullptr : &*it;
}

} // namespace engine
