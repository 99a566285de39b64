/*
 * Launches the real program against a temporary profile and judges it by what it leaves behind:
 * analytics lines, saved preferences, state dumps and recorded sound. A JSON script presses
 * buttons and checks the screen at given game times, and a failed check is expected to show in the
 * exit status. Preferences and analytics stay in the profile between launches of one test, which
 * is how a test prepares a returning player or looks at a second launch.
 */
#include "app/ProgramRun.h"
#include "app/WavFile.h"
#include "platform/analytics/TempProfile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// A new player's first launch through the real program: consent, then the tutorial's lessons.
namespace {

class FirstLaunchTest : public testing::Test {
protected:
    // The argument pieces begin with a space so that they can be appended to one another.
    std::string Profile() const { return " --profile " + profile.folder().string(); }
    std::string Script(const std::string& json) const {
        // Every script of a test goes to the same file name, so write the next one only after the
        // launch using the last has ended.
        profile.Write("script.json", json);
        return " --script " + (profile.folder() / "script.json").string();
    }
    std::string Dump(const char* name) const { return (profile.folder() / name).string(); }
    nlohmann::json Read(const std::string& path) const {
        std::ifstream in(path);
        // With exceptions off, a missing or broken file gives a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : profile.Lines("analytics.jsonl"))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The game time of the first game-analytics design event ending in `suffix`, or -1.
    double TimeOf(const std::string& suffix) const {
        // Comparing only the end lets callers leave out whatever precedes it in the event name. As
        // times start at 0, a result of at least 0 means the event was sent, and a negative one
        // that it was not.
        for (const nlohmann::json& j : Lines()) {
            if (j["sdk"] != "game" || j["kind"] != "design") continue;
            const std::string event = j["event"];
            if (event.size() >= suffix.size() &&
                event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0)
                return j["t"].get<double>();
        }
        return -1.0;
    }
    std::string Get(const std::string& key) const {
        // The output keeps its line end, so callers compare with "1\n" and not "1".
        return Scrapdrive("prefs get " + key + Profile()).output;
    }

    TempProfile profile;
};

} // namespace

// The script accepts at 1.0, pauses and resumes, dumps the state at 6.0 and first moves the stick
// at 6.1. The dump therefore shows the level still waiting, and whatever the stick sets off must
// come after 6.0.
TEST_F(FirstLaunchTest, ConsentComesFirstThenLevelZeroWaitsForTheStick) {
    const std::string held = Dump("held.json");
    const std::string wav = Dump("first.wav");
    // The raw string is closed and reopened around the dump's path to splice it into the JSON.
    Outcome run = Scrapdrive("--headless --audio-out " + wav + Profile() + Script(R"({"steps": [
        {"at": 0.5, "expect": "AppStart/Popup", "visible": true},
        {"expect": "AppStart/Popup/Panel/PrivacyPolicyButton", "visible": true},
        {"at": 1.0, "press": "AppStart/Popup/Panel/AcceptButton"},
        {"until": "InGame/HUD", "visible": true, "timeout": 5},
        {"expect": "Tutorial/Popup/SpeechBubble/Text", "text": "Use the joystick to drive!"},
        {"at": 3.0, "press": "InGame/HUD/PauseButton"},
        {"at": 3.5, "press": "InGame/PauseMenu/ResumeButton"},
        {"at": 6.0, "dump": ")" + held + R"("},
        {"at": 6.1, "joystick": [0.0, 1.0]},
        {"at": 12.0, "quit": true}]})"));
    ASSERT_EQ(run.status, 0) << run.output;
    // Nothing was counted before the player accepted.
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // The press comes at 1.0; the small slack absorbs rounding in the logged time.
    for (const nlohmann::json& j : lines)
        EXPECT_GE(j["t"].get<double>(), 1.0 - 1e-3) << j.dump();
    EXPECT_GE(TimeOf("PrivacyAccepted"), 0.0);
    // The app service's check was still running then: its copy waited for it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        // The game's and the app's analytics write to the same log, told apart by "sdk", so this
        // looks for the second copy of the event.
        return j["sdk"] == "app" && j["event"] == "PrivacyAccepted";
    }));
    EXPECT_EQ(Get("AcceptedPrivacyPolicy"), "true\n");
    EXPECT_EQ(Get("FirstTime"), "0\n");
    const nlohmann::json summary = Read(held)["summary"];
    EXPECT_EQ(summary["scene"], "InGame");
    EXPECT_EQ(summary["levelIndex"], 0);
    EXPECT_EQ(summary["enemiesAlive"], 0) << "no zombie before the stick is touched, a pause or not";
    EXPECT_EQ(summary["timer"].get<double>(), 0.0) << "the level clock waits too";
    // The lesson may end only after the stick moved at 6.1; an event that was never sent gives -1
    // and fails too.
    EXPECT_GT(TimeOf("TutorialStepCompletet:TutorialJoystick"), 6.0);
    EXPECT_EQ(Get("TutorialJoystick"), "1\n");
    // The window closes at 0.95, just before the accept press at 1.0, so only the time under the
    // popup is measured.
    EXPECT_LT(ReadWav(wav).Decibels(0.1, 0.95), -60.0) << "no garage music on the first launch";
}

