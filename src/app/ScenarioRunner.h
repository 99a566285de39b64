#pragma once

#include "engine/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a scenario reaches outside the UI.
struct ScenarioCallbacks {
    // Holds the on-screen joystick at a direction ((0, 0) lets go); false when there is none.
    std::function<bool(engine::Vector2)> setJoystick;
    // The run's summary, written into dumps.
    std::function<nlohmann::json()> summaryJson;
    // Ends the run after this frame.
    std::function<void()> requestQuit;
};

// Plays a --script scenario against game time:
//   {"steps": [{"at": 0.5, "joystick": [0, 1]}, {"at": 1, "pointer": [640, 360]}, {"pointer": false},
//              {"at": 4, "press": "InGame/HUD/PauseButton"},
//              {"until": "InGame/PauseMenu", "visible": true, "timeout": 10},
//              {"expect": "InGame/HUD/MoneyDisplay", "text": "00000"}, {"dump": "ui.json"}, {"quit": true}]}
// A pointer step holds the mouse down at window pixels from the top left (moving it when already
// held); false lets it go. Steps run one after the other; a step with "at" waits for that game time, an
// "until" waits for its widget state (at most "timeout" seconds, 10 by default). A widget that does not exist
// counts as not visible. Each failed step logs one line naming the step (index from 0, and kind)
// and what was found, and the run goes on with the next step; any failure makes the exit status 1.
class ScenarioRunner {
public:
    // Nothing, with `error` naming the file, the step and the fault, when the script is unusable.
    static std::optional<ScenarioRunner> Load(const std::filesystem::path& file, ScenarioCallbacks callbacks,
                                              std::string& error);
    static std::optional<ScenarioRunner> FromJson(const nlohmann::json& script, const std::string& source,
                                                  ScenarioCallbacks callbacks, std::string& error);

    // Once a frame, after World::Tick, with the game time.
    void Update(float gameTime);
    // The run is over (time limit, window closed): steps not done yet fail.
    void Stop(float gameTime);

    // Every step ran, or a quit step did.
    bool Finished() const { return quit_ || next_ == steps_.size(); }
    int ExitStatus() const { return failures_.empty() ? 0 : 1; }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    enum class Kind { Joystick, Pointer, Press, Until, Expect, Dump, Quit };
    // The widget state an until waits for or an expect checks; unset parts are not looked at.
    struct Condition {
        std::optional<bool> visible;
        std::optional<bool> interactable;
        std::optional<std::string> text;
    };
    struct Step {
        Kind kind;
        std::optional<float> at;
        std::string target;        // widget path or dump file
        engine::Vector2 direction; // or the pointer's place
        bool holdsPointer = false;
        Condition condition;
        float timeout = 10.0f;
    };

    ScenarioRunner(std::vector<Step> steps, ScenarioCallbacks callbacks)
        : steps_(std::move(steps)), callbacks_(std::move(callbacks)) {}

    static std::optional<Step> ParseStep(const nlohmann::json& step, std::string& error);
    // Empty when sound, otherwise the fault.
    static std::string ParseCondition(const nlohmann::json& step, const std::string& kind,
                                      Condition& condition);
    static const char* KindName(Kind kind);
    // False while the step waits.
    bool Run(const Step& step, float gameTime);
    // Empty when the widget matches, otherwise what was found.
    static std::string Mismatch(const Step& step);
    void MovePointer(const Step& step);
    void Fail(const Step& step, const std::string& what);
    std::string Dump(const Step& step, float gameTime) const;

    std::vector<Step> steps_;
    ScenarioCallbacks callbacks_;
    std::size_t next_ = 0;
    std::optional<float> waitingSince_;
    bool quit_ = false;
    bool pointerHeld_ = false;
    std::vector<std::string> failures_;
};

} // namespace app
