#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One autopilot run of the balance grid.
struct BalanceRun {
    int level = 0;
    int vehicle = 1;
    unsigned seed = 1;
    std::string Id() const; // "L0_V1_S3": the run's folder in the report
};

// What `scrapdrive balance` was asked to play: levels × vehicles × seeds, each for at most
// `seconds` of game time, on `jobs` processes at once, reported into `out`.
struct BalancePlan {
    std::vector<int> levels{0, 1, 2, 3, 4};
    std::vector<int> vehicles{1};
    std::vector<unsigned> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    float seconds = 900.0f; // the longest level clock (9 min) and its boss fight, pauses included
    unsigned jobs = 1;
    std::filesystem::path out = "balance-report";
    std::filesystem::path data; // empty: the program's own content folder

    std::vector<BalanceRun> Runs() const;
};

struct BalancePlanResult {
    BalancePlan plan;
    std::string error; // empty when the words were understood
};

// The words after "balance". `cores` is the default for --jobs.
BalancePlanResult ParseBalancePlan(const std::vector<std::string>& words, unsigned cores);
// "0-4", "1,3,5" or a mix ("0-2,4"); empty when the text is not such a list.
std::optional<std::vector<long>> ParseNumberList(const std::string& text);
std::string BalanceUsage();

} // namespace app
