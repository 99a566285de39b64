/*
 * Runs the real binary through a shell and judges it from outside: by exit status, console output
 * and the files it leaves in its profile. The ProgramTest fixture owns a temporary profile folder
 * and builds the options that point at it, so consecutive runs in one test share saved prefs,
 * analytics lines and the summary, as restarts by one player would. Most tests first set prefs,
 * then play a headless run steered by a JSON script or the autopilot, and then read the results
 * back. A script that fails a step makes the run exit with status 1, so checking for status 0 also
 * checks the steps the script reached.
 */
#include "app/ProgramRun.h"
#include "app/WavFile.h"
#include "platform/analytics/TempProfile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <sys/wait.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Parsing with exceptions off turns a missing or malformed file into a discarded value instead of
// throwing here.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Each helper that returns an option starts it with a blank, so that they can be chained in any
// order after the first word of a command line.
class ProgramTest : public testing::Test {
protected:
    std::string Profile() const { return " --profile " + profile.folder().string(); }
    std::string Summary() const { return " --summary " + (profile.folder() / "summary.json").string(); }
    nlohmann::json SummaryJson() const { return ReadJson(profile.folder() / "summary.json"); }
    // Consent given and past the first launch: the garage opens with nothing over it.
    void ReturningPlayer() const {
        // ASSERT needs a function returning void, and a failure leaves only this helper, not the
        // test that called it.
        for (const char* set : {"AcceptedPrivacyPolicy string true", "FirstTime int 0"})
            ASSERT_EQ(Scrapdrive(std::string("prefs set ") + set + Profile()).status, 0) << set;
    }
    // Writes the script at once and returns the option naming it. The file name is fixed, so a
    // test with two runs must finish the first before it builds the second script.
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
        // Each a first launch: a launch after it would skip the consent and the lessons.
        TempProfile own;
        const std::filesystem::path summary = own.folder() / "summary.json";
        ASSERT_EQ(Scrapdrive("--headless --autopilot --seconds 4 --seed 9 --profile " +
                             own.folder().string() + " --summary " + summary.string())
                      .status,
                  0);
        std::ifstream in(summary);
        nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
        // Real elapsed time differs between runs even when the simulation is identical, so it must
        // go before the comparison.
        s.erase("wallSeconds");
        run = s.dump();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ProgramTest, BadCommandLinesAreRefused) {
    // Status 2 marks a refused command line, as opposed to 1 for a run that failed. 4294967296 is
    // 2 to the power of 32, one past the largest 32-bit seed. The '' pairs are for the shell,
    // which passes them on as empty arguments. An empty profile is refused even though a valid one
    // is appended after it.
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
    // On Linux /dev/full opens normally and fails on writing, so this reaches the error that a
    // full disk would give; the next case fails because the folder does not exist.
    const Outcome full = Scrapdrive("--headless --seconds 0.5 --summary /dev/full" + Profile());
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.output.find("cannot write the summary to /dev/full (No space left on device)"),
              std::string::npos)
        << full.output;
    const Outcome nowhere = Scrapdrive("--headless --seconds 0.5 --summary /nonexistent/s.json" + Profile());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.output.find("cannot write the summary to /nonexistent/s.json"), std::string::npos);
    // The screenshot is due at 3 seconds but the run ends at 0.5, so it can never be taken, and
    // that must not pass silently.
    const Outcome late = Scrapdrive("--headless --seconds 0.5 --screenshot " +
                                    (profile.folder() / "x.png").string() + " --at 3" + Profile());
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.output.find("no screenshot: the run ended at 0.5"), std::string::npos) << late.output;
    // The largest seed accepted, next to the 4294967296 that the command line test sees refused.
    EXPECT_EQ(Scrapdrive("--headless --seed 4294967295 --seconds 0.1" + Profile()).status, 0);
}

TEST_F(ProgramTest, PrefsWordsAfterTheCommandAreDataAndLookingCreatesNothing) {
    // Here --help is the key and -h the value; neither may bring up help, while the --profile
    // after them is still read as an option.
    ASSERT_EQ(Scrapdrive("prefs set --help string -h" + Profile()).status, 0);
    EXPECT_EQ(Scrapdrive("prefs get --help" + Profile()).output, "-h\n");
    // Neither get nor list may create this folder, though the first fails with 1 for the missing
    // key and the second succeeds with nothing to print.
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
    // All runs are started before any result is awaited, each in its own thread and process;
    // calling get() inside this loop would play them one after another and test nothing.
    for (int i = 0; i < instances; ++i)
        runs.push_back(std::async(std::launch::async, [this] {
            return Scrapdrive("--headless --level 0 --stage 1 --vehicle 1 --seconds 0.5" + Profile());
        }));
    // Exit status 0 is the only sign that a run played. With 3 played and 5 refused, the saved
    // attempt count must be 3.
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
    // Refusing everyone would also lose no count, so at least one game has to get the profile.
    EXPECT_GE(played, 1);
    EXPECT_EQ(Scrapdrive("prefs get LevelAttempt_0_1" + Profile()).output, std::to_string(played) + "\n");
}

