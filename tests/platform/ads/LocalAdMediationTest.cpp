#include "platform/ads/LocalAdMediation.h"

#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "platform/ads/AdOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdError;
using platform::AdSettings;
using platform::LocalAdMediation;
using platform::RewardedPlacement;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every notification of the mediation as a short text, in the order they came.
class LocalAdMediationTest : public ::testing::Test {
protected:
    // Sets both delays itself, whatever the test passed in: half a second until started, one
    // second for a load. The handlers are added before Init, so nothing raised from then on is
    // missed.
    void Start(AdSettings settings) {
        settings.startDelay = 0.5f;
        settings.loadDelay = 1.0f;
        ads = std::make_unique<LocalAdMediation>(std::move(settings));
        // Keeps only the pointer to the text, which is enough because the callers pass string
        // literals.
        auto note = [this](const char* text) { return [this, text] { heard.push_back(text); }; };
        ads->InitializationCompleted.Add(note("initialised"));
        ads->RewardedVideoAdOpened.Add(note("opened"));
        ads->RewardedVideoAdStarted.Add(note("started"));
        ads->RewardedVideoAdEnded.Add(note("ended"));
        ads->RewardedVideoAdClosed.Add(note("closed"));
        ads->RewardedVideoAdRewarded.Add([this](const RewardedPlacement& p) {
            heard.push_back("rewarded " + p.placementName + " " + p.rewardName + " " +
                            std::to_string(p.rewardAmount));
        });
        ads->RewardedVideoAdClicked.Add(
            [this](const RewardedPlacement& p) { heard.push_back("clicked " + p.placementName); });
        ads->RewardedVideoAvailabilityChanged.Add(
            [this](bool available) { heard.push_back(available ? "available" : "unavailable"); });
        // Notes a failure as what failed, the code and the description, such as "show failed 509
        // No ads to show".
        auto failure = [this](const char* what) {
            return [this, what](const AdError& e) {
                heard.push_back(std::string(what) + " " + std::to_string(e.code) + " " + e.description);
            };
        };
        ads->RewardedVideoAdShowFailed.Add(failure("show failed"));
        ads->InterstitialAdLoadFailed.Add(failure("interstitial load failed"));
        ads->InterstitialAdShowFailed.Add(failure("interstitial show failed"));
        ads->InterstitialAdReady.Add(note("interstitial ready"));
        ads->InterstitialAdOpened.Add(note("interstitial opened"));
        ads->InterstitialAdShowSucceeded.Add(note("interstitial shown"));
        ads->InterstitialAdClosed.Add(note("interstitial closed"));
        // With manual loading no video is fetched on its own after the start; a test has to call
        // LoadRewardedVideo.
        ads->SetManualLoadRewardedVideo(true);
        ads->Init("secret-key");
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed frame times. Run(0.1f) takes six frames,
        // and without it a sum just under 0.1 would add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            world.Tick(kFrame);
    }
    // Empties the list as it returns it, so each check sees only what came after the previous one.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }
    // Started and a rewarded video loaded.
    void Loaded(AdSettings settings) {
        Start(std::move(settings));
        // 0.6 seconds passes the start delay of 0.5, and the 1.1 below passes the load delay of
        // 1.0. Asking for the video before the start is over would be too early.
        Run(0.6f);
        ads->LoadRewardedVideo();
        Run(1.1f);
        // Throws away the notes of starting and loading.
        Heard();
    }
    std::string Shown(const char* path) {
        return engine::UI::Describe(std::string("Ads/Video/") + path)->text.value_or("");
    }

    // Declared before ads, so the mediation is destroyed while its world still exists.
    engine::World world;
    std::unique_ptr<LocalAdMediation> ads;
    std::vector<std::string> heard;
};

// Only InGame_Revive gets a reward of its own; other placements fall back to the default, one
// "Reward". A length of 0 stands for a headless run, in which nobody watches.
AdSettings Watched(float videoSeconds) {
    AdSettings settings;
    settings.videoSeconds = videoSeconds;
    settings.rewards["InGame_Revive"] = {"Revive", 1};
    return settings;
}

} // namespace