// The player accepts, then the autopilot plays (it would accept by itself a moment later).
TEST_F(FirstLaunchTest, AfterTheConsentTheLessonsRunUpToTheChest) {
    // Large frames of 0.05 s keep 200 s of play to about 4000 frames. They also set how exact the
    // times below can be: the half-second gap between lessons gets a tolerance of 0.06, a little
    // over one frame.
    Outcome run =
        Scrapdrive("--headless --autopilot --seconds 200 --frame-dt 0.05" + Profile() + Script(R"({"steps": [
        {"at": 0.25, "expect": "AppStart/Popup", "visible": true},
        {"at": 0.5, "press": "AppStart/Popup/Panel/AcceptButton"},
        {"until": "Tutorial/Popup/SpeechBubble/Text", "text": "Use the joystick to drive!", "timeout": 5}]})"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The scripted press at 0.5 plus one frame, which tells it from the autopilot's own later
    // consent.
    EXPECT_LT(TimeOf("PrivacyAccepted"), 0.55);
    for (const char* step :
         {"TutorialJoystick", "TutorialKillZombies", "TutorialCollectXP", "TutorialFirstLevelUpLottery",
          "TutorialSecondLevelUpLottery", "TutorialKillBoss", "TutorialCollectChest"}) {
        // A lesson counts as done only with all three traces: the saved mark, the start event and
        // the completion event.
        EXPECT_EQ(Get(step), "1\n") << step;
        EXPECT_GE(TimeOf(std::string("TutorialStepStarted:") + step), 0.0) << step;
        EXPECT_GE(TimeOf(std::string("TutorialStepCompletet:") + step), 0.0) << step;
    }
    // Half a second after the second kill the experience lesson starts.
    EXPECT_NEAR(TimeOf("TutorialStepStarted:TutorialCollectXP") -
                    TimeOf("TutorialStepCompletet:TutorialKillZombies"),
                0.5, 0.06);
    // Both app-analytics forms carry the step.
    const std::vector<nlohmann::json> lines = Lines();
    // The parameters are a list of name and value pairs, hence the nested brackets.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const nlohmann::json& j) {
        return j["sdk"] == "app" && j["event"] == "TutorialStepCompletet" &&
               j["params"] == nlohmann::json::parse(R"([["Step","TutorialKillBoss"]])");
    }));
    // A second launch stays in the garage, with its music and without the popup.
    const std::string garage = Dump("garage.json");
    const std::string wav = Dump("second.wav");
    // The same profile is used again, so the saved consent and lessons carry over. No autopilot
    // runs this time, and the garage has to appear by itself.
    run = Scrapdrive("--headless --audio-out " + wav + Profile() + Script(R"({"steps": [
        {"at": 1.0, "expect": "AppStart/Popup", "visible": false},
        {"expect": "Garage/BottomMenu", "visible": true},
        {"at": 2.0, "dump": ")" + garage + R"("},
        {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read(garage)["summary"]["scene"], "Garage");
    // Measured from 1.0 on, which leaves the music a second to start.
    EXPECT_GT(ReadWav(wav).Decibels(1.0, 2.0), -40.0) << "the garage music";
}

// Nobody at the keys: the autopilot accepts by itself and plays the first lessons.
TEST_F(FirstLaunchTest, AnUnattendedFirstLaunchRunsThroughTheFirstLessons) {
    // No script here, so nothing but the autopilot can press the accept button. The 40 s are
    // enough for the first four lessons only, and later ones are not checked.
    Outcome run = Scrapdrive("--headless --autopilot --seconds 40 --frame-dt 0.05" + Profile());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Get("AcceptedPrivacyPolicy"), "true\n");
    for (const char* step :
         {"TutorialJoystick", "TutorialKillZombies", "TutorialCollectXP", "TutorialFirstLevelUpLottery"}) {
        EXPECT_EQ(Get(step), "1\n") << step;
        EXPECT_GE(TimeOf(std::string("TutorialStepCompletet:") + step), 0.0) << step;
    }
}

