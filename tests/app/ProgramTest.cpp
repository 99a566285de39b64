#include "platform/analytics/TempProfile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string output; // standard output and error
};

// Runs the real program, as a player's shell would.
Outcome Scrapdrive(const std::string& arguments) {
    const std::string command = std::string(SCRAPDRIVE_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class ProgramTest : public testing::Test {
protected:
    std::string Profile() const { return " --profile " + profile.folder().string(); }
    std::string Summary() const { return " --summary " + (profile.folder() / "summary.json").string(); }
    nlohmann::json SummaryJson() const { return ReadJson(profile.folder() / "summary.json"); }
    std::string Script(const std::string& json) const {
        profile.Write("script.json", json);
        return " --script " + (profile.folder() / "script.json").string();
    }
    TempProfile profile;
};

} // namespace

TEST_F(ProgramTest, SameSeedSameSummary) {
    std::string runs[2];
    for (std::string& run : runs) {
        ASSERT_EQ(Scrapdrive("--headless --autopilot --seconds 4 --seed 9" + Profile() + Summary()).status,
                  0);
        nlohmann::json s = SummaryJson();
        s.erase("wallSeconds");
        run = s.dump();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ProgramTest, BadCommandLinesAreRefused) {
    const std::pair<const char*, int> cases[] = {
        {"--seconds soon", 2},
        {"--frame-dt 0", 2},
        {"--bogus", 2},
        {"--screenshot x.png", 2},
        {"--headless --vehicle 99 --seconds 1", 2},
        {"--headless --level 17 --seconds 1", 2},
        {"--headless --scene Nowhere --seconds 1", 2},
        {"--headless --stage 2 --seconds 1", 2},
        {"--headless --stage 0 --seconds 1", 2},
        {"--headless --seed -1 --seconds 1", 2},
        {"--headless --seed 4294967296 --seconds 1", 2},
        {"--headless --frame-dt 1e-30 --seconds 1", 2},
        {"--headless --frame-dt 2 --seconds 1", 2},
        {"--headless --profile '' --seconds 1", 2},
        {"--headless --summary '' --seconds 1", 2},
    };
    for (auto [arguments, status] : cases)
        EXPECT_EQ(Scrapdrive(std::string(arguments) + Profile()).status, status) << arguments;
}

TEST_F(ProgramTest, WhatCouldNotBeDoneIsAFailure) {
    const Outcome full = Scrapdrive("--headless --seconds 0.5 --summary /dev/full" + Profile());
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.output.find("cannot write the summary to /dev/full (No space left on device)"),
              std::string::npos)
        << full.output;
    const Outcome nowhere = Scrapdrive("--headless --seconds 0.5 --summary /nonexistent/s.json" + Profile());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.output.find("cannot write the summary to /nonexistent/s.json"), std::string::npos);
    const Outcome late = Scrapdrive("--headless --seconds 0.5 --screenshot " +
                                    (profile.folder() / "x.png").string() + " --at 3" + Profile());
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.output.find("no screenshot: the run ended at 0.5"), std::string::npos) << late.output;
    EXPECT_EQ(Scrapdrive("--headless --seed 4294967295 --seconds 0.1" + Profile()).status, 0);
}

TEST_F(ProgramTest, PrefsWordsAfterTheCommandAreDataAndLookingCreatesNothing) {
    ASSERT_EQ(Scrapdrive("prefs set --help string -h" + Profile()).status, 0);
    EXPECT_EQ(Scrapdrive("prefs get --help" + Profile()).output, "-h\n");
    const auto unmade = profile.folder() / "unmade";
    const Outcome missing = Scrapdrive("prefs get TotalMoney --profile " + unmade.string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(Scrapdrive("prefs list --profile " + unmade.string()).output, "");
    EXPECT_FALSE(std::filesystem::exists(unmade));
}

// Several games started on one profile at once: each either plays and counts its attempt, or is
// refused with a clear message; no count is lost, and a fresh profile is created once.
TEST_F(ProgramTest, GamesStartedTogetherOnOneProfileLoseNoCount) {
    constexpr int instances = 8;
    std::vector<std::future<Outcome>> runs;
    for (int i = 0; i < instances; ++i)
        runs.push_back(std::async(std::launch::async, [this] {
            return Scrapdrive("--headless --level 0 --stage 1 --vehicle 1 --seconds 0.5" + Profile());
        }));
    int played = 0;
    for (auto& run : runs) {
        const Outcome outcome = run.get();
        if (outcome.status == 0) {
            ++played;
            continue;
        }
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.output.find("the profile is in use by another running game"), std::string::npos)
            << outcome.output;
    }
    EXPECT_GE(played, 1);
    EXPECT_EQ(Scrapdrive("prefs get LevelAttempt_0_1" + Profile()).output, std::to_string(played) + "\n");
}

