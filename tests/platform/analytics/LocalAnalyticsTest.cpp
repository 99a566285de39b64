/*
 * Checks analytics services that append JSON lines to a file in a profile folder, and the remote
 * config read from the same folder. A typical test builds the services on a temporary folder,
 * calls them, then reads the file back and compares whole lines. Time stamps follow the engine
 * world, so a test moves them on by ticking it. Other tests cover concurrent writers, the thread
 * of the dependency check, which object Instance() gives, and the fallback and warnings for a bad
 * config file. Where warnings matter, a LogCapture is set up before the object under test.
 */
#include "platform/analytics/TempProfile.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/analytics/AppAnalyticsService.h"
#include "platform/analytics/GameAnalyticsService.h"
#include "platform/analytics/LocalAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <thread>

using namespace platform;

namespace {

// Members are built in the order written and destroyed in reverse. The world and the folder
// therefore exist before the services that use them, and the folder is removed only after the
// services are gone.
class LocalAnalyticsTest : public testing::Test {
protected:
    engine::World world;
    TempProfile profile;
    LocalAnalytics analytics{profile.folder()};

    // Reads the file afresh on each call, so a line has to be on disk by the time the analytics
    // call returns.
    std::vector<std::string> Lines() const { return profile.Lines("analytics.jsonl"); }
};

// One call and the exact line it must append. The text is compared as a whole, so key order and
// number format count as well as the values.
struct LineCase {
    const char* name;
    std::function<void(LocalAnalytics&)> call;
    const char* line;
};

// Each line ends in 0.75 because the test ticks the world that far before the first call. Values
// are written with up to seven significant digits: 1 stays "1", one third becomes 0.3333333 and
// 12345678 becomes 1.234568E+07. A call without a value or parameters leaves that key out, while
// an explicitly empty parameter list is written as [].
const LineCase lineCases[] = {
    {"start", [](LocalAnalytics& a) { a.Game().Start(); }, R"({"sdk":"game","kind":"start","t":0.75})"},
    {"design", [](LocalAnalytics& a) { a.Game().DesignEvent("Level_0_Stage1:Attempt_1:StartLevel"); },
     R"({"sdk":"game","kind":"design","event":"Level_0_Stage1:Attempt_1:StartLevel","t":0.75})"},
    {"design with whole value", [](LocalAnalytics& a) { a.Game().DesignEvent("SceneVisit_InGame", 1.0f); },
     R"({"sdk":"game","kind":"design","event":"SceneVisit_InGame","value":1,"t":0.75})"},
    {"design with fraction", [](LocalAnalytics& a) { a.Game().DesignEvent("InitFPS", 1.0f / 3.0f); },
     R"({"sdk":"game","kind":"design","event":"InitFPS","value":0.3333333,"t":0.75})"},
    {"design with large value", [](LocalAnalytics& a) { a.Game().DesignEvent("Money", 12345678.0f); },
     R"({"sdk":"game","kind":"design","event":"Money","value":1.234568E+07,"t":0.75})"},
    {"ad show",
     [](LocalAnalytics& a) {
         a.Game().AdEvent(AdAction::Show, AdType::RewardedVideo, "LocalAds", "InGame_Revive");
     },
     R"({"sdk":"game","kind":"ad","action":"show","type":"rewarded_video","network":"LocalAds","placement":"InGame_Revive","t":0.75})"},
    {"ad failed show",
     [](LocalAnalytics& a) {
         a.Game().AdEvent(AdAction::FailedShow, AdType::Interstitial, "LocalAds",
                          "InGame_LevelEndInterstitial");
     },
     R"({"sdk":"game","kind":"ad","action":"failed_show","type":"interstitial","network":"LocalAds","placement":"InGame_LevelEndInterstitial","t":0.75})"},
    {"ad reward",
     [](LocalAnalytics& a) { a.Game().AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "N", "P"); },
     R"({"sdk":"game","kind":"ad","action":"reward_received","type":"rewarded_video","network":"N","placement":"P","t":0.75})"},
    {"ad click",
     [](LocalAnalytics& a) { a.Game().AdEvent(AdAction::Clicked, AdType::RewardedVideo, "N", "P"); },
     R"({"sdk":"game","kind":"ad","action":"clicked","type":"rewarded_video","network":"N","placement":"P","t":0.75})"},
    {"app event alone", [](LocalAnalytics& a) { a.App().LogEvent("PrivacyAccepted"); },
     R"({"sdk":"app","kind":"event","event":"PrivacyAccepted","t":0.75})"},
    {"app event with one parameter",
     [](LocalAnalytics& a) { a.App().LogEvent("FeedbackFormStateChanged", "State", "Opened"); },
     R"({"sdk":"app","kind":"event","event":"FeedbackFormStateChanged","params":[["State","Opened"]],"t":0.75})"},
    {"app event with parameters in order",
     [](LocalAnalytics& a) {
         a.App().LogEvent("StartLevel", {{"Level", "0"}, {"Stage", "1"}, {"Attempt", "1"}});
     },
     R"({"sdk":"app","kind":"event","event":"StartLevel","params":[["Level","0"],["Stage","1"],["Attempt","1"]],"t":0.75})"},
    {"app event with empty list",
     [](LocalAnalytics& a) { a.App().LogEvent("Empty", std::vector<AppParameter>{}); },
     R"({"sdk":"app","kind":"event","event":"Empty","params":[],"t":0.75})"},
    {"texts escaped", [](LocalAnalytics& a) { a.Game().DesignEvent("say \"hi\"\\\n"); },
     R"({"sdk":"game","kind":"design","event":"say \"hi\"\\\n","t":0.75})"},
};