TEST_F(ProgramTest, ThreeStartsCountThreeAttemptsAndReportThem) {
    // Consent has to be stored first, because without it the analytics file checked below stays
    // empty.
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Scrapdrive("--headless --level 0 --stage 1 --vehicle 1 --seconds 2" + Profile()).status, 0);
    // The key ends in the level and the stage: level 0, stage 1.
    Outcome attempts = Scrapdrive("prefs get LevelAttempt_0_1" + Profile());
    EXPECT_EQ(attempts.output, "3\n");
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    // Looks for a fragment within single lines, so the rest of an event's fields may change
    // freely.
    auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    // The third run must carry the count of the two before it into its event name, its scene visit
    // value and its parameters.
    EXPECT_TRUE(has(R"("event":"Level_0_Stage1:Attempt_3:StartLevel")"));
    EXPECT_TRUE(has(R"("event":"SceneVisit_InGame","value":3)"));
    EXPECT_TRUE(has(R"("event":"StartLevel","params":[["Level","0"],["Stage","1"],["Attempt","3"]])"));
}

TEST_F(ProgramTest, NoTrackingWithoutConsent) {
    // Consent is never stored here, so even a run of a full second must leave no analytics lines.
    ASSERT_EQ(Scrapdrive("--headless --seconds 1" + Profile()).status, 0);
    EXPECT_TRUE(profile.Lines("analytics.jsonl").empty());
}

TEST_F(ProgramTest, RemoteDifficultyScalesTheLevel) {
    profile.Write("remote_config.json", R"({"Difficulty_Feb24":"0.5"})");
    ASSERT_EQ(
        Scrapdrive("--headless --level 2 --stage 1 --vehicle 1 --seconds 1" + Profile() + Summary()).status,
        0);
    // The remote value is the string "0.5", yet the summary shows 1.2 for level 2: the setting
    // feeds into the level's multiplier and does not replace it.
    EXPECT_NEAR(SummaryJson()["levelDifficultyMultiplier"].get<float>(), 1.2f, 1e-6f);
    EXPECT_EQ(SummaryJson()["levelIndex"], 2);
}

TEST_F(ProgramTest, ScenarioPassesOrNamesTheFailedStep) {
    // Both scenarios share this press, so they differ only in the text they expect.
    const std::string press = R"({"at": 0.5, "press": "Showroom/Panel/Button"})";
    Outcome pass = Scrapdrive("--headless --scene Showroom" + Profile() +
                              Script(R"({"steps": [)" + press +
                                     R"(, {"expect": "Showroom/Panel/Label", "text": "Button pressed"}]})"));
    EXPECT_EQ(pass.status, 0) << pass.output;
    Outcome fail = Scrapdrive(
        "--headless --scene Showroom" + Profile() +
        Script(R"({"steps": [)" + press + R"(, {"expect": "Showroom/Panel/Label", "text": "Wrong"}]})"));
    EXPECT_EQ(fail.status, 1);
    // Steps are numbered from 0: the press is step 0, so the failing expectation is step 1.
    EXPECT_NE(fail.output.find("step 1 (expect)"), std::string::npos) << fail.output;
}