TEST_F(ProgramTest, ThreeStartsCountThreeAttemptsAndReportThem) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Scrapdrive("--headless --level 0 --stage 1 --vehicle 1 --seconds 2" + Profile()).status, 0);
    Outcome attempts = Scrapdrive("prefs get LevelAttempt_0_1" + Profile());
    EXPECT_EQ(attempts.output, "3\n");
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(has(R"("event":"Level_0_Stage1:Attempt_3:StartLevel")"));
    EXPECT_TRUE(has(R"("event":"SceneVisit_InGame","value":3)"));
    EXPECT_TRUE(has(R"("event":"StartLevel","params":[["Level","0"],["Stage","1"],["Attempt","3"]])"));
}

TEST_F(ProgramTest, NoTrackingWithoutConsent) {
    ASSERT_EQ(Scrapdrive("--headless --seconds 1" + Profile()).status, 0);
    EXPECT_TRUE(profile.Lines("analytics.jsonl").empty());
}

TEST_F(ProgramTest, RemoteDifficultyScalesTheLevel) {
    profile.Write("remote_config.json", R"({"Difficulty_Feb24":"0.5"})");
    ASSERT_EQ(
        Scrapdrive("--headless --level 2 --stage 1 --vehicle 1 --seconds 1" + Profile() + Summary()).status,
        0);
    EXPECT_NEAR(SummaryJson()["levelDifficultyMultiplier"].get<float>(), 1.2f, 1e-6f);
    EXPECT_EQ(SummaryJson()["levelIndex"], 2);
}

TEST_F(ProgramTest, ScenarioPassesOrNamesTheFailedStep) {
    const std::string press = R"({"at": 0.5, "press": "Showroom/Panel/Button"})";
    Outcome pass = Scrapdrive("--headless --scene Showroom" + Profile() +
                              Script(R"({"steps": [)" + press +
                                     R"(, {"expect": "Showroom/Panel/Label", "text": "Button pressed"}]})"));
    EXPECT_EQ(pass.status, 0) << pass.output;
    Outcome fail = Scrapdrive(
        "--headless --scene Showroom" + Profile() +
        Script(R"({"steps": [)" + press + R"(, {"expect": "Showroom/Panel/Label", "text": "Wrong"}]})"));
    EXPECT_EQ(fail.status, 1);
    EXPECT_NE(fail.output.find("step 1 (expect)"), std::string::npos) << fail.output;
}

TEST_F(ProgramTest, DebugWinEndsTheRunAsWon) {
    Outcome run = Scrapdrive("--headless --debug --level 1 --vehicle 1" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 1, "press": "InGame/Debug/Money"},
                                                  {"expect": "InGame/HUD/MoneyDisplay", "text": "9999999"},
                                                  {"at": 2, "press": "InGame/Debug/Win"},
                                                  {"until": "InGame/WinScreen", "visible": true, "timeout": 2},
                                                  {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["result"], "won");
    EXPECT_EQ(Scrapdrive("prefs get MaxLevelUnlocked" + Profile()).output, "2\n");
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, "9999999\n");
}

