/*
 * Drives the animator with controllers written as inline JSON and checks states, events,
 * transitions, speed and tweens after a known amount of game time. In most tests JSON text becomes
 * a shared controller, the controller goes to an Animator in the fixture's world, and ticking that
 * world moves the clocks before the results are read. Frame lengths and state lengths are mostly
 * binary fractions, so exact comparisons hold. Event times are in seconds, while clip keys and
 * exit times are fractions of the state's length. The tests of TweenTrack and AnimatorController
 * need no world.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Copies the parsed controller into shared ownership, the form SetController takes. Text that is
// valid JSON but a bad controller fails the test with the authoring error and gives nullptr. Text
// that is not JSON at all makes the parser throw before that check.
std::shared_ptr<const AnimatorController> Parse(const std::string& text) {
    std::string error;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(controller) << error;
    return controller ? std::make_shared<const AnimatorController>(*controller) : nullptr;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Each call makes its own object, so one test can run many animators in the same world. Only
    // an animator destroyed before the next tick stops taking part in it.
    Animator* Make(const std::string& json) {
        auto* animator = world.CreateGameObject("Screen")->AddComponent<Animator>();
        animator->SetController(Parse(json));
        return animator;
    }
    // The returned reference and the listener both point at the map's own int. A std::map never
    // moves its elements, so they stay valid as other names are added. The count belongs to the
    // function name, not to the animator: a second animator counting the same name adds to the
    // same number.
    int& Count(Animator* animator, const std::string& function) {
        int& n = counts[function];
        animator->OnAnimationEvent(function).Add([&n] { ++n; });
        return n;
    }
    // Ticks whole frames until at least the given time has passed: 0.375 at 0.125 makes three
    // ticks, 0.3 makes three as well. The small slack keeps a sum that rounding left just short of
    // the end from adding one frame too many.
    void Run(float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            world.Tick(dt);
    }
    World world;
    std::map<std::string, int> counts;
};

} // namespace

TEST_F(AnimatorTest, EventsFireOncePerCrossing) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        float eventTime;
        float seconds;
        float dt;
        int expected;
    };
    // An event counts as crossed when the clock lands exactly on it, so 0.5 seconds reaches an
    // event at 0.5. A loop of length 1 run for 3 seconds passes its end at 1, 2 and 3, but its
    // start at 0, 1, 2 and 3. A loop of 0.0625 in a single frame of 0.25 turns four times, and
    // each turn must deliver its event.
    const Case cases[] = {
        {"end of a one-shot", 1, false, 1.0f, 3, 0.125f, 1},
        {"start of a one-shot", 1, false, 0.0f, 3, 0.125f, 1},
        {"not reached yet", 1, false, 0.5f, 0.375f, 0.125f, 0},
        {"reached", 1, false, 0.5f, 0.5f, 0.125f, 1},
        {"end of each loop", 1, true, 1.0f, 3, 0.125f, 3},
        {"start of each loop, the first included", 1, true, 0.0f, 3, 0.125f, 4},
        {"several loops in one frame", 0.0625f, true, 0.03125f, 0.25f, 0.25f, 4},
        {"state of no length", 0, false, 0.0f, 1, 0.125f, 1},
    };
    for (const Case& c : cases) {
        // The additional braces around the event, and around the state and layer below, make
        // arrays of one element. Without them the library would read the pairs as an object where
        // the format wants a list.
        nlohmann::json state = {{"name", "S"},
                                {"length", c.length},
                                {"loop", c.loop},
                                {"events", {{{"time", c.eventTime}, {"function", "Hit"}}}}};
        Animator* animator = Make(nlohmann::json{{"layers", {{{"states", {state}}}}}}.dump());
        int& hits = Count(animator, "Hit");
        Run(c.seconds, c.dt);
        EXPECT_EQ(hits, c.expected) << c.name;
        // Every case counts "Hit" in the same map entry, so the number must go back to zero before
        // the next animator is made.
        hits = 0;
        // Destruction waits for the next tick, but an object already marked gets no further
        // update, so this animator adds nothing to the next case.
        Destroy(animator->gameObject());
    }
}

TEST_F(AnimatorTest, ListenerRestartingTheStateCountsEachCycleOnce) {
    // A spin that asks for the next spin at its end, as a roller does.
    Animator* animator = Make(R"({"layers": [{"states": [{"name": "Idle"},
        {"name": "ItemRoll", "length": 0.5, "loop": true, "events": [{"time": 0.5, "function": "IncreaseRolls"}]},
        {"name": "StopItemRoll"}]}]})");
    int rolls = 0;
    // The listener changes the state while its event is being delivered. Restarting at 0 gives
    // rolls at 0.5, 1.0 and 1.5 seconds, and the third one moves on to StopItemRoll. The run lasts
    // 3 seconds to leave room for error: an event still delivered from the looping ItemRoll after
    // that would push the count past 3.
    animator->OnAnimationEvent("IncreaseRolls").Add([&] {
        if (++rolls < 3)
            animator->Play("ItemRoll", -1, 0.0f);
        else
            animator->Play("StopItemRoll");
    });
    animator->Play("ItemRoll");
    Run(3.0f);
    EXPECT_EQ(rolls, 3);
    EXPECT_TRUE(animator->IsInState("StopItemRoll"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
    // Idle has four ways out, and none may be open at the start: the trigger and the bool are
    // unset, MovementSpeed is 0, and Stage defaults to 2 while its condition asks for 3. Each case
    // below can then open exactly one of them.
    const std::string json = R"({
        "parameters": [{"name": "Disappear", "type": "trigger"}, {"name": "Open", "type": "bool"},
                       {"name": "MovementSpeed", "type": "float"}, {"name": "Stage", "type": "int", "defaultValue": 2}],
        "layers": [{"states": [
            {"name": "Idle", "transitions": [
                {"to": "Gone", "conditions": [{"parameter": "Disappear", "mode": "if"}]},
                {"to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}]},
                {"to": "Walk", "conditions": [{"parameter": "MovementSpeed", "mode": "greater", "threshold": 0.1}]},
                {"to": "Late", "conditions": [{"parameter": "Stage", "mode": "equals", "threshold": 3}]}]},
            {"name": "Opening", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Walk", "transitions": [{"to": "Idle", "conditions": [
                {"parameter": "MovementSpeed", "mode": "less", "threshold": 0.1}]}]},
            {"name": "Gone"}, {"name": "Late"}]}]})";
    // The action is a plain function pointer, which works because the lambdas below capture
    // nothing.
    struct Case {
        const char* name;
        void (*act)(Animator&);
        const char* after;
    };
    // Greater is strict, so a speed equal to the threshold stays in Idle. As a float 0.1 is
    // slightly more than 0.1 as a double, so that case also needs both sides compared as floats.
    // Opening lasts 0.5 seconds and is therefore still playing after the single frame each case
    // runs.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("Disappear"); }, "Gone"},
        {"trigger reset",
         [](Animator& a) {
             a.SetTrigger("Disappear");
             a.ResetTrigger("Disappear");
         },
         "Idle"},
        {"bool", [](Animator& a) { a.SetBool("Open", true); }, "Opening"},
        {"float above", [](Animator& a) { a.SetFloat("MovementSpeed", 0.2f); }, "Walk"},
        {"float at threshold", [](Animator& a) { a.SetFloat("MovementSpeed", 0.1f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("Stage", 3); }, "Late"},
    };
    for (const Case& c : cases) {
        Animator* animator = Make(json);
        c.act(*animator);
        Run(0.125f);
        EXPECT_TRUE(animator->IsInState(c.after)) << c.name;
        Destroy(animator->gameObject());
    }

    Animator* animator = Make(json);
    animator->SetTrigger("Disappear");
    Run(0.125f);
    // Goes back to the state whose way out the trigger opened. Were the trigger still set, the
    // next frame would leave for Gone again.
    animator->Play("Idle");
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the trigger was used up";
    animator->SetBool("Open", true);
    Run(0.125f);
    // Open is cleared while Opening plays, or Idle would send the animator straight back once it
    // returns. The frame that took the transition left the new state's clock at 0, so 0.375
    // seconds later it stands at 0.75 of its length, and one more frame of 0.125 brings it to the
    // exit time of 1.
    animator->SetBool("Open", false);
    Run(0.375f);
    EXPECT_TRUE(animator->IsInState("Opening"));
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "left at its exit time";
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveWhateverPlays) {
    Animator* animator = Make(R"({"parameters": [{"name": "Disappear", "type": "trigger"}],
        "layers": [{"states": [{"name": "Show", "loop": true}, {"name": "Hide"}],
                    "anyState": [{"to": "Hide", "conditions": [{"parameter": "Disappear", "mode": "if"}]}]}]})");
    animator->SetTrigger("Disappear");
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("Hide"));
    // Hide is now the state playing and also the target of the transition. It names no length and
    // runs as one second long, so half a second takes it to 0.5. A restart on the first of the
    // four frames would have spent that frame on the transition and left the clock at 0.375.
    animator->SetTrigger("Disappear");
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f)
        << "no restart into itself";
}

// A one-shot that has played to its end and has nowhere to go is left alone each frame; whatever
// can still reach it must: speed going backwards, a restart, a way out whose condition comes true.
TEST_F(AnimatorTest, AOneShotHeldAtItsEndStillAnswersWhatReachesIt) {
    // A piece of JSON rather than a whole controller, since the cases build their layers around
    // it. One of them cuts off the last brace to add transitions to the same state, so the text
    // has to end in exactly that brace.
    const std::string swing =
        R"({"name": "Swing", "length": 0.5, "events": [{"time": 0.5, "function": "Hit"}]})";
    const std::string rest = R"({"name": "Rest", "length": 0})";
    const std::string parameters =
        R"("parameters": [{"name": "Stop", "type": "trigger"}, {"name": "Done", "type": "bool"}])";
    struct Case {
        const char* name;
        std::string layer;
        void (*act)(Animator&);
        const char* state;
        float normalizedTime;
        int hits;
    };
    // Every case begins with Swing held at 1.0 after one hit, and then runs 0.25 seconds, half of
    // Swing's length. Backwards, that goes from 1.0 to 0.5 without a second hit; played again, it
    // goes from 0 to 0.5 and has not reached the event yet. Rest has no length and reads as 1.0 as
    // soon as it is entered. In the last case the exit time has long passed when the condition
    // comes true, and the transition must still be taken.
    const Case cases[] = {
        {"held", R"({"states": [)" + swing + "]}", [](Animator&) {}, "Swing", 1.0f, 1},
        {"played backwards", R"({"states": [)" + swing + "]}", [](Animator& a) { a.SetSpeed(-1.0f); },
         "Swing", 0.5f, 1},
        {"played again", R"({"states": [)" + swing + "]}", [](Animator& a) { a.Play("Swing", 0, 0.0f); },
         "Swing", 0.5f, 1},
        {"a way out from any state",
         R"({"states": [)" + swing + "," + rest +
             R"(], "anyState": [{"to": "Rest", "conditions": [{"parameter": "Stop", "mode": "if"}]}]})",
         [](Animator& a) { a.SetTrigger("Stop"); }, "Rest", 1.0f, 1},
        {"a way out at its end",
         R"({"states": [)" + swing.substr(0, swing.size() - 1) +
             R"(, "transitions": [{"to": "Rest", "exitTime": 1, "conditions": [{"parameter": "Done", "mode": "if"}]}]},)" +
             rest + "]}",
         [](Animator& a) { a.SetBool("Done", true); }, "Rest", 1.0f, 1},
    };
    for (const Case& c : cases) {
        Animator* animator = Make("{" + parameters + R"(, "layers": [)" + c.layer + "]}");
        int& hits = Count(animator, "Hit");
        animator->Play("Swing", 0, 0.0f);
        // Twice the length of Swing, so the state has been standing at its end for several frames
        // before the case acts on it.
        Run(1.0f);
        c.act(*animator);
        Run(0.25f);
        EXPECT_TRUE(animator->IsInState(c.state)) << c.name;
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedTime) << c.name;
        EXPECT_EQ(hits, c.hits) << c.name;
        hits = 0;
        Destroy(animator->gameObject());
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesClockEventsAndTransitions) {
    Animator* animator = Make(R"({"parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"states": [
            {"name": "Close", "length": 1, "events": [{"time": 1, "function": "Unpause"}],
             "clip": {"alpha": [[0, 1], [1, 0]]},
             "transitions": [{"to": "Other", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
            {"name": "Other"}]}]})");
    int& unpaused = Count(animator, "Unpause");
    Run(0.5f);
    // Stops halfway through the clip, with alpha at 0.5. The trigger set next would open a
    // transition that needs no exit time, so only the zero speed keeps the animator in Close.
    animator->SetSpeed(0);
    animator->SetTrigger("Go");
    Run(2.0f);
    EXPECT_FLOAT_EQ(animator->CurrentAlpha(), 0.5f);
    EXPECT_EQ(unpaused, 0);
    EXPECT_TRUE(animator->IsInState("Close"));
    // The trigger was never used up while time stood still. It has to be taken back before the
    // speed returns, or the first moving frame would leave Close before its event at 1 second.
    animator->ResetTrigger("Go");
    animator->SetSpeed(1);
    Run(0.5f);
    EXPECT_EQ(unpaused, 1);
    EXPECT_FLOAT_EQ(animator->CurrentAlpha(), 0.0f);
}

TEST_F(AnimatorTest, StateSpeedParameterScalesPlayback) {
    Animator* animator = Make(R"({"parameters": [{"name": "rollSpeed", "type": "float", "defaultValue": 1}],
        "layers": [{"states": [{"name": "ItemRoll", "length": 1, "loop": true, "speed": 2, "speedParameter": "rollSpeed"}]}]})");
    // The state's own speed and the parameter multiply: 2 times 0.25 plays half a length in one
    // second.
    animator->SetFloat("rollSpeed", 0.25f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// The pace follows the parameter from the frame it changes: in the state playing, in a state
// entered later, and never in a layer whose state does not name it.
TEST_F(AnimatorTest, ChangingTheSpeedParameterRepacesOnlyTheStatesThatNameIt) {
    Animator* animator = Make(R"({"parameters": [{"name": "rollSpeed", "type": "float", "defaultValue": 1}],
        "layers": [{"states": [{"name": "ItemRoll", "length": 1, "loop": true, "speed": 2, "speedParameter": "rollSpeed"},
                               {"name": "Rest"}]},
                   {"states": [{"name": "Sway", "length": 4, "loop": true}]}]})");
    struct Step {
        float rollSpeed, seconds;
        bool restart;
        float roll, sway;
    };
    // The steps run on one animator and build on each other. ItemRoll moves by 2 times rollSpeed
    // each second: 0.25 seconds at 2 gives 0.5, then 0.5 seconds at 0.5 adds 0.25 and gives 0.75.
    // After the restart one second at 0.5 gives 0.5 again, and at 0 it stays there. Sway only sees
    // the time, 0.25, 0.75, 1.75 and 2.75 seconds out of 4, and is not restarted with the other
    // layer.
    const Step steps[] = {
        {1.0f, 0.25f, false, 0.5f, 0.0625f},
        {0.25f, 0.5f, false, 0.75f, 0.1875f},
        {0.25f, 1.0f, true, 0.5f, 0.4375f},
        {0.0f, 1.0f, false, 0.5f, 0.6875f},
    };
    for (const Step& step : steps) {
        animator->SetFloat("rollSpeed", step.rollSpeed);
        if (step.restart) {
            // Passing through Rest makes ItemRoll a state that is entered anew, so the changed
            // pace has to be picked up on entry as well.
            animator->Play("Rest");
            animator->Play("ItemRoll", 0, 0.0f);
        }
        Run(step.seconds);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, step.roll) << step.seconds;
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, step.sway) << step.seconds;
    }
}

TEST_F(AnimatorTest, PlayCarriesOnUnlessGivenATime) {
    // Must stand before the calls whose warnings are looked up at the end.
    LogCapture log;
    Animator* animator = Make(R"({"layers": [{"states": [{"name": "Idle"}]},
        {"defaultState": "None", "states": [{"name": "Zombie_Attack", "length": 2}, {"name": "None"}]}]})");
    // The layer starts in its named default, although another state comes first in its list.
    EXPECT_TRUE(animator->IsInState("None", 1));
    // Without a layer number the state is found in the second layer, and the first keeps its own
    // state.
    animator->Play("Zombie_Attack");
    EXPECT_TRUE(animator->IsInState("Zombie_Attack", 1));
    EXPECT_FALSE(animator->IsInState("Zombie_Attack", 0));
    Run(0.5f);
    // Playing the state that is already running, with no time given, leaves its clock alone: 0.5
    // of 2 seconds is 0.25. Only an explicit time moves it.
    animator->Play("Zombie_Attack", 1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.25f);
    animator->Play("Zombie_Attack", 1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
    // A name the layer or the controller does not have leaves a warning in the log and the test
    // goes on; nothing is thrown.
    animator->Play("Zombie_Attack", 0);
    animator->SetFloat("Missing", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: State 'Zombie_Attack' could not be found"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator: Parameter 'Missing' does not exist."));
}

TEST(TweenTrack, InterpolatesLinearlyAndHoldsAtTheEnds) {
    // Between two keys the value is mixed by distance: 0.75 lies halfway from 0.5 to 1.0, so it
    // gives the middle of 1 and 0.5, which is 0.75. Times before the first key or after the last
    // take the nearest key's value.
    TweenTrack<float> track{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}}};
    const std::pair<float, float> table[] = {{-0.1f, 0.0f},  {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f},
                                             {0.75f, 0.75f}, {1.0f, 0.5f}, {2.0f, 0.5f}};
    for (auto [t, expected] : table)
        EXPECT_FLOAT_EQ(track.Evaluate(t), expected) << t;
    // With a single key there is nothing to mix, and its value holds at every time.
    TweenTrack<Vector3> single{{{0.3f, Vector3{1, 2, 3}}}};
    EXPECT_EQ(single.Evaluate(0.9f), Vector3(1, 2, 3));
}

TEST_F(AnimatorTest, HigherLayersOverrideTheTweensTheyAnimate) {
    Animator* animator = Make(R"({"layers": [
        {"states": [{"name": "Pulse", "length": 2, "clip": {"scale": [[0, 1], [1, 3]], "alpha": [[0, 1], [1, 0]]}}]},
        {"states": [{"name": "None"}, {"name": "ExtraMoney", "length": 1, "clip": {"offset": [[0, [0, 0]], [1, [0, 40]]], "scale": [[0, [2, 2]]]}}]}]})");
    // Clip keys count in fractions of the state's length. Half a second of Pulse's two is 0.25,
    // giving a scale of 1.5 and an alpha of 0.75.
    Run(0.5f);
    EXPECT_EQ(animator->CurrentScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(animator->CurrentAlpha(), 0.75f);
    EXPECT_EQ(animator->CurrentOffset(), Vector3::zero());
    animator->Play("ExtraMoney", 1);
    Run(0.25f);
    // Each tween is chosen on its own. ExtraMoney brings scale and offset, so those come from the
    // upper layer, while alpha still follows Pulse, now at 0.75 of 2 seconds. A scale written as
    // two numbers keeps z at 1; a single number sets all three axes.
    EXPECT_EQ(animator->CurrentScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(animator->CurrentAlpha(), 0.625f);
    EXPECT_EQ(animator->CurrentOffset(), Vector3(0, 10, 0));
}

// Which layer a tween is read from follows every way a state changes: a play, a transition taken
// at its exit time, a new controller and a refused one.
TEST_F(AnimatorTest, TweensFollowTheStatesAsTheyChange) {
    const std::string zombie = R"({"layers": [
        {"states": [{"name": "Walk", "length": 2, "loop": true, "clip": {"scale": [[0, 1], [1, 3]]}}]},
        {"defaultState": "Idle", "states": [{"name": "Idle", "length": 0},
            {"name": "Attack", "length": 0.5, "clip": {"offset": [[0, [0, 0]], [1, [-4, 0]]], "scale": [[0, 5]]},
             "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})";
    const std::string fading = R"({"layers": [{"states": [{"name": "Fade", "clip": {"alpha": [[0, 1], [1, 0]]}}]}]})";
    // A layer without states, put together by hand because FromJson would not hand one out.
    // SetController has to find the fault itself.
    auto refused = std::make_shared<AnimatorController>();
    refused->layers.push_back({});
    struct Step {
        const char* name;
        std::function<void(Animator&)> act;
        float seconds;
        Vector3 scale, offset;
        float alpha;
    };
    // Walk keeps its clock while Attack covers it: after 0.25, 0.25 and 0.5 seconds it stands at
    // half its length, so the scale returns as 2, not as the 1.25 it had before. Attack reaches
    // its end within the third step, and its offset must go with it. A tween no playing state
    // carries reads as its neutral value: scale one, offset zero, alpha 1.
    const Step steps[] = {
        {"walking", [](Animator&) {}, 0.25f, Vector3(1.25f, 1.25f, 1.25f), Vector3::zero(), 1.0f},
        {"attack played", [](Animator& a) { a.Play("Attack", 1, 0.0f); }, 0.25f, Vector3(5, 5, 5),
         Vector3(-2, 0, 0), 1.0f},
        {"back to idle at the attack's end", [](Animator&) {}, 0.5f, Vector3(2, 2, 2), Vector3::zero(), 1.0f},
        {"another controller", [&](Animator& a) { a.SetController(Parse(fading)); }, 0.25f, Vector3::one(),
         Vector3::zero(), 0.75f},
        {"a refused controller", [&](Animator& a) { a.SetController(refused); }, 0.25f, Vector3::one(),
         Vector3::zero(), 1.0f},
    };
    LogCapture log;
    Animator* animator = Make(zombie);
    for (const Step& step : steps) {
        step.act(*animator);
        Run(step.seconds);
        EXPECT_EQ(animator->CurrentScale(), step.scale) << step.name;
        EXPECT_EQ(animator->CurrentOffset(), step.offset) << step.name;
        EXPECT_FLOAT_EQ(animator->CurrentAlpha(), step.alpha) << step.name;
    }
}

TEST(AnimatorController, AuthoringErrorsNameTheirPath) {
    // Each document holds one mistake, and the whole message is compared, with the path counted
    // from 0. For a clip key, the number after the key's index is 0 for its time and 1 for its
    // value, and one more index picks the axis. The misspelled keys are intended. A length of 1e39
    // fits a double but not a float, so it has to be refused rather than narrowed.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "/: must be an object"},
        {R"({"layers": [{"states": [{"length": 1}]}]})", "/layers/0/states/0/name: is required"},
        {R"({"layers": [{"states": []}]})", "/layers/0/states: a layer needs at least one state"},
        {R"({"layers": [{"defaultState": "X", "states": [{"name": "A"}]}]})",
         "/layers/0/defaultState: 'X' names no state of the layer"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "/layers/0/states/0/transitions/0/to: 'B' names no state of the layer"},
        {R"({"parameters": [{"name": "T", "type": "trigger"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "greater"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0/mode: does not fit the type of 'T'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"alpha": [[0.5, 1], [0.2, 0]]}}]}]})",
         "/layers/0/states/0/clip/alpha/1: key times must increase"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"offset": [[0, 1]]}}]}]})",
         "/layers/0/states/0/clip/offset/0/1: must be [x, y] or [x, y, z]"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]}]})",
         "/layers/0/states/0/events/0/time: must lie within the state's length"},
        {R"({"parameters": [{"name": "P", "type": "colour"}]})",
         "/parameters/0/type: 'colour' is not one of the known words"},
        {R"({"parameters": [{"name": "P"}, {"name": "P"}]})", "/parameters/1/name: 'P' is declared twice"},
        {R"({"layers": [{"states": [{"name": "A", "lenght": 2}]}]})",
         "/layers/0/states/0/lenght: is not a known key"},
        {R"({"layerz": []})", "/layerz: is not a known key"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1e39}]}]})",
         "/layers/0/states/0/length: must be a number from 0 to 3600"},
        {R"({"layers": [{"states": [{"name": "A", "speed": -1e18}]}]})",
         "/layers/0/states/0/speed: must be a number from -100 to 100"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"scale": [[0, [1, 1e300]]]}}]}]})",
         "/layers/0/states/0/clip/scale/0/1/1: must be a number from -1000000 to 1000000"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"alpha": [[1e39, 1]]}}]}]})",
         "/layers/0/states/0/clip/alpha/0/0: must be a number from 0 to 3600"},
    };
    for (auto [json, expected] : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(json), error)) << json;
        EXPECT_EQ(error, expected);
    }
}

TEST_F(AnimatorTest, RefusedControllerLeavesTheAnimatorIdle) {
    LogCapture log;
    // The controller is not parsed here, yet the log must carry the same path and message that
    // FromJson gives for a layer with no states.
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({});
    auto* animator = world.CreateGameObject("Card")->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_EQ(animator->controller(), nullptr);
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Animator: controller refused, /layers/0/states: a layer needs at least one state"));
    // Ticking with no controller must do nothing, and alpha stays at its neutral 1.
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->CurrentAlpha(), 1.0f);
}

TEST(AnimatorController, ReadsEveryAuthoredField) {
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "rollSpeed", "type": "float", "defaultValue": 1}, {"name": "Disappear", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "None", "states": [
            {"name": "None", "length": 0},
            {"name": "Close", "length": 0.5, "loop": false, "speed": 1.5, "speedParameter": "rollSpeed",
             "clip": {"scale": [[0, 1], [1, [0.5, 0.5]]], "alpha": [[0, 1], [1, 0]], "offset": [[0, [0, 0]], [1, [0, -40]]]},
             "events": [{"time": 0.5, "function": "Unpause"}],
             "transitions": [{"to": "None", "exitTime": 1}]}],
            "anyState": [{"to": "None", "conditions": [{"parameter": "Disappear", "mode": "if", "threshold": 0}]}]}]})"),
                                          error);
    // Stops the test here on failure, since the lines below read through the result.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->parameters.at(0).defaultValue, 1.0f);
    EXPECT_EQ(c->parameters.at(1).type, AnimatorParameterType::Trigger);
    const AnimatorLayer& layer = c->layers.at(0);
    EXPECT_EQ(layer.defaultState, "None");
    const AnimatorState& close = layer.states.at(1);
    EXPECT_EQ(close.speed, 1.5f);
    EXPECT_EQ(close.speedParameter, "rollSpeed");
    // The two-number scale gets its z of 1 while it is read, so the stored key is already
    // complete.
    EXPECT_EQ(close.clip.scale.keys.at(1).value, Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(close.clip.offset.Evaluate(0.5f), Vector3(0, -20, 0));
    EXPECT_EQ(close.events.at(0).function, "Unpause");
    EXPECT_EQ(close.transitions.at(0).exitTime, 1.0f);
    EXPECT_EQ(layer.anyState.at(0).conditions.at(0).parameter, "Disappear");
}