// Held over bare ground the pointer pops nothing; over Cube 1 (straight up from the hub) it does.
// The sweeper starts on Cube 1 and turns its box onto Cube 2.
TEST_F(ProgramTest, EffectsBenchPopsNumbersUnderThePointerAndPaintsWhatTheBoxCovers) {
    // The 0.4 seconds between the first pointer step and its expectation give a number time to
    // appear if one were wrongly popped. After the move onto the cube, "until" allows 0.3 seconds
    // for the number, then 3 seconds for the box to turn.
    Outcome run = Scrapdrive(
        "--headless --scene EffectsBench --seconds 4" + Profile() +
        Script(R"({"steps": [{"expect": "EffectsBench/Panel/Covered", "text": "In the box: Cube 1"},
                             {"at": 0.2, "pointer": [1100, 650]},
                             {"at": 0.6, "expect": "EffectsBench/Panel/Numbers", "text": "Numbers on screen: 0"},
                             {"pointer": [743, 236]},
                             {"until": "EffectsBench/Panel/Numbers", "text": "Numbers on screen: 1", "timeout": 0.3},
                             {"until": "EffectsBench/Panel/Covered", "text": "In the box: Cube 2", "timeout": 3},
                             {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ProgramTest, DebugWinEndsTheRunAsWon) {
    // The money is pressed before the win because the win ends the level; the same amount must
    // then be found in the saved prefs.
    Outcome run = Scrapdrive("--headless --debug --level 1 --vehicle 1" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 1, "press": "InGame/Debug/Money"},
                                                  {"expect": "InGame/HUD/MoneyDisplay", "text": "9999999"},
                                                  {"at": 2, "press": "InGame/Debug/Win"},
                                                  {"until": "InGame/WinScreen", "visible": true, "timeout": 2},
                                                  {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["result"], "won");
    // Level indexes start at 0, so winning level 1 unlocks level 2.
    EXPECT_EQ(Scrapdrive("prefs get MaxLevelUnlocked" + Profile()).output, "2\n");
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, "9999999\n");
}

// On a first launch the spawner waits for the stick; a win by hand still unlocks the next level.
TEST_F(ProgramTest, DebugWinBeforeTheFirstLessonStillUnlocksTheNextLevel) {
    // The first consent goes straight into level 0.
    Outcome run = Scrapdrive("--headless --debug" + Profile() + Script(R"({"steps": [
        {"at": 0.5, "press": "AppStart/Popup/Panel/AcceptButton"},
        {"until": "InGame/HUD", "visible": true, "timeout": 5},
        {"at": 4, "press": "InGame/Debug/Win"},
        {"until": "InGame/WinScreen", "visible": true, "timeout": 5}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    // Level 0 was won, so the highest unlocked index becomes 1.
    EXPECT_EQ(Scrapdrive("prefs get MaxLevelUnlocked" + Profile()).output, "1\n");
}

TEST_F(ProgramTest, NoDebugPanelUnlessAsked) {
    // The same levels show this panel when --debug is given; here the option is left out and the
    // panel must be invisible.
    Outcome run =
        Scrapdrive("--headless --level 0" + Profile() +
                   Script(R"({"steps": [{"at": 0.5, "expect": "InGame/Debug", "visible": false}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ProgramTest, AutopilotDrivesFarAndKeepsClearOfTheHorde) {
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 0 --seconds 30" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    // More than 300 in 30 seconds means an average speed above 10 units a second, which standing
    // still or circling slowly would not reach.
    EXPECT_GT(s["distance"].get<float>(), 300.0f);
    // Full health alone could mean that no enemy ever came, which is why the count of living
    // enemies is checked too.
    EXPECT_EQ(s["health"], s["maxHealth"]);
    EXPECT_GT(s["enemiesAlive"].get<int>(), 0) << "there was a horde to keep clear of";
}

TEST_F(ProgramTest, ContinueGoesToTheGarageBehindTheLoadingScreen) {
    // The steps follow the order of the screens. The loading panel still belongs to the InGame
    // scene, so it has to be seen before the Garage path can appear; the timeouts bound each
    // change.
    Outcome run = Scrapdrive("--headless --debug --level 0" + Profile() + Summary() +
                             Script(R"({"steps": [{"at": 1, "press": "InGame/Debug/Win"},
                                                  {"until": "InGame/WinScreen/Continue", "visible": true, "timeout": 2},
                                                  {"press": "InGame/WinScreen/Continue"},
                                                  {"until": "InGame/LoadingScreen/Panel", "visible": true, "timeout": 1},
                                                  {"until": "Garage/GarageScreen/PlayButton", "visible": true, "timeout": 3}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(SummaryJson()["scene"], "Garage");
}

TEST_F(ProgramTest, AutopilotFightsThroughTheFirstChapters) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    // 150 seconds leaves half a minute after the mini-boss due at two minutes, enough for the
    // chapters checked below to start.
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 0 --seconds 150" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_GT(s["kills"].get<int>(), 50);
    EXPECT_GE(s["bossesSpawned"].get<int>(), 1) << "level 0 places its first mini-boss at two minutes";
    ASSERT_FALSE(s["weapons"].empty());
    EXPECT_EQ(s["weapons"][0], "Ricochet Minigun") << "the starter stays; a chest may have added more";
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    // The closing quote in the fragment matters: without it chapter 1 would also be found in a
    // line for chapter 10.
    for (int chapter = 0; chapter <= 2; ++chapter) {
        const std::string event =
            "\"event\":\"Level_0_Stage1:Attempt_1:StartLevelChapter_" + std::to_string(chapter) + "\"";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(event) != l.npos;
        })) << event;
    }
}

TEST_F(ProgramTest, AutopilotGrowsThroughLevelUpsAndAWeaponChest) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    // Long frames keep it quick; after the tutorial's lessons the chest comes a little after 3 min.
    ASSERT_EQ(
        Scrapdrive("--headless --autopilot --level 0 --seconds 200 --frame-dt 0.05" + Profile() + Summary())
            .status,
        0);
    const nlohmann::json s = SummaryJson();
    EXPECT_GE(s["levelUps"].get<int>(), 5);
    EXPECT_GT(s["money"].get<int>(), 1000) << "orbs and the chest's reward";
    // Each level-up must end in exactly one claimed item; a card left open or claimed twice would
    // break the balance.
    EXPECT_EQ(s["claimedItems"].size(), s["levelUps"].get<std::size_t>());
    // The starter and the one from the chest.
    EXPECT_EQ(s["weapons"].size(), 2u);
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    // Counts only the lines of the "game" sdk, so the same event sent elsewhere is not counted
    // twice. The colon before the name ties the match to the start of a part of the event, as in
    // Attempt_1:PlayerLeveledUp.
    const auto count = [&](const std::string& event) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("\"sdk\":\"game\"") != l.npos && l.find(":" + event) != l.npos;
        });
    };
    EXPECT_EQ(count("PlayerLeveledUp"), s["levelUps"].get<long>());
    EXPECT_EQ(count("LevelUpLotteryClaimed"), s["levelUps"].get<long>());
    EXPECT_EQ(count("WeaponLotteryOpened:Count_1"), 1);
    EXPECT_EQ(count("WeaponLotteryClaimed"), 1);
}