TEST_F(ProgramTest, NoDebugPanelUnlessAsked) {
    Outcome run =
        Scrapdrive("--headless --level 0" + Profile() +
                   Script(R"({"steps": [{"at": 0.5, "expect": "InGame/Debug", "visible": false}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ProgramTest, AutopilotDrivesFarAndKeepsClearOfTheHorde) {
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 0 --seconds 30" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_GT(s["distance"].get<float>(), 300.0f);
    EXPECT_EQ(s["health"], s["maxHealth"]);
    EXPECT_GT(s["enemiesAlive"].get<int>(), 0) << "there was a horde to keep clear of";
}

TEST_F(ProgramTest, RetryReloadsTheLevelBehindTheLoadingScreen) {
    Outcome run = Scrapdrive("--headless --debug --level 0" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 1, "press": "InGame/Debug/Win"},
                                                  {"until": "InGame/WinScreen", "visible": true, "timeout": 2},
                                                  {"press": "InGame/WinScreen/Retry"},
                                                  {"until": "InGame/LoadingScreen/Panel", "visible": true, "timeout": 1},
                                                  {"until": "InGame/WinScreen", "visible": false, "timeout": 3},
                                                  {"at": 4, "quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["result"], "running");
    EXPECT_LT(SummaryJson()["timer"].get<float>(), 3.0f);
}

TEST_F(ProgramTest, AutopilotFightsThroughTheFirstChapters) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 0 --seconds 150" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_GT(s["kills"].get<int>(), 50);
    EXPECT_GE(s["bossesSpawned"].get<int>(), 1) << "level 0 places its first mini-boss at two minutes";
    EXPECT_EQ(s["weapons"], nlohmann::json::array({"Ricochet Minigun"}));
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    for (int chapter = 0; chapter <= 2; ++chapter) {
        const std::string event =
            "\"event\":\"Level_0_Stage1:Attempt_1:StartLevelChapter_" + std::to_string(chapter) + "\"";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(event) != l.npos;
        })) << event;
    }
}

TEST_F(ProgramTest, TheAutopilotStartsTheUnlockedLevelFromTheGarage) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    ASSERT_EQ(Scrapdrive("--headless --autopilot --seconds 5" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["levelIndex"], 0);
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    auto sent = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(sent(R"("event":"SceneVisit_Garage","value":1)"));
    EXPECT_TRUE(sent(R"("event":"Level_0_Stage1:Attempt_1:LevelSelected:VehicleId_1")"));
    EXPECT_TRUE(sent(R"("event":"Level_0_Stage1:Attempt_1:StartLevel")"));
}

TEST_F(ProgramTest, ASkillLevelIsBoughtWithEnoughMoneyOnly) {
    ASSERT_EQ(Scrapdrive("prefs set TotalMoney int 150" + Profile()).status, 0);
    const std::string node = "Garage/SkillScreen/Nodes/ArmorPlating";
    Outcome run = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
        {"at": 0.2, "press": "Garage/BottomMenu/Skill"},
        {"at": 0.3, "press": ")" + node + R"("},
        {"expect": ")" + node + R"(/BuyPopup/Description", "text": "+10HP Max Health"},
        {"expect": ")" + node + R"(/BuyPopup/BuyButton", "interactable": true},
        {"press": ")" + node + R"(/BuyPopup/BuyButton"},
        {"expect": ")" + node + R"(/Level", "text": "1/5"},
        {"expect": "Garage/Money/MoneyDisplay", "text": "50"},
        {"expect": ")" + node + R"(/BuyPopup/BuyButton/Text", "text": "250"},
        {"expect": ")" + node + R"(/BuyPopup/BuyButton", "interactable": false},
        {"at": 0.5, "quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, "50\n");
    EXPECT_EQ(Scrapdrive("prefs get Skill_ArmorPlating_CurrentLevel" + Profile()).output, "1\n");
}

TEST_F(ProgramTest, AutopilotRoamsNewGroundWithRepairCirclesOnceTheRepairStepIsDone) {
    ASSERT_EQ(Scrapdrive("prefs set Tutorial_Heal int 1" + Profile()).status, 0);
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 1 --seed 3 --seconds 180" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_GT(s["tiles"].get<int>(), 40);
    EXPECT_GE(s["objectivesSpawned"].get<int>(), 1);
}
