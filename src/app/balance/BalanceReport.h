#pragma once

#include "app/balance/BalanceRunner.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// One second of a run, as the run's timeline file holds it.
struct TimelineRow {
    float time = 0.0f;
    float kills = 0.0f;
    float playerLevel = 0.0f;
    float health = 0.0f;
};

// What one run left behind, read back for the report.
struct RunRecord {
    BalanceOutcome outcome;
    nlohmann::json summary; // empty object when the run left none
    std::vector<TimelineRow> timeline;

    bool Won() const;
    // When the car died for good: the last drop to zero health of a lost run.
    std::optional<float> DeathTime() const;
};

RunRecord ReadRunRecord(const BalanceOutcome& outcome);
std::vector<TimelineRow> ReadTimeline(const std::filesystem::path& file);

// Share of a level's runs still alive at each time from 0 to `until` in `step` seconds; a won run
// stays alive after its win.
std::vector<std::pair<float, double>> SurvivalCurve(const std::vector<const RunRecord*>& runs, float until,
                                                    float step);
// Each weapon's share of all damage dealt over the runs.
std::map<std::string, double> DamageShares(const std::vector<RunRecord>& runs);
// Share of won runs per level and vehicle.
std::map<int, std::map<int, double>> WinRates(const std::vector<RunRecord>& runs);

// The report folder: runs.csv, the plots (when gnuplot is there) and index.html. Returns false
// when a file cannot be written; `messages` hears what was left out and why.
bool WriteBalanceReport(const std::vector<RunRecord>& runs, const std::filesystem::path& folder,
                        std::ostream& messages);

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
std::string HtmlEscape(const std::string& text);

} // namespace app
