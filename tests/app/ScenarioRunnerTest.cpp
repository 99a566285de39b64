/*
 * Feeds scripts to the scenario runner and checks what it refuses, what it does and what it
 * reports. The script tests need no world: they compare the error text that FromJson or Load gives
 * back. The run tests build a small menu in a world and step time in frames of 0.1 s, ticking the
 * world before the runner, so that a step sees the interface as it is in that frame. What the
 * runner asks of the program goes through callbacks that the fixture records or answers.
 */
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using app::ScenarioRunner;
using nlohmann::json;

namespace {

std::filesystem::path TempFile(const std::string& name, const std::string& content = {}) {
    // The process id keeps test programs that run side by side out of each other's files. With
    // empty content no file is created: the caller gets a bare path to use for a missing file, a
    // folder or a dump.
    auto dir = std::filesystem::temp_directory_path() / ("scenario-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    if (!content.empty()) std::ofstream(file) << content;
    return file;
}

// Shows its popup one second after its button is pressed.
class SlowPopup : public Component {
public:
    GameObject* popup = nullptr;
    // World time at which the popup is due; a negative value means that the button has not been
    // pressed.
    float shownAt = -1;
    void Update() override {
        if (shownAt >= 0 && world().time() >= shownAt) popup->SetActive(true);
    }
};

// Menu/Panel/{Button, Label}, Menu/Popup (hidden until a second after the press).
class ScenarioRun : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = DefaultControls::CreateCanvas("Menu");
        GameObject* panel = DefaultControls::CreateUIObject("Panel", &canvas->transform());
        label = DefaultControls::CreateText("Label", &panel->transform(), "Waiting");
        Button* button = DefaultControls::CreateButton("Button", &panel->transform(), "Go");
        // The component sits on the canvas, which stays active, and not on the hidden popup that
        // it has to wake.
        auto* slow = canvas->AddComponent<SlowPopup>();
        slow->popup = DefaultControls::CreateUIObject("Popup", &canvas->transform());
        slow->popup->SetActive(false);
        // One press gives the scripts two effects to check: the label changes at once, the popup
        // follows a second later.
        button->onClick.Add([this, slow] {
            label->text = "Pressed";
            slow->shownAt = world.time() + 1;
        });
        // The direction is recorded whatever the answer. Answering false makes the runner report
        // that there is no joystick.
        callbacks.setJoystick = [this](Vector2 d) {
            held.push_back(d);
            return hasJoystick;
        };
        callbacks.summaryJson = [] { return json{{"result", "running"}}; };
        // Quitting is only counted; the loop in Play ends because the runner reports itself
        // finished.
        callbacks.requestQuit = [this] { ++quits; };
    }

    // Runs frames of 0.1 s until the runner is done or the time is up.
    void Play(ScenarioRunner& runner, float seconds) {
        // The limit is a point in world time, not a length: Play(runner, 0.3f) followed by
        // Play(runner, 0.7f) stops at about 0.7 s, not at 1 s.
        while (!runner.Finished() && world.time() < seconds) {
            world.Tick(0.1f);
            runner.Update(world.time());
        }
    }
    ScenarioRunner Load(const json& script) {
        std::string error;
        // Scripts given to this helper must be well formed, since the result is dereferenced
        // below.
        auto runner = ScenarioRunner::FromJson(script, "test.json", callbacks, error);
        EXPECT_TRUE(runner) << error;
        return std::move(*runner);
    }

    // Declared first, so the world is destroyed after the other members, among them the label
    // pointer into it.
    World world;
    Text* label = nullptr;
    app::ScenarioCallbacks callbacks;
    std::vector<Vector2> held;
    bool hasJoystick = true;
    int quits = 0;
};

} // namespace