TEST_F(LocalAdMediationTest, StartsAfterItsDelayAndLoadsOnlyWhenAsked) {
    ads = nullptr;
    Start(Watched(5.0f));
    EXPECT_FALSE(ads->IsInitialized());
    Run(0.4f);
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    Run(0.2f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"initialised"});
    // Three times the load delay, and still no video, since none was asked for.
    Run(3.0f);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "manual loading";
    ads->LoadRewardedVideo();
    // 0.9 seconds is just short of the load delay; the 0.2 that follow pass it.
    Run(0.9f);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    Run(0.2f);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_EQ(Heard(), std::vector<std::string>{"available"});
}

TEST_F(LocalAdMediationTest, WatchedVideoPaysItsPlacementsReward) {
    Loaded(Watched(5.0f));
    ads->ShowRewardedVideo("InGame_Revive");
    Run(0.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"opened", "started"}));
    EXPECT_TRUE(engine::UI::Describe("Ads/Video")->visible);
    EXPECT_EQ(Shown("Placement"), "InGame_Revive");
    Run(2.0f);
    // 2.1 of 5 seconds have run, and the 2.9 left are shown rounded up.
    EXPECT_EQ(Shown("Countdown"), "Reward in 3");
    // The video is used up as soon as it plays, but the "unavailable" note comes only after
    // "closed".
    EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "a video plays once";
    Run(3.0f);
    // The reward arrives between the end and the closing, so a listener for "closed" already knows
    // whether it was earned.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ended", "rewarded InGame_Revive Revive 1", "closed",
                                                 "unavailable"}));
    EXPECT_FALSE(engine::UI::Describe("Ads/Video")->visible);
}

TEST_F(LocalAdMediationTest, ClosingEarlyEarnsNothing) {
    Loaded(Watched(5.0f));
    ads->ShowRewardedVideo("InGame_MultiplyMoney");
    Run(1.0f);
    EXPECT_EQ(engine::UI::Press("Ads/Video/LearnMore"), "");
    EXPECT_EQ(engine::UI::Press("Ads/Video/Close"), "");
    // Together with the first second this goes past the full 5 seconds, so a countdown still
    // running after the close would show up as "ended" and a reward.
    Run(6.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"opened", "started", "clicked InGame_MultiplyMoney",
                                                 "closed", "unavailable"}));
}

TEST_F(LocalAdMediationTest, HeadlessVideoEndsAtOnceWithTheDefaultReward) {
    Loaded(Watched(0.0f));
    ads->ShowRewardedVideo("Garage_Gems");
    // A single frame carries the whole sequence, in the same order as a watched video.
    world.Tick(kFrame);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"opened", "started", "ended",
                                                 "rewarded Garage_Gems Reward 1", "closed", "unavailable"}));
}

TEST_F(LocalAdMediationTest, FillAndFailuresAreSettings) {
    AdSettings never = Watched(5.0f);
    // Without fill the load that Loaded asks for brings no video, so the show below has nothing to
    // play.
    never.fill = false;
    Loaded(never);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->ShowRewardedVideo("InGame_Revive");
    ads->LoadInterstitial();
    // The failed show needs no waiting, but the interstitial reports its missing fill only after
    // the load delay.
    Run(1.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"show failed 509 No ads to show",
                                                 "interstitial load failed 509 No fill"}));

    // A second mediation replaces the first within the same test. Its video does load; showing it
    // is what fails.
    AdSettings failing = Watched(5.0f);
    failing.showFailure = AdError{520, "Internal error"};
    Loaded(failing);
    ads->ShowRewardedVideo("InGame_Revive");
    world.Tick(kFrame);
    EXPECT_EQ(Heard(), std::vector<std::string>{"show failed 520 Internal error"});
    EXPECT_TRUE(ads->IsRewardedVideoAvailable()) << "a failed show keeps the loaded video";
}

