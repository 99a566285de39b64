#pragma once

#include "engine/animation/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f; // bools and triggers: non-zero is set
};

// If / IfNot test triggers and bools; Greater / Less floats and ints; Equals / NotEqual ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Taken when all conditions hold and, with an exit time, once the state's normalised time (which
// keeps counting past 1 in a loop) has reached it. Triggers it tests are used up.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

// Calls the listeners of `function` when playback crosses `time` (seconds into the state).
struct AnimatorEvent {
    float time = 0.0f;
    std::string function;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f; // seconds; 0 plays as already ended
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter; // a float parameter multiplying the speed, when named
    AnimationClip clip;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; // from whichever state is playing, never to itself
};

// The authored state machine; many animators share one.
//
// JSON shape. Required: parameter and state names, "to", "function" and "parameter"; any other key
// may be left out for the structs' defaults.
// {"parameters": [
//    {"name": "rollSpeed", "type": "float", "defaultValue": 1},  // type: float|int|bool|trigger
//    {"name": "Disappear", "type": "trigger"}],
//  "layers": [{
//    "name": "Base",
//    "defaultState": "None",
//    "states": [
//      {"name": "None", "length": 0},
//      {"name": "Close", "length": 0.5, "loop": false, "speed": 1, "speedParameter": "rollSpeed",
//       "clip": {"scale": [[0, 1], [1, [0.5, 0.5, 1]]],
//                "alpha": [[0, 1], [1, 0]],
//                "offset": [[0, [0, 0]], [1, [0, -40]]]},
//       "events": [{"time": 0.5, "function": "Unpause"}],
//       "transitions": [{"to": "None", "exitTime": 1}]}],
//    "anyState": [{"to": "None", "conditions": [
//      {"parameter": "Disappear", "mode": "if", "threshold": 0}]}]}]}
// Condition modes: if|ifNot|greater|less|equals|notEqual.
// Tween keys are [normalised time, value], in time order; a scale value may be one number for all
// axes; a vector may leave out z (1 for a scale, 0 for an offset).
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // The first authoring error as "<JSON path>: <rule>", or empty when sound.
    std::string Validate() const;
    // Nothing, with `error` set the same way, when the JSON is malformed or fails Validate.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json, std::string& error);

    const AnimatorParameter* FindParameter(const std::string& name) const;
};

} // namespace engine