// One line a frame after the header; the work column is the sum of the three before it, and the
// fixed steps of all frames add up to the summary's.
TEST_F(ProgramTest, FrameStatsHoldEachFramesWork) {
    ASSERT_EQ(Scrapdrive("--headless --autopilot --seconds 1" + Profile() + Summary() + " --frame-stats " +
                         (profile.folder() / "frames.csv").string())
                  .status,
              0);
    const std::vector<std::string> lines = profile.Lines("frames.csv");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "frame,time,steps,update_ms,physics_ms,render_ms,work_ms");
    const nlohmann::json summary = SummaryJson();
    // The header takes one line, so 61 lines would mean 60 frames.
    EXPECT_EQ(static_cast<long>(lines.size()) - 1, summary["frames"].get<long>());
    long steps = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        long frame = 0;
        long frameSteps = 0;
        double time = 0, update = 0, physics = 0, render = 0, work = 0;
        // A result of 7 proves that every column was present and numeric; with fewer, the checks
        // below would run on leftover zeros.
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%ld,%lf,%ld,%lf,%lf,%lf,%lf", &frame, &time, &frameSteps,
                              &update, &physics, &render, &work),
                  7)
            << lines[i];
        // Frames are numbered from 1, which matches the line index because the header has index 0.
        EXPECT_EQ(frame, static_cast<long>(i));
        EXPECT_GE(std::min({update, physics, render}), 0.0) << lines[i];
        // The small tolerance in milliseconds allows for the rounding of the printed columns.
        EXPECT_NEAR(work, update + physics + render, 0.002) << lines[i];
        steps += frameSteps;
    }
    EXPECT_EQ(steps, summary["fixedSteps"].get<long>());
    // An unwritable stats file counts as a wrong command line here, with status 2, unlike the
    // summary and the sound file, which give 1.
    EXPECT_EQ(Scrapdrive("--headless --seconds 1 --frame-stats /nonexistent/frames.csv" + Profile()).status,
              2);
}

TEST_F(ProgramTest, AHeadlessRunIsHeardInItsWavAndFallsSilentWhilePaused) {
    const auto wav = profile.folder() / "run.wav";
    // Paused before the first level-up, whose cards (and their lesson) would cover the button.
    const std::string script = Script(R"({"steps": [{"at": 9, "press": "InGame/HUD/PauseButton"},
                                                     {"at": 13, "quit": true}]})");
    // No --seconds is given, so the script's quit at 13 sets the length of the recording.
    ASSERT_EQ(Scrapdrive("--headless --autopilot --level 0 --audio-out " + wav.string() + script + Profile())
                  .status,
              0);
    const WavFile run = ReadWav(wav);
    EXPECT_NEAR(run.Seconds(), 13.0, 0.02);
    // This window ends where the pause is pressed at 9; the silent one below starts 0.2 seconds
    // after it, leaving room for sounds to fade.
    EXPECT_GT(run.Decibels(7.0, 9.0), -30.0) << "music, the engine and the guns";
    EXPECT_LT(run.Decibels(9.2, 13.0), -60.0) << "paused";
    EXPECT_EQ(Scrapdrive("--headless --seconds 1 --audio-out /nonexistent-folder/run.wav" + Profile()).status,
              1);
}