TEST_F(LocalAdMediationTest, InterstitialLoadsShowsAndCloses) {
    AdSettings settings;
    settings.interstitialSeconds = 3.0f;
    Start(settings);
    // Asked for before the start delay has passed, so it is refused with 508 rather than kept for
    // later.
    ads->LoadInterstitial();
    Run(0.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"interstitial load failed 508 Mediation not started"}));
    // 0.6 seconds in all, so the mediation has started and the same request is now accepted.
    Run(0.5f);
    ads->LoadInterstitial();
    Run(1.1f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitial("InGame_LevelEndInterstitial");
    Run(3.2f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"initialised", "interstitial ready", "opened",
                                                 "interstitial shown", "interstitial closed"}));
}

TEST_F(LocalAdMediationTest, MetaDataIsKeptUntilTheStart) {
    // Built by hand, because Start would call Init before any metadata could be set.
    ads = std::make_unique<LocalAdMediation>(AdSettings{});
    ads->SetMetaData("ChildDirected", "false");
    ads->SetMetaData("MaxRating", "T");
    ads->Init("key");
    // Init is the cut-off, even though no frame has run since: this pair is dropped, and the
    // earlier ones keep their order.
    ads->SetMetaData("Late", "true");
    EXPECT_EQ(ads->MetaData(), (std::vector<std::pair<std::string, std::string>>{{"ChildDirected", "false"},
                                                                                 {"MaxRating", "T"}}));
}

TEST(AdSettingsTest, FileSaysHowAdsBehaveAndNamesWhatItCannotRead) {
    std::string problems;
    // The true says the run is headless, which makes durations missing from the text 0 instead of
    // 5 seconds for a video.
    AdSettings s = AdSettings::Parse(R"({"androidAppId": "k-123", "fill": "never",
        "showFailure": {"code": 520, "description": "Internal error"}, "videoSeconds": 2,
        "rewards": {"InGame_Revive": {"name": "Revive", "amount": 3}}})",
                                     true, problems);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(s.appKeys.android, "k-123");
    EXPECT_FALSE(s.fill);
    EXPECT_EQ(s.showFailure, (AdError{520, "Internal error"}));
    EXPECT_EQ(s.videoSeconds, 2.0f);
    EXPECT_EQ(s.interstitialSeconds, 0.0f) << "headless, not given";
    EXPECT_EQ(s.RewardFor("InGame_Revive").amount, 3);
    // A placement without an entry gets the default reward.
    EXPECT_EQ(s.RewardFor("Other").name, "Reward");

    // Each text has one mistake and must give exactly one message, ending in a newline. 1e39 is a
    // valid double but too large for a float and fails the range check, while 1e400 overflows a
    // double and is already stopped by the JSON parser. 3000000000 is a whole number but exceeds a
    // 32-bit int.
    const std::pair<const char*, const char*> broken[] = {
        {R"([1, 2])", "is not a JSON object of settings\n"},
        {R"({"fill": "sometimes"})", "fill must be \"always\" or \"never\"\n"},
        {R"({"videoSeconds": -1})", "videoSeconds must be a number of seconds from 0 to 3600\n"},
        {R"({"videoSeconds": 1e39})", "videoSeconds must be a number of seconds from 0 to 3600\n"},
        {R"({"videoSeconds": 1e400})",
         "videoSeconds: must be a finite number (number overflow parsing '1e400')\n"},
        {R"({"reward": {"name": "Gem", "amount": 3000000000}})",
         "reward must be {\"name\": a text, \"amount\": a whole number}\n"},
        {R"({"androidAppId": 42})", "androidAppId must be a text\n"},
        {R"({"colour": "red"})", "colour is not a known setting\n"},
        {R"({"showFailure": {"code": "x"}})",
         "showFailure must be null or {\"code\": a whole number, \"description\": a text}\n"},
    };
    for (auto [text, expected] : broken) {
        std::string found;
        AdSettings defaults = AdSettings::Parse(text, false, found);
        EXPECT_EQ(found, expected) << text;
        // A bad value is reported but does not spoil the result: the settings keep their defaults,
        // here those of a run that is not headless.
        EXPECT_TRUE(defaults.fill);
        EXPECT_EQ(defaults.videoSeconds, 5.0f);
    }
}
