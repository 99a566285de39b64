#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    float normalizedTime = 0.0f; // keeps counting past 1 in a loop
    bool loop = false;
};

// Plays an AnimatorController: one current state per layer, advanced each Update by deltaTime ×
// speed × the state's speed. Crossing an event's time calls the listeners of its function once;
// then the first transition whose conditions hold is taken (any-state transitions first), starting
// the new state from 0. Play and transitions switch at once. Speed 0 freezes everything: clocks,
// events and transitions. The tween values are read by whoever draws the object or widget.
class Animator : public Component {
public:
    // Resets parameters to their defaults and every layer to its default state. A controller that
    // fails validation is refused with a log line and the animator is left without one.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed() const { return speed_; }
    // A negative speed plays the current states backwards to their start, firing no events and
    // taking no transitions (a shown effect folding away).
    void SetSpeed(float speed) { speed_ = speed; }

    // layer -1: the first layer holding the state. Without a normalised time, the state carries on
    // if it is already playing, else starts from 0.
    void Play(const std::string& stateName, int layer = -1,
              std::optional<float> normalizedTime = std::nullopt);
    bool IsInState(const std::string& stateName, int layer = -1) const;
    int layerCount() const { return static_cast<int>(layerCount_); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Set and not yet used up by a transition.
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // From the highest layer whose state animates the value; neutral when none does.
    Vector3 CurrentScale() const;
    float CurrentAlpha() const;
    Vector3 CurrentOffset() const;

    // Listeners of the events that name this function.
    Event<>& OnAnimationEvent(const std::string& function) { return eventHandlers_[function]; }

    void Update() override;

private:
    // What a frame reads first comes first.
    struct Playback {
        const AnimatorState* state = nullptr;
        float pace = 1.0f; // the state's speed by its parameter, kept as either changes
        float time = 0.0f; // seconds into the current loop
        int loops = 0;     // loops completed
        bool fresh = true; // an event at the start time still fires on the first advance
        // A loop with no events and no way out only counts its time: a crowd's walk cycle.
        bool bare = false;
        // A one-shot with no way out: once at its end it stays there.
        bool stops = false;
        const AnimatorLayer* layer = nullptr;
        unsigned generation = 0;
        int speedParameter = -1; // the state's speed parameter, found once on entering it
    };

    // Which layer state a listener may have replaced while events ran.
    struct Stamp {
        unsigned controller;
        unsigned generation;
    };

    Playback& Layer(std::size_t index) {
        return index < kNearLayers ? nearLayers_[index] : farLayers_[index - kNearLayers];
    }
    const Playback& Layer(std::size_t index) const {
        return index < kNearLayers ? nearLayers_[index] : farLayers_[index - kNearLayers];
    }
    void AddLayer(const Playback& playback);
    void Enter(Playback& playback, const AnimatorState& state, float normalizedTime);
    // Out of line, so a frozen animator's Update saves nothing on the way in.
    [[gnu::noinline]] void AdvanceLayers();
    void AdvanceLayer(std::size_t index, float dt);
    static void MoveTo(Playback& playback, float to);
    // A looping state's time past `to`, its whole loops counted.
    static void Wrap(Playback& playback, float to);
    static bool Parked(const Playback& playback);
    // False when a listener switched the layer's state or the controller.
    bool FireEvents(std::size_t index, float from, float to);
    void CallListeners(const std::string& function);
    bool StillCurrent(std::size_t index, Stamp stamp) const;
    void TryTransition(Playback& playback);
    bool Holds(const AnimatorTransition& transition, const Playback& playback) const;
    float StateSpeed(const Playback& playback) const;
    void RefreshPaces();
    static float Normalized(const Playback& playback);
    template <class T> T Current(TweenTrack<T> AnimationClip::*track, int source, T neutral) const;
    void FindTrackSources();

    int ParameterIndex(const std::string& name, AnimatorParameterType type) const;
    void SetValue(const std::string& name, AnimatorParameterType type, float value);
    float GetValue(const std::string& name, AnimatorParameterType type) const;

    // What every frame reads sits together at the front, the first layers in the animator itself:
    // a crowd's animators lie all over the heap, and a frame would wait on each one's layers apart.
    static constexpr std::size_t kNearLayers = 2;
    float speed_ = 1.0f;
    unsigned controllerVersion_ = 0;
    std::size_t layerCount_ = 0;
    // The highest layer whose state animates scale, alpha, offset; -1 for none. Kept as states
    // change: the horde's drawing asks every frame.
    int scaleSource_ = -1;
    int alphaSource_ = -1;
    int offsetSource_ = -1;
    std::array<Playback, kNearLayers> nearLayers_;
    std::vector<Playback> farLayers_; // the layers past the near ones
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_; // by parameter; bools and triggers as 0 or 1
    std::map<std::string, Event<>> eventHandlers_;
};

} // namespace engine