TEST_F(ProgramTest, TheWinAndTheLossAreHeard) {
    for (const char* press : {"InGame/Debug/Win", "InGame/Debug/Wreck"}) {
        const auto wav = profile.folder() / "end.wav";
        // The path is spliced between two raw strings, so the quotes around it come from the
        // pieces on either side.
        const std::string script = Script(R"({"steps": [{"at": 2, "press": ")" + std::string(press) +
                                          R"("}, {"at": 7, "quit": true}]})");
        ASSERT_EQ(Scrapdrive("--headless --debug --level 0 --audio-out " + wav.string() + script + Profile())
                      .status,
                  0);
        // Both rounds write the same file, so it has to be read before the next run replaces it.
        const WavFile run = ReadWav(wav);
        // The game is held at the end, so what sounds then is the screen's own.
        EXPECT_GT(run.Decibels(2.5, 7.0), run.Decibels(0.5, 2.0)) << press;
        // The comparison above could pass with two faint recordings; this fixed floor makes sure
        // that the end is clearly audible.
        EXPECT_GT(run.Decibels(2.5, 7.0), -30.0) << press;
    }
}

TEST_F(ProgramTest, TheAutopilotStartsTheUnlockedLevelFromTheGarage) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    // Neither a level nor a script is given: the run has to pass through the garage and choose
    // level 0 by itself within five seconds.
    ASSERT_EQ(Scrapdrive("--headless --autopilot --seconds 5" + Profile() + Summary()).status, 0);
    const nlohmann::json s = SummaryJson();
    EXPECT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["levelIndex"], 0);
    const std::vector<std::string> lines = profile.Lines("analytics.jsonl");
    // Together the three events trace the way: the garage visited, the level selected with its
    // vehicle, and the level started.
    auto sent = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(sent(R"("event":"SceneVisit_Garage","value":1)"));
    EXPECT_TRUE(sent(R"("event":"Level_0_Stage1:Attempt_1:LevelSelected:VehicleId_1")"));
    EXPECT_TRUE(sent(R"("event":"Level_0_Stage1:Attempt_1:StartLevel")"));
}

TEST_F(ProgramTest, ASkillLevelIsBoughtWithEnoughMoneyOnly) {
    ReturningPlayer();
    // Enough for the first level but not the second: 150 less the price of 100 leaves 50, and the
    // next level costs 250, so the buy button must lock.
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
        {"at": 0.5, "quit": true}]})") +
                             Summary());
    EXPECT_EQ(run.status, 0) << run.output;
    // The screen, the saved prefs and the summary must agree on the 50, so that what was spent
    // stays spent after the game closes.
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, "50\n");
    EXPECT_EQ(SummaryJson()["garageMoney"], 50);
    EXPECT_EQ(Scrapdrive("prefs get Skill_ArmorPlating_CurrentLevel" + Profile()).output, "1\n");

    // The next start keeps the level, and the run it plays gets the bonus: 100 + 20 (the car) + 10.
    Outcome next = Scrapdrive("--headless" + Profile() + Summary() + Script(R"({"steps": [
        {"at": 0.2, "press": "Garage/BottomMenu/Map"},
        {"at": 0.4, "press": "MapLevel0/LevelMenu/StartButton"},
        {"until": "InGame/HUD", "visible": true, "timeout": 2},
        {"at": 3, "quit": true}]})"));
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(SummaryJson()["maxHealth"], 130.0);
}

namespace {

// A daytime server on 127.0.0.1 telling every visitor the same time, until it is destroyed.
class LocalDaytimeServer {
public:
    // Binds, listens and learns its port before the thread starts, so a client can connect as soon
    // as the constructor returns; connections wait in the listen queue until they are accepted.
    explicit LocalDaytimeServer(std::string reply) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves port 0, which asks the system for a free port, so parallel
        // test runs do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        // In and out: it gives the room available and gets back the size filled in.
        socklen_t size = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        // The reply is moved into the lambda, so the thread owns the text and does not depend on
        // the caller's string.
        serving = std::thread([this, reply = std::move(reply)] {
            // Serves one visitor at a time and closes the connection after the reply, which marks
            // its end. The loop stops when accept fails, as it does after the shutdown in the
            // destructor. MSG_NOSIGNAL keeps a visitor who left early from killing the test
            // process with SIGPIPE.
            for (int visitor; (visitor = ::accept(listener, nullptr, nullptr)) >= 0;) {
                ::send(visitor, reply.data(), reply.size(), MSG_NOSIGNAL);
                ::close(visitor);
            }
        });
    }
    // The order matters: shutdown wakes the thread blocked in accept, join waits until it has left
    // the loop, and only then is the descriptor closed, so the thread never uses a closed or
    // reused one.
    ~LocalDaytimeServer() {
        ::shutdown(listener, SHUT_RDWR);
        serving.join();
        ::close(listener);
    }
    // In host byte order, ready to be written into time.json.
    int port = 0;

private:
    int listener = -1;
    // Must be joined before it is destroyed, as destroying a running std::thread ends the program.
    std::thread serving;
};

} // namespace

