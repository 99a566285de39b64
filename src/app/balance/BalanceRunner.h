#pragma once

#include "app/balance/BalancePlan.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// How one run of the grid ended, with the files it left.
struct BalanceOutcome {
    BalanceRun run;
    int exitStatus = -1;          // -1: the run could not start or was killed
    std::filesystem::path folder; // summary.json, timeline.csv and log.txt of the run
    bool Failed() const { return exitStatus != 0; }
};

// Plays every run of a plan as its own headless process of this program, `jobs` at once, and
// reports progress after each one ends.
class BalanceRunner {
public:
    BalanceRunner(BalancePlan plan, std::filesystem::path program);
    std::vector<BalanceOutcome> RunAll(std::ostream& progress);
    // The command line of one run (without the program itself).
    std::vector<std::string> Arguments(const BalanceRun& run, const std::filesystem::path& folder) const;

private:
    BalancePlan plan_;
    std::filesystem::path program_;

    int Start(const BalanceRun& run, const std::filesystem::path& folder) const;
};

// The order the runs start in: later levels first (their clocks run longer), so the grid does not
// wait on a long run started last. Indices into `runs`; the grid's own order within a level.
std::vector<std::size_t> StartOrder(const std::vector<BalanceRun>& runs);

// "12/50 runs done, 1 failed, about 03m 10s left"
std::string BalanceProgressLine(std::size_t done, std::size_t total, std::size_t failed, double elapsed);

} // namespace app
