/*
 * Runs the clocks of an animator's layers over a shared, read-only controller. SetController fills
 * values_ and gives each layer a Playback that points into the controller, so controller_ has to
 * live as long as those pointers are used. Update turns delta time into a step per layer, fires
 * the events the step crosses, moves the clock, then tries transitions. Play and transitions both
 * go through Enter, which resets the clock and the cached pace, flags and track sources. Listeners
 * run in mid-step and may switch states or controllers; controllerVersion_ and generation let the
 * step notice.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The pointer leads into the layer itself, so it is good only while the controller lives. The
// first of duplicate names wins.
const AnimatorState* FindState(const AnimatorLayer& layer, const std::string& name) {
    for (const AnimatorState& s : layer.states)
        if (s.name == name) return &s;
    return nullptr;
}

// A looping state of zero length counts as a one-shot, which keeps Wrap and FireEvents from
// dividing by zero.
bool Loops(const AnimatorState& state) {
    return state.loop && state.length > 0.0f;
}

bool ConditionHolds(const AnimatorCondition& c, float value) {
    switch (c.mode) {
    case AnimatorConditionMode::If:
        return value != 0.0f;
    case AnimatorConditionMode::IfNot:
        return value == 0.0f;
    case AnimatorConditionMode::Greater:
        return value > c.threshold;
    case AnimatorConditionMode::Less:
        return value < c.threshold;
    case AnimatorConditionMode::Equals:
        return value == c.threshold;
    case AnimatorConditionMode::NotEqual:
        return value != c.threshold;
    }
    return false;
}

} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Raised before anything else, so a step in progress sees the change even when the new
    // controller is null or refused.
    ++controllerVersion_;
    layerCount_ = 0;
    farLayers_.clear();
    values_.clear();
    controller_.reset();
    // With no layers counted this sets the three sources to -1, so the early returns below leave
    // neutral tween values.
    FindTrackSources();
    if (!controller) return;
    if (std::string error = controller->Validate(); !error.empty()) {
        Log::Error("Animator: controller refused, " + error);
        return;
    }
    controller_ = std::move(controller);
    // values_ runs parallel to the controller's parameters and must be full before Enter, which
    // reads the speed parameter from it.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    for (const AnimatorLayer& layer : controller_->layers) {
        Playback playback;
        playback.layer = &layer;
        // Added before Enter, because Enter's FindTrackSources looks only at counted layers. Enter
        // works on the stored copy, not on this local one.
        AddLayer(playback);
        const AnimatorState* first =
            layer.defaultState.empty() ? &layer.states.front() : FindState(layer, layer.defaultState);
        Enter(Layer(layerCount_ - 1), *first, 0.0f);
    }
}

// Follows the same split as Layer(): with two near layers, layer 2 lands in farLayers_[0]. Growing
// farLayers_ can move its entries, so no Playback reference into it may be held across this call.
void Animator::AddLayer(const Playback& playback) {
    if (layerCount_ < kNearLayers)
        nearLayers_[layerCount_] = playback;
    else
        farLayers_.push_back(playback);
    ++layerCount_;
}

void Animator::Play(const std::string& stateName, int layer, std::optional<float> normalizedTime) {
    for (int i = 0; i < layerCount(); ++i) {
        if (layer != -1 && layer != i) continue;
        Playback& p = Layer(static_cast<std::size_t>(i));
        const AnimatorState* state = FindState(*p.layer, stateName);
        if (!state) continue;
        // A one-shot resting at its end is still the current state, so replaying it needs an
        // explicit time such as 0.
        if (!normalizedTime && p.state == state) return;
        Enter(p, *state, normalizedTime.value_or(0.0f));
        return;
    }
    Log::Warning("Animator: State '" + stateName + "' could not be found");
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    for (int i = 0; i < layerCount(); ++i)
        if ((layer == -1 || layer == i) && Layer(static_cast<std::size_t>(i)).state->name == stateName)
            return true;
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Playback& p = Layer(static_cast<std::size_t>(layer));
    // Whole loops plus the fraction: 2 loops done and 0.5 s into a 2 s state give 2.25.
    return {p.state->name, p.state->length, static_cast<float>(p.loops) + Normalized(p), p.state->loop};
}

void Animator::Enter(Playback& playback, const AnimatorState& state, float normalizedTime) {
    playback.state = &state;
    float n = std::max(normalizedTime, 0.0f);
    // Entering a 2 s loop at 2.25 gives 2 loops and 0.5 s. A one-shot is cut at 1, its end, and
    // negative times start at 0.
    if (Loops(state)) {
        playback.loops = static_cast<int>(std::floor(n));
        playback.time = (n - static_cast<float>(playback.loops)) * state.length;
    } else {
        playback.loops = 0;
        playback.time = std::min(n, 1.0f) * state.length;
    }
    // Also keeps a one-shot entered at its very end from counting as parked, so an event lying
    // there still fires.
    playback.fresh = true;
    const bool leaves = !state.transitions.empty() || !playback.layer->anyState.empty();
    playback.bare = Loops(state) && state.events.empty() && !leaves;
    playback.stops = !Loops(state) && !leaves;
    // Raised even when the same state is entered again, so a listener's restart is noticed too.
    ++playback.generation;
    playback.speedParameter = state.speedParameter.empty()
                                  ? -1
                                  : ParameterIndex(state.speedParameter, AnimatorParameterType::Float);
    // Needs the state and speedParameter set above. A speed parameter that is missing or not a
    // Float gives pace 0, and the state stands still.
    playback.pace = StateSpeed(playback);
    FindTrackSources();
}

// Without a controller there are no layers.
void Animator::Update() {
    // Frozen: no clock moves and nothing fires (a paused horde asks every frame).
    if (speed_ != 0.0f) AdvanceLayers();
}

void Animator::AdvanceLayers() {
    unsigned version = controllerVersion_;
    float dt = Time::deltaTime();
    // Once a listener swaps the controller the loop ends; the new layers take their first step on
    // a later Update.
    for (std::size_t i = 0; i < layerCount_ && version == controllerVersion_; ++i)
        AdvanceLayer(i, dt);
}

void Animator::AdvanceLayer(std::size_t index, float dt) {
    const AnimatorState& state = *Layer(index).state;
    float delta = dt * speed_ * Layer(index).pace;
    if (Layer(index).bare && delta > 0.0f) {
        Wrap(Layer(index), Layer(index).time + delta);
        return;
    }
    // Going backwards stops at the start of the current loop; the loops already counted stay.
    if (delta < 0.0f) {
        Playback& p = Layer(index);
        p.time = std::max(p.time + delta, 0.0f);
        return;
    }
    // A zero step ends here too, so a state whose pace is 0 takes no transitions, whatever their
    // conditions; Play can still leave it.
    if (!(delta > 0.0f) || Parked(Layer(index))) return;
    float from = Layer(index).time;
    float to = Loops(state) ? from + delta : std::min(from + delta, state.length);
    // After a switch, moving on would write the old state's time over the clock Enter has just
    // set.
    if (!state.events.empty() && !FireEvents(index, from, to)) return;
    Playback& p = Layer(index);
    MoveTo(p, to);
    // Tried after the clock has moved, so exit times see this frame's time. A layer takes at most
    // one transition per step.
    if (!p.layer->anyState.empty() || !state.transitions.empty()) TryTransition(p);
}

void Animator::MoveTo(Playback& playback, float to) {
    if (Loops(*playback.state)) {
        Wrap(playback, to);
        return;
    }
    playback.time = to;
    playback.fresh = false;
}

// Only for looping states, whose length is above 0. With length 2 and to 4.5, two loops are added
// and time becomes 0.5.
void Animator::Wrap(Playback& playback, float to) {
    const float length = playback.state->length;
    // to is above 0 here, so the cut is the floor.
    int wraps = static_cast<int>(to / length);
    playback.loops += wraps;
    playback.time = to - static_cast<float>(wraps) * length;
    playback.fresh = false;
}

// A one-shot already advanced to its end with no way out: going on changes nothing (its events
// lie at or before the end and have fired), so a crowd's idle layers cost a test a frame.
bool Animator::Parked(const Playback& playback) {
    // The exact comparison works because AdvanceLayer cuts a one-shot's time to this same length
    // value.
    return playback.stops && !playback.fresh && playback.time == playback.state->length;
}

// Events sit at their time in every loop; those in (from, to] fire, and at `from` itself on a
// state's first advance, in time order.
bool Animator::FireEvents(std::size_t index, float from, float to) {
    const Playback& p = Layer(index);
    const AnimatorState& state = *p.state;
    Stamp stamp{controllerVersion_, p.generation};
    bool fresh = p.fresh;
    // With length 2, a step from 1.5 to 4.5 covers cycles 0 to 2: an event at 0.5 is tried at 0.5,
    // 2.5 and 4.5, and the last two fire.
    int cycles = Loops(state) ? static_cast<int>(std::floor(to / state.length)) : 0;
    for (int cycle = 0; cycle <= cycles; ++cycle) {
        for (const AnimatorEvent& e : state.events) {
            float at = static_cast<float>(cycle) * state.length + e.time;
            // Relies on the state's events being sorted by time.
            if (at > to) break;
            if (at < from || (at == from && !fresh)) continue;
            auto keepAlive = controller_; // a listener may swap the controller while its states are in use
            CallListeners(e.function);
            // The rest of this step's events are dropped, and the old state is not touched again.
            if (!StillCurrent(index, stamp)) return false;
        }
    }
    return true;
}

void Animator::CallListeners(const std::string& function) {
    // Looks up without adding an entry for a function nobody listens to.
    auto it = eventHandlers_.find(function);
    if (it == eventHandlers_.end() || it->second.Count() == 0) {
        Log::Warning("Animator: AnimationEvent '" + function + "' has no receiver");
        return;
    }
    it->second.Invoke();
}

bool Animator::StillCurrent(std::size_t index, Stamp stamp) const {
    // The version is compared first: after a swap the layer index may no longer exist.
    return stamp.controller == controllerVersion_ && Layer(index).generation == stamp.generation;
}

void Animator::TryTransition(Playback& playback) {
    // Clears just the triggers this transition names; others stay set for later. Callers return
    // right after it, since the current state has changed.
    auto take = [&](const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->FindParameter(c.parameter)->type == AnimatorParameterType::Trigger)
                SetValue(c.parameter, AnimatorParameterType::Trigger, 0.0f);
        Enter(playback, *FindState(*playback.layer, t.to), 0.0f);
    };
    // An any-state transition to the state already playing is skipped, otherwise it would restart
    // that state for as long as its conditions hold.
    for (const AnimatorTransition& t : playback.layer->anyState)
        if (t.to != playback.state->name && Holds(t, playback)) return take(t);
    for (const AnimatorTransition& t : playback.state->transitions)
        if (Holds(t, playback)) return take(t);
}

bool Animator::Holds(const AnimatorTransition& transition, const Playback& playback) const {
    // Exit time counts whole loops: 1.5 holds from the middle of the second loop onwards, not just
    // once per loop.
    if (transition.exitTime &&
        static_cast<float>(playback.loops) + Normalized(playback) < *transition.exitTime)
        return false;
    // Without conditions this is true, so such a transition is taken as soon as its exit time, if
    // it has one, is reached.
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(), [&](const AnimatorCondition& c) {
            const AnimatorParameter* p = controller_->FindParameter(c.parameter);
            return ConditionHolds(c, values_[static_cast<std::size_t>(p - controller_->parameters.data())]);
        });
}

float Animator::StateSpeed(const Playback& playback) const {
    const AnimatorState& state = *playback.state;
    if (state.speedParameter.empty()) return state.speed;
    const int i = playback.speedParameter;
    return i >= 0 ? state.speed * values_[static_cast<std::size_t>(i)] : 0.0f;
}

// Keeps the cached paces in step with values_. Only Float changes need it, because speed
// parameters are looked up as Floats.
void Animator::RefreshPaces() {
    for (std::size_t i = 0; i < layerCount_; ++i)
        Layer(i).pace = StateSpeed(Layer(i));
}

float Animator::Normalized(const Playback& playback) {
    float length = playback.state->length;
    // A state without length counts as finished, so its clip shows its end values.
    return length > 0.0f ? playback.time / length : 1.0f;
}

template <class T>
T Animator::Current(TweenTrack<T> AnimationClip::*track, int source, T neutral) const {
    // A source of 0 or more promises a track with keys, which Evaluate needs because it reads the
    // first or last key unchecked.
    if (source < 0) return neutral;
    const Playback& p = Layer(static_cast<std::size_t>(source));
    return (p.state->clip.*track).Evaluate(Normalized(p));
}

// Has to run after each change of a layer's state or of the layer count. The topmost layer with
// keys wins outright; layers are not blended.
void Animator::FindTrackSources() {
    auto highest = [this](const auto AnimationClip::*track) {
        for (std::size_t i = layerCount_; i-- > 0;)
            if (!(Layer(i).state->clip.*track).empty()) return static_cast<int>(i);
        return -1;
    };
    scaleSource_ = highest(&AnimationClip::scale);
    alphaSource_ = highest(&AnimationClip::alpha);
    offsetSource_ = highest(&AnimationClip::offset);
}

Vector3 Animator::CurrentScale() const {
    return Current(&AnimationClip::scale, scaleSource_, Vector3::one());
}
float Animator::CurrentAlpha() const {
    return Current(&AnimationClip::alpha, alphaSource_, 1.0f);
}
Vector3 Animator::CurrentOffset() const {
    return Current(&AnimationClip::offset, offsetSource_, Vector3::zero());
}

// A parameter of another type is treated like a missing one. The index serves both the
// controller's parameters and values_.
int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type) const {
    const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
    if (!p || p->type != type) {
        Log::Warning("Animator: Parameter '" + name + "' does not exist.");
        return -1;
    }
    return static_cast<int>(p - controller_->parameters.data());
}

void Animator::SetValue(const std::string& name, AnimatorParameterType type, float value) {
    int i = ParameterIndex(name, type);
    if (i < 0) return;
    values_[static_cast<std::size_t>(i)] = value;
    if (type == AnimatorParameterType::Float) RefreshPaces();
}

// An unknown parameter reads as 0, so the getters built on this return false or 0 after the
// warning.
float Animator::GetValue(const std::string& name, AnimatorParameterType type) const {
    int i = ParameterIndex(name, type);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    SetValue(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    SetValue(name, AnimatorParameterType::Trigger, 0.0f);
}
bool Animator::IsTriggerSet(const std::string& name) const {
    return GetValue(name, AnimatorParameterType::Trigger) != 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    SetValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(const std::string& name) const {
    return GetValue(name, AnimatorParameterType::Bool) != 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    SetValue(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(const std::string& name) const {
    return GetValue(name, AnimatorParameterType::Float);
}
void Animator::SetInteger(const std::string& name, int value) {
    // Integers are stored as floats, exact up to 16777216 in size; beyond that neighbouring values
    // can merge.
    SetValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(GetValue(name, AnimatorParameterType::Int));
}

} // namespace engine