TEST_F(LocalAnalyticsTest, EachCallWritesItsLineStampedWithEngineTime) {
    // Quarters add up exactly in binary, so three ticks give precisely 0.75 and the stamp can be
    // compared as text.
    for (int i = 0; i < 3; ++i)
        world.Tick(0.25f);
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.name);
        // Counting before the call shows that a case adds exactly one line, whatever the earlier
        // cases left in the file.
        std::size_t before = Lines().size();
        c.call(analytics);
        auto lines = Lines();
        // Must stop the test on failure, since back() needs a line to be there and an older line
        // would be compared with the wrong case.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), c.line);
        // Checked apart from the text comparison, so an expected line that is itself malformed
        // JSON is noticed too.
        EXPECT_TRUE(nlohmann::json::accept(lines.back()));
    }
}

// The clock starts at 0 and moves by 0.25 between calls, which gives the stamps 0, 0.25 and 0.5.
TEST_F(LocalAnalyticsTest, LinesOfBothServicesFollowCallOrderAfterEarlierContent) {
    analytics.Game().DesignEvent("first");
    world.Tick(0.25f);
    analytics.App().LogEvent("second");
    world.Tick(0.25f);
    // Opened on a folder that already has a file: it must append to the two lines there, not
    // truncate them, and it does so while the first writer is still alive.
    LocalGameAnalytics later(profile.folder());
    later.DesignEvent("third");

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"sdk":"game","kind":"design","event":"first","t":0})",
                           R"({"sdk":"app","kind":"event","event":"second","t":0.25})",
                           R"({"sdk":"game","kind":"design","event":"third","t":0.5})",
                       }));
}

// Both services write to one file from two threads. A line torn by the other writer would fail to
// parse, and a lost one would show in the counts.
TEST_F(LocalAnalyticsTest, ConcurrentWritersKeepWholeLines) {
    constexpr int perWriter = 400;
    const std::string longName(3000, 'x'); // longer than a stream buffer's share
    std::thread game([&] {
        for (int i = 0; i < perWriter; ++i)
            analytics.Game().DesignEvent(longName, static_cast<float>(i));
    });
    std::thread app([&] {
        for (int i = 0; i < perWriter; ++i)
            analytics.App().LogEvent(longName, "I", std::to_string(i));
    });
    // Both threads must be finished before the file is read, and they use locals by reference, so
    // they may not outlive this scope.
    game.join();
    app.join();

    int gameLines = 0, appLines = 0;
    for (const std::string& line : Lines()) {
        // With exceptions turned off, a broken line gives a discarded value instead of throwing,
        // so the assertion below can report it.
        auto json = nlohmann::json::parse(line, nullptr, false);
        // Only the start is printed, as a line runs to over 3000 characters.
        ASSERT_FALSE(json.is_discarded()) << line.substr(0, 80);
        EXPECT_EQ(json["event"], longName);
        (json["sdk"] == "game" ? gameLines : appLines)++;
    }
    EXPECT_EQ(gameLines, perWriter);
    EXPECT_EQ(appLines, perWriter);
}

// The callback runs on another thread and writes to locals of this test, so the wait has to come
// before they are read or go out of scope.
TEST_F(LocalAnalyticsTest, DependencyCheckCompletesAvailableOnAWorkerThread) {
    std::thread::id caller = std::this_thread::get_id(), completedOn;
    std::optional<DependencyStatus> status;
    analytics.App().CheckDependencies([&](DependencyStatus s) {
        completedOn = std::this_thread::get_id();
        status = s;
    });
    analytics.App().WaitForDependencyChecks();

    // An empty optional never equals a status, so this also proves that the callback ran. The
    // thread comparison below could not show that alone, because a default thread id differs from
    // the caller's as well.
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_NE(completedOn, caller);
    EXPECT_FALSE(analytics.App().DefaultApp().name.empty());
}