// The steps follow the lesson in order: the blocker appears, the text and the hint on the first
// card show, and the blocker goes once the autopilot has chosen. Each wait has its own time-out,
// so the step that fails tells where the lesson got stuck.
TEST_F(FirstLaunchTest, TheFirstLevelUpLiftsTheFirstCardAboveTheBlocker) {
    // Consent is stored beforehand, so the privacy popup does not stand in the way of the level.
    Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile());
    Outcome run = Scrapdrive("--headless --autopilot --level 0" + Profile() + Script(R"({"steps": [
        {"until": "Tutorial/InputBlocker", "visible": true, "timeout": 60},
        {"expect": "Tutorial/Popup/SpeechBubble/Text", "text": "Level up! Let's choose this upgrade!"},
        {"until": "InGame/LevelUpLottery/Screen/Cards/Card0/Hint", "visible": true, "timeout": 2},
        {"until": "Tutorial/InputBlocker", "visible": false, "timeout": 5},
        {"quit": true}]})"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Get("TutorialFirstLevelUpLottery"), "1\n");
}

TEST_F(FirstLaunchTest, WithEveryLessonDoneNothingIsExplainedAndTheClockRuns) {
    Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile());
    // The repair lesson's mark has to be among these too, as its events would also contain
    // "TutorialStep" and fail the search below.
    for (const char* step :
         {"TutorialJoystick", "TutorialKillZombies", "TutorialCollectXP", "TutorialFirstLevelUpLottery",
          "TutorialSecondLevelUpLottery", "TutorialKillBoss", "TutorialCollectChest", "Tutorial_Heal"})
        Scrapdrive(std::string("prefs set ") + step + " int 1" + Profile());
    const std::string summary = (profile.folder() / "summary.json").string();
    ASSERT_EQ(Scrapdrive("--headless --level 0 --seconds 5" + Profile() + " --summary " + summary).status, 0);
    // Of the 5 s run, up to one may pass before the level clock starts. A clock still waiting for
    // the stick would stay at 0.
    EXPECT_GT(Read(summary)["timer"].get<double>(), 4.0);
    // Negative means the event is absent; the loop below widens that to every lesson and both
    // analytics kinds.
    EXPECT_LT(TimeOf("TutorialStepStarted:TutorialJoystick"), 0.0);
    for (const nlohmann::json& j : Lines())
        EXPECT_EQ(j.dump().find("TutorialStep"), std::string::npos) << j.dump();
}

// Level 0 left by a win, then level 1 in the same launch: the popup leaves with the run, and a
// dent of 15 starts the repair lesson.
TEST_F(FirstLaunchTest, TheRepairLessonComesOnTheSecondLevelAfterTheFirstInOneLaunch) {
    Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile());
    // A first launch leaves this at 0, as the consent test shows; setting it makes the program
    // open in the garage, where the script presses Play.
    Scrapdrive("prefs set FirstTime int 0" + Profile());
    const std::string lesson = Dump("lesson.json");
    // The script uses the debug buttons for winning and denting, so the run needs --debug. The
    // popup is checked twice after the win, on the win screen and again in the garage, because a
    // lesson left open in level 0 could otherwise follow the player out.
    Outcome run = Scrapdrive("--headless --debug" + Profile() + Script(R"({"steps": [
        {"at": 1.0, "press": "Garage/GarageScreen/PlayButton"},
        {"at": 1.5, "press": "Garage/LevelSelection/Panel/Box/Levels/Level0"},
        {"until": "Tutorial/Popup/SpeechBubble/Text", "text": "Use the joystick to drive!", "timeout": 5},
        {"at": 5.0, "press": "InGame/Debug/Win"},
        {"until": "InGame/WinScreen/Continue", "visible": true, "timeout": 3},
        {"expect": "Tutorial/Popup", "visible": false},
        {"press": "InGame/WinScreen/Continue"},
        {"until": "Garage/GarageScreen/PlayButton", "visible": true, "timeout": 5},
        {"expect": "Tutorial/Popup", "visible": false},
        {"at": 12.0, "press": "Garage/GarageScreen/PlayButton"},
        {"at": 13.0, "press": "Garage/LevelSelection/Panel/Box/Levels/Level1"},
        {"at": 16.0, "press": "InGame/Debug/Dent"},
        {"expect": "Tutorial/Popup/SpeechBubble/Text", "text": "Drive into the green circle to repair your car!"},
        {"dump": ")" + lesson + R"("},
        {"quit": true}]})"));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json summary = Read(lesson)["summary"];
    EXPECT_EQ(summary["levelIndex"], 1);
    // Exact equality also shows that nothing but the dent has hurt the car by then.
    EXPECT_EQ(summary["health"].get<double>(), summary["maxHealth"].get<double>() - 15.0);
    EXPECT_EQ(summary["objectivesSpawned"], 1) << "the lesson's circle";
    // The dump and the quit follow the dent at once, so the lesson has begun but cannot have been
    // completed.
    EXPECT_NE(Get("Tutorial_Heal"), "1\n") << "done only once the car stood in it";
}
