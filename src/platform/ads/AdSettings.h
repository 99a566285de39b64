#pragma once

#include "platform/ads/AdMediation.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// How the local ad mediation behaves, from ads.json in the profile folder. Every field may be left
// out; a missing file gives these defaults, a broken one is reported and gives them too.
//   {"androidAppId": "...", "appleAppId": "...", "fill": "always" | "never",
//    "showFailure": {"code": 520, "description": "..."} | null,
//    "startDelay": 0.5, "loadDelay": 0.5, "videoSeconds": 5, "interstitialSeconds": 3,
//    "reward": {"name": "Reward", "amount": 1},
//    "rewards": {"InGame_Revive": {"name": "Revive", "amount": 1}}}
struct AdSettings {
    static constexpr const char* FileName = "ads.json";
    struct Reward {
        std::string name = "Reward";
        int amount = 1;
    };

    AdAppKeys appKeys;
    bool fill = true;
    std::optional<AdError> showFailure; // every show request fails with it
    float startDelay = 0.5f;            // seconds from Init to its completion
    float loadDelay = 0.5f;             // seconds from a load request to its result
    float videoSeconds = 5.0f;          // a rewarded video's length
    float interstitialSeconds = 3.0f;
    Reward reward;                         // for placements not listed in rewards
    std::map<std::string, Reward> rewards; // by placement

    // The settings without a file; headless runs have nobody watching, so their ads end at once.
    static AdSettings Defaults(bool headless);
    // From the profile folder; a headless run takes the lengths the file gives, or 0.
    static AdSettings Read(const std::filesystem::path& profileFolder, bool headless);
    // The settings a text of ads.json gives; problems are added to `problems`, one a line.
    static AdSettings Parse(const std::string& text, bool headless, std::string& problems);

    const Reward& RewardFor(const std::string& placement) const;
};

} // namespace platform
