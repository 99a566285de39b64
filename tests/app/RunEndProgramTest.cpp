/*
 * Plays runs of the game program to their end and checks what they leave behind. The program calls
 * of a test share one profile folder: the constructor stores a preference there, the test may add
 * an ads file and a script, and the run plays with them. Afterwards the test reads back the exit
 * status, a summary or dump, and the analytics lines. The event helpers reread the analytics file
 * on each call, so they belong after the run has returned.
 */
#include "app/ProgramRun.h"
#include "platform/analytics/TempProfile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// The end of a run through the real program: wrecked cars, revives and end screens.
namespace {

// A car left standing on the level until it is wrecked, and what the run's analytics said.
class WreckTest : public testing::Test {
protected:
    // The members are built before this body runs, so profile is ready here although it is
    // declared last.
    WreckTest() { Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()); }
    std::string Profile() const { return " --profile " + profile.folder().string(); }
    std::string Summary() const { return " --summary " + (profile.folder() / "summary.json").string(); }
    nlohmann::json SummaryJson() const {
        std::ifstream in(profile.folder() / "summary.json");
        // With exceptions off, a missing or broken file gives a discarded value; looking up a key
        // in it then throws and fails the test.
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string Script(const std::string& json) const {
        profile.Write("script.json", json);
        return " --script " + (profile.folder() / "script.json").string();
    }
    // Design events of the run without their level prefix, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& line : profile.Lines("analytics.jsonl")) {
            // A line that is not JSON throws here. The value is const, so a key looked up in it
            // must exist: sdk on each line, kind on the game's lines, event on its design lines.
            const nlohmann::json j = nlohmann::json::parse(line);
            if (j["sdk"] != "game" || j["kind"] != "design") continue;
            const std::string event = j["event"];
            const std::size_t attempt = event.find(":Attempt_");
            // In "A:Attempt_2:PlayerDied" the match is at 1 and the next colon at 11, which leaves
            // "PlayerDied". An event that ends after the attempt stays whole, since npos + 1 wraps
            // to 0.
            out.push_back(attempt == event.npos ? event : event.substr(event.find(':', attempt + 1) + 1));
        }
        return out;
    }
    long IndexOf(const std::string& start) const {
        // An event that was not sent gets the number of events, one past the last index. A
        // less-than check between two indexes therefore shows that the left event was sent.
        const auto all = Events();
        return std::find_if(all.begin(), all.end(),
                            [&](const std::string& e) { return e.rfind(start, 0) == 0; }) -
               all.begin();
    }
    bool Sent(const std::string& start) const { return IndexOf(start) < static_cast<long>(Events().size()); }
    bool AppEventHas(const std::string& part) const {
        // Searches the raw lines, so the wanted part must match the file's key order and spacing
        // exactly.
        const auto lines = profile.Lines("analytics.jsonl");
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    // The car stands still and is wrecked on the spot a little later, whatever choices come first.
    static constexpr const char* parked =
        R"({"at": 0, "joystick": [0, 0]}, {"at": 3, "press": "InGame/Debug/Wreck"})";

    TempProfile profile;
};

} // namespace

// The autopilot makes the choices, the script holds the stick at zero: the car stands until wrecked.
TEST_F(WreckTest, ParkedOnTheFirstLevelTheRunIsLost) {
    // No debug press wrecks the car here, hence the long limit of 600 seconds. The missing
    // countdown event below confirms that no revive was offered before the lose screen either.
    Outcome run = Scrapdrive("--headless --autopilot --level 0" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 0, "joystick": [0, 0]},
                                 {"until": "InGame/LoseScreen", "visible": true, "timeout": 600},
                                 {"expect": "InGame/Revive/Panel", "visible": false}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["result"], "lost");
    EXPECT_EQ(SummaryJson()["revives"], 0);
    EXPECT_LT(IndexOf("PlayerDied"), IndexOf("LevelLose:Time_"));
    EXPECT_FALSE(Sent("PlayerReviveCountdownStarted"));
}