TEST_F(ProgramTest, TheGemsButtonLocksForItsMinutesOnTheNetworksClock) {
    // The clock stands still at 08:30:00 on 24 December 2026. The server is a local of the test,
    // so it outlives the game run that asks it.
    LocalDaytimeServer server("\n61033 26-12-24 08:30:00 00 0 0 585.3 UTC(NIST) * \n");
    // Points the game at the local server; the port differs from run to run and so has to be
    // written each time.
    profile.Write("time.json", R"({"host": "127.0.0.1", "port": )" + std::to_string(server.port) + "}");
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    // A returning player: the first launch would go straight into level 0.
    ASSERT_EQ(Scrapdrive("prefs set FirstTime int 0" + Profile()).status, 0);
    const std::string button = "Garage/ShopScreen/GemsOffer/WatchVideo";
    const std::string dump = (profile.folder() / "shop-dump.json").string();
    // The first press pays 25 gems and locks the button. The second, about a second later, must
    // only bring up the notice, and the dump catches both texts while they are on screen.
    Outcome run = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
        {"at": 1.0, "press": "Garage/BottomMenu/Shop"},
        {"expect": "Garage/ShopScreen/GemsOffer/NoConnection", "visible": false},
        {"at": 2.0, "press": ")" + button + R"("},
        {"until": "Garage/Gems/GemsDisplay", "text": "25", "timeout": 1},
        {"at": 3.0, "press": ")" + button + R"("},
        {"dump": ")" + dump + R"("},
        {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    // 08:30 from the server plus the 30 minutes of the lock. A time from the machine's own clock
    // would not match.
    EXPECT_EQ(Scrapdrive("prefs get RewardedVideoButtonUnlockTime_Garage_ShopGems" + Profile()).output,
              "2026-12-24 09:00:00\n");
    // Still 25 after two presses: the locked button paid nothing.
    EXPECT_EQ(Scrapdrive("prefs get TotalGems" + Profile()).output, "25\n");
    std::map<std::string, std::string> texts;
    // A copy, because the parsed document is a temporary that is gone after this line; looping
    // over a reference into it would read freed memory.
    const nlohmann::json widgets = ReadJson(dump)["widgets"];
    for (const auto& widget : widgets)
        if (widget.contains("text")) texts[widget["path"]] = widget["text"];
    // Only the prefix is compared, since the last digit depends on timing: 29m 58s and 29m 59s
    // both pass. A widget missing from the dump gives an empty string and fails.
    EXPECT_EQ(texts["Garage/ShopScreen/GemsOffer/LockTime"].substr(0, 5), "29m 5");
    EXPECT_EQ(texts["Notification/Popup/Text"].substr(0, 19), "Come back in: 29m 5");
}

TEST_F(ProgramTest, AnAutopilotSessionGoesFromTheGarageThroughALevelBackToTheGarage) {
    ASSERT_EQ(Scrapdrive("prefs set AcceptedPrivacyPolicy string true" + Profile()).status, 0);
    // The level is cut short by the debug win once the car has earned something (and no lesson
    // covers the screen); the end screen, the continue and the way back are the real ones.
    Outcome run = Scrapdrive("--headless --autopilot --debug" + Profile() + Summary() + Script(R"({"steps": [
        {"at": 25, "until": "Tutorial/InputBlocker", "visible": false, "timeout": 20},
        {"press": "InGame/Debug/Win"},
        {"until": "Garage/BottomMenu", "visible": true, "timeout": 30},
        {"until": "Garage/GarageScreen/VehicleInfo/Name", "text": "Rustbucket", "timeout": 1},
        {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    const nlohmann::json s = SummaryJson();
    EXPECT_EQ(s["scene"], "Garage");
    // Stays at -1 if no such event was sent, so the check for a positive amount also catches a
    // missing line.
    int runMoney = -1;
    for (const std::string& line : profile.Lines("analytics.jsonl")) {
        const std::string mark = "Attempt_1:LevelEndContinue:Money_";
        // Reads the number right after the mark; stoi stops at the first character that is not a
        // digit, so Money_120" gives 120.
        if (const auto at = line.find(mark); at != std::string::npos)
            runMoney = std::stoi(line.substr(at + mark.size()));
    }
    EXPECT_GT(runMoney, 0);
    // The profile began without money, so the garage must hold exactly what this one run earned.
    EXPECT_EQ(s["garageMoney"], runMoney);
    EXPECT_EQ(Scrapdrive("prefs get TotalMoney" + Profile()).output, std::to_string(runMoney) + "\n");
    // Two visits: the start of the session and the return after the level.
    EXPECT_EQ(Scrapdrive("prefs get SceneVisitAttempt_Garage" + Profile()).output, "2\n");
}

// The run as it stands by default, and two other seeds in long frames to keep them quick.
class RoamingProgramTest : public ProgramTest, public testing::WithParamInterface<const char*> {};

TEST_P(RoamingProgramTest, AutopilotRoamsNewGroundWithRepairCirclesOnceTheRepairStepIsDone) {
    // Marks the repair lesson as done beforehand, the condition under which this test expects
    // repair circles to be placed.
    ASSERT_EQ(Scrapdrive("prefs set Tutorial_Heal int 1" + Profile()).status, 0);
    ASSERT_EQ(Scrapdrive(std::string("--headless --autopilot --level 1 --seconds 180") + GetParam() +
                         Profile() + Summary())
                  .status,
              0);
    const nlohmann::json s = SummaryJson();
    // Ground is laid as the car moves on, so a high tile count shows that it kept leaving known
    // ground for 180 seconds.
    EXPECT_GT(s["tiles"].get<int>(), 40);
    EXPECT_GE(s["objectivesSpawned"].get<int>(), 1);
}

// The values are appended right after "--seconds 180", so a non-empty one must start with a blank.
INSTANTIATE_TEST_SUITE_P(Seeds, RoamingProgramTest,
                         testing::Values("", " --seed 5 --frame-dt 0.05", " --seed 8 --frame-dt 0.05"));

TEST_F(ProgramTest, SettingsChangedInTheGarageAreKeptForTheNextStart) {
    ReturningPlayer();
    const std::string box = "Garage/Settings/Box";
    // Two presses on Less take the music from 80% to 70%, so one press is worth 5 points.
    Outcome changed = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
        {"at": 0.2, "press": "Garage/SettingsButton"},
        {"expect": ")" + box + R"(/Music/Value", "text": "80%"},
        {"press": ")" + box + R"(/Music/Less"},
        {"press": ")" + box + R"(/Music/Less"},
        {"press": ")" + box + R"(/Vibration/Toggle"},
        {"press": ")" + box + R"(/CloseButton"},
        {"at": 0.4, "quit": true}]})"));
    ASSERT_EQ(changed.status, 0) << changed.output;
    // A new process, so these values can come only from the profile. The untouched effects volume
    // must still show 80%, proving that saving one setting leaves the other alone.
    Outcome restarted = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
        {"at": 0.2, "press": "Garage/SettingsButton"},
        {"expect": ")" + box + R"(/Music/Value", "text": "70%"},
        {"expect": ")" + box + R"(/Vibration/Toggle/Background/Checkmark", "visible": false},
        {"expect": ")" + box + R"(/Effects/Value", "text": "80%"},
        {"at": 0.4, "quit": true}]})"));
    EXPECT_EQ(restarted.status, 0) << restarted.output;
    // Stored as a fraction, not as the percentage shown on screen.
    EXPECT_EQ(Scrapdrive("prefs get MusicVolume" + Profile()).output, "0.7\n");
    EXPECT_EQ(Scrapdrive("prefs get Vibration" + Profile()).output, "0\n");
}