TEST(ScenarioScript, MalformedScriptsAreRefusedWithTheStepAndTheFault) {
    // Messages are compared whole, so the source name, the step number counted from zero and the
    // wording are all fixed. In the row with two steps, the good step 0 does not hide the fault in
    // step 1. 1e39 and 1e300 are valid JSON numbers and fit a double, but they lie beyond a float,
    // which ends near 3.4e38, and are refused.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([])", R"(test.json: the script must be an object with a "steps" list)"},
        {R"({"steps": {}})", R"(test.json: the script must be an object with a "steps" list)"},
        {R"({"steps": [5]})", "test.json: step 0: must be an object"},
        {R"({"steps": [{"at": 1}]})",
         "test.json: step 0: no action (joystick, pointer, press, until, expect, dump or quit)"},
        {R"({"steps": [{"press": "A", "dump": "x"}]})",
         "test.json: step 0: more than one action: press and dump"},
        {R"({"steps": [{"quit": true}, {"press": "A", "timeout": 3}]})",
         R"(test.json: step 1: unknown key "timeout" for "press")"},
        {R"({"steps": [{"expect": "A", "txt": "B"}]})",
         R"(test.json: step 0: unknown key "txt" for "expect")"},
        {R"({"steps": [{"at": -1, "quit": true}]})",
         R"(test.json: step 0: "at" must be a number of seconds, at least 0)"},
        {R"({"steps": [{"at": "soon", "quit": true}]})",
         R"(test.json: step 0: "at" must be a number of seconds, at least 0)"},
        {R"({"steps": [{"joystick": [1]}]})",
         R"(test.json: step 0: "joystick" must be [x, y] with two finite numbers)"},
        {R"({"steps": [{"joystick": ["up", 1]}]})",
         R"(test.json: step 0: "joystick" must be [x, y] with two finite numbers)"},
        {R"({"steps": [{"joystick": [1e39, 0]}]})",
         R"(test.json: step 0: "joystick" must be [x, y] with two finite numbers)"},
        {R"({"steps": [{"pointer": true}]})",
         R"(test.json: step 0: "pointer" must be [x, y] with two finite numbers, or false)"},
        {R"({"steps": [{"pointer": [5, null]}]})",
         R"(test.json: step 0: "pointer" must be [x, y] with two finite numbers, or false)"},
        {R"({"steps": [{"at": 1e300, "quit": true}]})",
         R"(test.json: step 0: "at" must be a number of seconds, at least 0)"},
        {R"({"steps": [{"press": ""}]})", R"(test.json: step 0: "press" must name a widget path)"},
        {R"({"steps": [{"dump": 3}]})", R"(test.json: step 0: "dump" must name a file)"},
        {R"({"steps": [{"until": "A/B"}]})",
         R"(test.json: step 0: "until" needs "visible", "interactable" or "text")"},
        {R"({"steps": [{"expect": "A", "visible": "yes"}]})",
         R"(test.json: step 0: "visible" must be true or false)"},
        {R"({"steps": [{"expect": "A", "text": 5}]})", R"(test.json: step 0: "text" must be a string)"},
        {R"({"steps": [{"until": "A", "visible": true, "timeout": 0}]})",
         R"(test.json: step 0: "timeout" must be a number of seconds above 0)"},
        {R"({"steps": [{"quit": false}]})", R"(test.json: step 0: "quit" must be true)"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Empty callbacks are enough, as a refused script gives no runner that could call them.
        EXPECT_FALSE(ScenarioRunner::FromJson(json::parse(c.script), "test.json", {}, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScenarioScript, UnreadableFilesAreRefusedWithTheFile) {
    std::string error;
    auto missing = TempFile("missing.json");
    EXPECT_FALSE(ScenarioRunner::Load(missing, {}, error));
    EXPECT_EQ(error, missing.string() + ": does not exist");
    // The path is then made a directory, so it exists but cannot be a script.
    auto folder = TempFile("folder.json");
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(ScenarioRunner::Load(folder, {}, error));
    EXPECT_EQ(error, folder.string() + ": is a directory, not a file");
    // The fault is the comma after true on the second line, and the message must carry that line
    // number. The rest of the parser's wording is left open, hence the searches instead of a full
    // comparison.
    auto broken = TempFile("broken.json", "{\"steps\": [\n  {\"quit\": true,}\n]}");
    EXPECT_FALSE(ScenarioRunner::Load(broken, {}, error));
    EXPECT_NE(error.find(broken.string() + ": is not valid JSON: "), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // 1e400 is too large even for a double, so the JSON parser itself gives up on it, unlike 1e39
    // above, which is refused as a step's value. The message must still name the exact place in
    // the script.
    auto huge = TempFile("huge.json", R"({"steps": [{"at": 1, "joystick": [1e400, 0]}]})");
    EXPECT_FALSE(ScenarioRunner::Load(huge, {}, error));
    EXPECT_EQ(error, huge.string() +
                         ": steps[0].joystick[0]: must be a finite number (number overflow parsing '1e400')");
    auto good = TempFile("good.json", R"({"steps": [{"quit": true}]})");
    EXPECT_TRUE(ScenarioRunner::Load(good, {}, error));
}

TEST_F(ScenarioRun, APassingScenarioRunsEveryStepInTimeAndExitsZero) {
    auto dump = TempFile("ui.json");
    // The press falls at 1 s and the popup is due at 2 s: the step right after the press must find
    // it hidden, and the wait has 3 s to see it. Steps without a time follow as soon as the one
    // before is done, so the dump is written at about 2 s. A widget that does not exist passes as
    // not visible.
    ScenarioRunner runner = Load({{"steps",
                                   {{{"at", 0.5}, {"joystick", {0.0, 1.0}}},
                                    {{"at", 1.0}, {"press", "Menu/Panel/Button"}},
                                    {{"expect", "Menu/Popup"}, {"visible", false}},
                                    {{"until", "Menu/Popup"}, {"visible", true}, {"timeout", 3}},
                                    {{"expect", "Menu/Panel/Label"}, {"text", "Pressed"}, {"visible", true}},
                                    {{"expect", "Menu/Gone"}, {"visible", false}},
                                    {{"dump", dump.string()}},
                                    {{"at", 5.0}, {"quit", true}},
                                    {{"press", "Menu/Panel/Button"}}}}});
    Play(runner, 10);
    EXPECT_TRUE(runner.Finished());
    EXPECT_EQ(runner.ExitStatus(), 0);
    // The message is built only if the check fails, so the first failure is not read from an empty
    // list.
    EXPECT_TRUE(runner.Failures().empty()) << runner.Failures()[0];
    // The quit at 5 s finishes the scenario; the press listed after it leaves no failure behind.
    EXPECT_NEAR(world.time(), 5.0f, 0.05f);
    EXPECT_EQ(quits, 1);
    // One entry although many frames pass: the runner hands a direction on once per step, not once
    // per frame.
    EXPECT_EQ(held, (std::vector<Vector2>{{0, 1}}));

    std::ifstream in(dump);
    json written = json::parse(in);
    EXPECT_NEAR(written["time"].get<float>(), 2.0f, 0.05f); // the popup came a second after the press
    EXPECT_EQ(written["summary"], (json{{"result", "running"}}));
    EXPECT_EQ(written["widgets"][0]["path"], "Menu");
}

TEST_F(ScenarioRun, PointerStepsHoldMoveAndLetGoOfTheMouse) {
    ScenarioRunner runner = Load({{"steps",
                                   {{{"pointer", false}}, // nothing held yet: nothing happens
                                    {{"at", 0.5}, {"pointer", {10.0, 20.0}}},
                                    {{"at", 1.0}, {"pointer", {30.0, 40.0}}},
                                    {{"at", 1.5}, {"pointer", false}}}}});
    // The stops at 0.3, 0.7, 1.2 and 2.0 s keep clear of the step times, so rounding in the summed
    // frames cannot move a step to the other side of a check.
    Play(runner, 0.3f);
    EXPECT_FALSE(Input::IsPointerDown());
    Play(runner, 0.7f);
    EXPECT_TRUE(Input::IsPointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{10, 20}));
    Play(runner, 1.2f);
    EXPECT_TRUE(Input::IsPointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{30, 40}));
    Play(runner, 2.0f);
    EXPECT_FALSE(Input::IsPointerDown());
    // Letting go keeps the last position; only the held state changes.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{30, 40}));
    EXPECT_EQ(runner.ExitStatus(), 0);
}

TEST_F(ScenarioRun, EachFailedStepSaysWhatWasFoundAndTheRunGoesOn) {
    hasJoystick = false;
    // No step presses the button, so the popup stays hidden throughout. The first six steps fail
    // in turn, and the quit at 2 s still comes, because a failure is recorded without stopping the
    // scenario.
    ScenarioRunner runner = Load({{"steps",
                                   {{{"joystick", {1.0, 0.0}}},
                                    {{"press", "Menu/Popup"}},
                                    {{"expect", "Menu/Panel/Label"}, {"text", "Done"}},
                                    {{"until", "Menu/Popup"}, {"visible", true}, {"timeout", 0.5}},
                                    {{"press", "Menu/Nothing"}},
                                    {{"expect", "Menu/Panel/Button"}, {"interactable", false}},
                                    {{"at", 2.0}, {"quit", true}}}}});
    // Capturing has to start before the first frame, or the lines logged by the early steps would
    // be missed.
    LogCapture log;
    Play(runner, 10);
    const std::vector<std::string> expected = {
        "ScenarioRunner: step 0 (joystick): there is no joystick",
        "ScenarioRunner: step 1 (press): Menu/Popup is hidden",
        R"(ScenarioRunner: step 2 (expect): Menu/Panel/Label is visible, not interactable, text "Waiting"; wanted text "Done")",
        "ScenarioRunner: step 3 (until): after 0.5 s Menu/Popup is hidden, not interactable; wanted visible",
        "ScenarioRunner: step 4 (press): Menu/Nothing was not found",
        "ScenarioRunner: step 5 (expect): Menu/Panel/Button is visible, interactable; wanted not "
        "interactable",
    };
    // The failures come back in step order with the same texts that are logged as errors. They
    // turn the exit status to 1 although the quit itself worked.
    EXPECT_EQ(runner.Failures(), expected);
    EXPECT_EQ(runner.ExitStatus(), 1);
    EXPECT_EQ(quits, 1);
    for (const auto& line : expected)
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
}

TEST_F(ScenarioRun, StepsLeftWhenTheRunEndsFail) {
    // Nothing presses the button, so the wait for the popup stays open and the quit behind it is
    // not reached.
    ScenarioRunner runner = Load({{"steps",
                                   {{{"at", 0.2}, {"expect", "Menu/Panel/Label"}, {"text", "Waiting"}},
                                    {{"until", "Menu/Popup"}, {"visible", true}},
                                    {{"quit", true}}}}});
    Play(runner, 1);
    EXPECT_FALSE(runner.Finished());
    // Stop turns the open wait and the step behind it into failures; step 0 has passed and is not
    // listed.
    runner.Stop(world.time());
    EXPECT_EQ(runner.Failures(), (std::vector<std::string>{
                                     "ScenarioRunner: step 1 (until): not done when the run ended at 1 s",
                                     "ScenarioRunner: step 2 (quit): not done when the run ended at 1 s"}));
    EXPECT_EQ(runner.ExitStatus(), 1);
}