// The services built first stay the shared instances while a second pair is alive, and also after
// that pair is destroyed.
TEST_F(LocalAnalyticsTest, TheFirstAliveIsTheGamesAndASecondSaysItStaysUnused) {
    EXPECT_EQ(GameAnalyticsService::Instance(), &analytics.Game());
    EXPECT_EQ(AppAnalyticsService::Instance(), &analytics.App());
    {
        TempProfile other;
        // Has to exist before the second pair is constructed in order to catch its warnings.
        engine::LogCapture log;
        LocalAnalytics second(other.folder());
        EXPECT_EQ(GameAnalyticsService::Instance(), &analytics.Game());
        EXPECT_EQ(AppAnalyticsService::Instance(), &analytics.App());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "platform::GameAnalyticsService: a second one"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "platform::AppAnalyticsService: a second one"));
    }
    // The second pair is gone here; its destruction must not clear or replace the registered
    // instance.
    EXPECT_EQ(GameAnalyticsService::Instance(), &analytics.Game());
}

// Uses no fixture, because the fixture's own services would still be registered when the pointers
// are checked for null.
TEST(LocalAnalyticsInstance, NoneOnceTheServicesAreGone) {
    {
        TempProfile profile;
        LocalAnalytics analytics(profile.folder());
        EXPECT_NE(GameAnalyticsService::Instance(), nullptr);
    }
    EXPECT_EQ(GameAnalyticsService::Instance(), nullptr);
    EXPECT_EQ(AppAnalyticsService::Instance(), nullptr);
}

// A missing file and an empty one are different cases: nullopt writes nothing and expects silence,
// while "" writes a file of no bytes and expects a warning.
struct RemoteCase {
    const char* name;
    std::optional<std::string> file; // remote_config.json, absent when empty
    const char* expected;
    bool warns;
};

// A valid object without a usable value for the key falls back silently, and so does a null. Text
// that can't be read as a JSON object falls back with a warning. One bad entry rejects the whole
// file: with 1e400 under "x", the good "2" is not used either. Strings come back untrimmed, and
// the number 0.5 comes back as the text "0.5".
const RemoteCase remoteCases[] = {
    {"no file", std::nullopt, "fallback", false},
    {"string value", R"({"Difficulty_Feb24": "0.5"})", "0.5", false},
    {"value taken as written", R"({"Difficulty_Feb24": " abc "})", " abc ", false},
    {"number value", R"({"Difficulty_Feb24": 0.5})", "0.5", false},
    {"other keys only", R"({"Something": "2"})", "fallback", false},
    {"null value", R"({"Difficulty_Feb24": null})", "fallback", false},
    {"broken JSON", R"({"Difficulty_Feb24": "0.5")", "fallback", true},
    {"empty file", "", "fallback", true},
    {"not an object", R"(["Difficulty_Feb24", "0.5"])", "fallback", true},
    {"number beyond the double range", R"({"Difficulty_Feb24": "2", "x": 1e400})", "fallback", true},
    {"nested 50,000 deep", "{\"x\": " + std::string(50000, '[') + std::string(50000, ']') + "}", "fallback",
     true},
};

TEST(LocalGameAnalyticsRemoteConfig, AFolderInPlaceOfTheFileIsIgnoredWithAWarning) {
    TempProfile profile;
    // Creates a folder under the config file's own name, so the path exists but can't be read as a
    // file.
    std::filesystem::create_directories(profile.folder() / "remote_config.json");
    engine::LogCapture log;
    LocalGameAnalytics game(profile.folder());
    EXPECT_EQ(game.RemoteConfigString("Difficulty_Feb24", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is a directory, not a file"));
}

TEST(LocalGameAnalyticsRemoteConfig, ReadsRemoteConfigFileWithCallersDefault) {
    for (const RemoteCase& c : remoteCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a config file written by one case is gone before the next.
        TempProfile profile;
        if (c.file) profile.Write("remote_config.json", *c.file);
        engine::LogCapture log;
        // The file and the log capture are in place first, so the checks hold whether the config
        // is read on construction or on lookup.
        LocalGameAnalytics game(profile.folder());

        EXPECT_EQ(game.RemoteConfigString("Difficulty_Feb24", "fallback"), c.expected);
        // The exact count matters: a bad file is reported once, not once for reading and again for
        // the lookup.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Warning, (profile.folder() / "remote_config.json").string()));
        }
    }
}

} // namespace