TEST_F(ProgramTest, ThePauseMenuOpensTheStatsAndTheSettings) {
    // Each window is opened from the pause menu. The stats have to be closed again before the
    // settings button is pressed, since a press on a covered button fails the run.
    Outcome run = Scrapdrive("--headless --level 0" + Profile() + Script(R"({"steps": [
        {"at": 1.0, "press": "InGame/HUD/PauseButton"},
        {"press": "InGame/PauseMenu/StatsButton"},
        {"expect": "InGame/Stats/Content", "visible": true},
        {"press": "InGame/Stats/Content/Box/CloseButton"},
        {"expect": "InGame/Stats/Content", "visible": false},
        {"press": "InGame/PauseMenu/SettingsButton"},
        {"expect": "InGame/Settings/Box/Effects/Value", "text": "80%"},
        {"at": 1.5, "quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ProgramTest, TheGarageStartsEachUnlockedLevelByItsOwnButton) {
    ReturningPlayer();
    ASSERT_EQ(Scrapdrive("prefs set MaxLevelUnlocked int 1" + Profile()).status, 0);
    // Completed below with Level1 or Level2; the names count from 0, as the level indexes do.
    const std::string levels = "Garage/LevelSelection/Panel/Box/Levels/";
    // With 1 as the highest unlocked level, Level2 must be shown locked while Level1 can be
    // pressed.
    Outcome run = Scrapdrive("--headless" + Profile() + Summary() + Script(R"({"steps": [
        {"at": 0.5, "press": "Garage/GarageScreen/PlayButton"},
        {"at": 1, "expect": ")" + levels + R"(Level2", "interactable": false},
        {"at": 1, "press": ")" + levels + R"(Level1"},
        {"until": "InGame/HUD", "visible": true, "timeout": 10}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    const nlohmann::json s = SummaryJson();
    EXPECT_EQ(s["scene"], "InGame");
    // Index 1 proves that the pressed button decided the level, not a default of 0.
    EXPECT_EQ(s["levelIndex"], 1);
}

TEST_F(ProgramTest, TheAutopilotReplaysFromTheLevelListOnceEveryLevelIsBeaten) {
    ReturningPlayer();
    // Winning a level stores the index after it, so 5 means that levels 0 to 4 are won. No new
    // level is left, and the autopilot is expected to replay index 4.
    ASSERT_EQ(Scrapdrive("prefs set MaxLevelUnlocked int 5" + Profile()).status, 0);
    const Outcome run = Scrapdrive("--headless --autopilot --seconds 8" + Profile() + Summary());
    ASSERT_EQ(run.status, 0) << run.output;
    // The final scene alone would not show whether the autopilot had tried buttons it could not
    // reach on the way.
    EXPECT_EQ(run.output.find("cannot press"), std::string::npos) << run.output;
    const nlohmann::json s = SummaryJson();
    EXPECT_EQ(s["scene"], "InGame");
    EXPECT_EQ(s["levelIndex"], 4);
}

TEST_F(ProgramTest, AnOpenGaragePanelCoversTheButtonsBeneathIt) {
    ReturningPlayer();
    // Each row holds the button that opens a panel, a button that ends up beneath it, and the
    // panel that the message must name.
    const std::array<std::array<const char*, 3>, 3> cases{{
        {"Garage/StatsButton", "Garage/SettingsButton", "Garage/Stats/Content"},
        {"Garage/SettingsButton", "Garage/StatsButton", "Garage/Settings"},
        {"Garage/GarageScreen/PlayButton", "Garage/SettingsButton", "Garage/LevelSelection/Panel"},
    }};
    for (const auto& [open, beneath, panel] : cases) {
        // A fresh process for each row, so no panel is left open from the one before. The second
        // press comes 0.1 seconds after the first, when the panel is already up.
        const Outcome run = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
            {"at": 0.5, "press": ")" + std::string(open) + R"("},
            {"at": 0.6, "press": ")" + std::string(beneath) + R"("}]})"));
        // Failure is the result wanted here: a press that got through the panel would end with
        // status 0.
        EXPECT_EQ(run.status, 1) << open;
        EXPECT_NE(run.output.find(std::string(beneath) + " is covered by " + panel), std::string::npos)
            << run.output;
    }
}

TEST_F(ProgramTest, AHeadlessShopVisitAsksTheLocalClockNotTheNetwork) {
    ReturningPlayer();
    // No time.json is written here, unlike in the gems test, and the offer must still appear
    // without its connection notice.
    const Outcome run = Scrapdrive("--headless" + Profile() + Script(R"({"steps": [
        {"at": 0.5, "press": "Garage/BottomMenu/Shop"},
        {"at": 1, "expect": "Garage/ShopScreen/GemsOffer/NoConnection", "visible": false},
        {"quit": true}]})"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("NimboTime"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, WithSecondsTheRunOutlastsItsScript) {
    const std::string script = Script(R"({"steps": [{"at": 0.5, "expect": "Garage", "visible": true}]})");
    // The only step is at 0.5 and the script has no quit. Without --seconds the run ends with the
    // last step, at 0.5; with --seconds 3 it goes on to 3.0.
    const std::pair<const char*, double> cases[] = {{"", 0.5}, {" --seconds 3", 3.0}};
    for (const auto& [seconds, end] : cases) {
        ASSERT_EQ(Scrapdrive("--headless" + std::string(seconds) + script + Profile() + Summary()).status, 0);
        // The run can stop only between frames, so its end is compared with a small margin.
        EXPECT_NEAR(SummaryJson()["time"].get<double>(), end, 0.05) << seconds;
    }
}