TEST_F(WreckTest, ParkedOnTheSecondLevelTheAutopilotRevivesByVideo) {
    profile.Write("ads.json", R"({"fill": "always"})");
    // The path is pasted into the script's JSON as it stands, so it must not hold quotes or
    // backslashes.
    const std::string dump = (profile.folder() / "revived.json").string();
    // The autopilot plays on after the revive, so the state is dumped as soon as the panel closes;
    // a summary from the end of the run could already show new enemies or damage.
    Outcome run = Scrapdrive(
        "--headless --autopilot --level 1" + Profile() + Script(R"({"steps": [{"at": 0, "joystick": [0, 0]},
                                 {"until": "InGame/Revive/Panel", "visible": true, "timeout": 600},
                                 {"until": "InGame/Revive/Panel", "visible": false, "timeout": 5},
                                 {"dump": ")" + dump + R"("}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(profile.folder() / "revived.json");
    const nlohmann::json revived = nlohmann::json::parse(in, nullptr, false)["summary"];
    EXPECT_EQ(revived["health"], revived["maxHealth"]);
    EXPECT_EQ(revived["enemiesAlive"], 0);
    EXPECT_EQ(revived["revives"], 1);
    EXPECT_LT(IndexOf("PlayerReviveCountdownStarted"), IndexOf("PlayerRevived:Time_"));
    EXPECT_TRUE(
        AppEventHas(R"("event":"RewardedVideoAdRewarded","params":[["PlacementName","InGame_Revive"])"));
}

TEST_F(WreckTest, ParkedWithoutAVideoTheCountdownRunsOutAndTheRunIsLost) {
    profile.Write("ads.json", R"({"fill": "never"})");
    Outcome run = Scrapdrive("--headless --autopilot --level 1" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 0, "joystick": [0, 0]},
                                 {"until": "InGame/LoseScreen", "visible": true, "timeout": 600}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["result"], "lost");
    EXPECT_EQ(SummaryJson()["revives"], 0);
    // The loss must be the very next event after the countdown ended, not merely a later one.
    EXPECT_EQ(IndexOf("PlayerReviveCountdownEnded") + 1, IndexOf("LevelLose:Time_"));
}

TEST_F(WreckTest, WatchedVideoBringsTheCarBackWithTheHordeDead) {
    profile.Write("ads.json", R"({"fill": "always"})");
    // Without the autopilot the script makes the choices itself. Waiting for the timer to show 8
    // makes sure that the countdown is running when the video is chosen.
    Outcome run = Scrapdrive("--headless --debug --level 1" + Profile() + Summary() +
                             Script(std::string(R"({"steps": [)") + parked + R"(,
                                 {"until": "InGame/Revive/Panel/ReviveAd", "visible": true, "timeout": 5},
                                 {"until": "InGame/Revive/Panel/TimerDisplay", "text": "8", "timeout": 3},
                                 {"press": "InGame/Revive/Panel/ReviveAd"},
                                 {"until": "InGame/Revive/Panel", "visible": false, "timeout": 1},
                                 {"expect": "InGame/HUD/HealthBar/HealthDisplay", "text": "120/120"}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    const nlohmann::json s = SummaryJson();
    // The script ends with the car alive again, so the run is neither won nor lost.
    EXPECT_EQ(s["result"], "running");
    EXPECT_EQ(s["revives"], 1);
    EXPECT_EQ(s["health"], s["maxHealth"]);
    EXPECT_EQ(s["enemiesAlive"], 0);
    EXPECT_LT(IndexOf("PlayerReviveCountdownStarted"), IndexOf("PlayerRevived:Time_"));
    EXPECT_TRUE(AppEventHas(
        R"("event":"RewardedVideoAdRewarded","params":[["PlacementName","InGame_Revive"],["RewardName","Reward"],["RewardAmount","1"]])"));
}

TEST_F(WreckTest, AutopilotDoublesTheMoneyThenContinuesToTheGarage) {
    Scrapdrive("prefs set ftueMultiplyMoney int 1" + Profile());
    // The money is pressed a second before the win, so that it is part of the level's reward on
    // the end screen.
    Outcome run = Scrapdrive("--headless --autopilot --debug --level 1" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 1, "press": "InGame/Debug/Money"},
                                                  {"at": 2, "press": "InGame/Debug/Win"},
                                                  {"until": "Garage/GarageScreen/PlayButton", "visible": true, "timeout": 15}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["scene"], "Garage");
    // Twice 9999999 is 19999998. A fresh program call reads the value, so the doubled sum must
    // also have been saved in the profile.
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, "19999998\n");
    EXPECT_LT(IndexOf("LevelEndMultiplyLevelReward:Money_9999999"), static_cast<long>(Events().size()));
    EXPECT_FALSE(Sent("LevelEndContinue")) << "the doubling goes to the garage by itself";

    // Kills leave orbs, orbs level the car up, the autopilot takes an upgrade each time and the
    // first mini-boss's chest gives it a second gun.
}
