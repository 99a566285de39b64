/*
 * Checks the balance tool from its command words to its finished report. The plan tests turn words
 * into a grid of levels, vehicles and seeds, and the runner test fixes the order in which such a
 * grid is started. The report tests compute figures from records made by Record and Course,
 * without playing. The last tests start the real program and look at its exit status, its output
 * and the files it writes.
 */
#include "app/balance/BalancePlan.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRunner.h"
#include "platform/analytics/TempProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

using app::RunRecord;
using app::TimelineRow;

TEST(BalancePlan, NumberListsAreRangesAndCommas) {
    const struct {
        const char* text;
        std::vector<long> expected; // empty: refused
    } cases[] = {
        {"0-4", {0, 1, 2, 3, 4}},
        {"1,3,5", {1, 3, 5}},
        {"0-2,4", {0, 1, 2, 4}},
        {"7", {7}},
        {"", {}},
        {"4-1", {}},
        {"x", {}},
        {"1,", {}},
        {"-1", {}},
        {"1-2-3", {}},
        {"0-99999999", {}},
    };
    for (const auto& c : cases) {
        // A refused text comes back without a value and is compared as an empty list.
        const auto list = app::ParseNumberList(c.text);
        EXPECT_EQ(list.value_or(std::vector<long>{}), c.expected) << c.text;
    }
}

TEST(BalancePlan, GridAndRefusedWords) {
    // Two levels, two vehicles and one seed make 4 runs, and the last run takes the last value of
    // each list. The 6 becomes the job count because the words do not set one.
    auto parsed = app::ParseBalancePlan({"--levels", "0-1", "--vehicles", "1,2", "--seeds", "3"}, 6);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.plan.jobs, 6u);
    const auto runs = parsed.plan.Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().Id(), "L1_V2_S3");
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--levels"},
                                                  {"--seconds", "0"},
                                                  {"--jobs", "0"},
                                                  {"--bogus"},
                                                  {"--out", ""}})
        EXPECT_NE(app::ParseBalancePlan(words, 4).error, "") << words[0];
}

TEST(BalanceRunner, LaterLevelsStartFirstInTheGridsOrder) {
    // Level 2 stands at places 2 and 4, level 1 at 3, level 0 at 0 and 1. Runs of the same level
    // keep their order.
    const std::vector<app::BalanceRun> runs{{0, 1, 1}, {0, 1, 2}, {2, 1, 1}, {1, 1, 1}, {2, 1, 2}};
    EXPECT_EQ(app::StartOrder(runs), (std::vector<std::size_t>{2, 4, 3, 0, 1}));
}

RunRecord Record(int level, int vehicle, const std::string& result, std::vector<TimelineRow> timeline,
                 nlohmann::json damage = nlohmann::json::object()) {
    RunRecord r;
    r.outcome.run = {level, vehicle, 1};
    r.outcome.exitStatus = 0;
    r.summary = {{"result", result},
                 {"timer", timeline.empty() ? 0.0f : timeline.back().time},
                 {"weaponDamage", damage}};
    // Moved last, because the timer above reads the time of the final row.
    r.timeline = std::move(timeline);
    return r;
}

// Health over time: alive until `death`, and once more down at `again` after a revive.
std::vector<TimelineRow> Course(float until, float death = -1.0f, float again = -1.0f) {
    std::vector<TimelineRow> rows;
    for (float t = 0.0f; t <= until; t += 10.0f) {
        // Without a second death the car stays down from the first one on. With one, it is down
        // for a single row, as rows are 10 s apart: Course(50, 10, 50) has zero health at 10 and
        // 50 and full health between.
        const bool down = (t >= death && death >= 0.0f && (again < 0.0f || t < death + 10.0f)) ||
                          (again >= 0.0f && t >= again);
        rows.push_back({t, t, 1.0f, down ? 0.0f : 100.0f});
    }
    return rows;
}

TEST(BalanceReport, SurvivalCountsTheLastDeathAndKeepsWinnersAlive) {
    const RunRecord lost = Record(0, 1, "lost", Course(30.0f, 30.0f));
    const RunRecord won = Record(0, 1, "won", Course(60.0f));
    const RunRecord revivedThenLost = Record(0, 1, "lost", Course(50.0f, 10.0f, 50.0f));
    EXPECT_EQ(revivedThenLost.DeathTime(), 50.0f);
    EXPECT_EQ(won.DeathTime(), std::nullopt);
    // Stopped in the step it died (no zero row); game time counts the pauses and is not used.
    RunRecord stoppedAtDeath = Record(0, 1, "lost", Course(340.0f));
    stoppedAtDeath.summary["time"] = 402.5f;
    EXPECT_EQ(stoppedAtDeath.DeathTime(), 340.0f);
    // The deaths that count are at 30 and 50 s, so three of three live at 0 and 20 s, two at 40 s
    // and one at 60 s. The death at 10 s does not lower the curve, since a revive followed it.
    const auto curve = app::SurvivalCurve({&lost, &won, &revivedThenLost}, 60.0f, 20.0f);
    ASSERT_EQ(curve.size(), 4u);
    const double expected[] = {1.0, 1.0, 2.0 / 3.0, 1.0 / 3.0};
    for (std::size_t i = 0; i < curve.size(); ++i)
        EXPECT_DOUBLE_EQ(curve[i].second, expected[i]) << "t=" << curve[i].first;
}

TEST(BalanceReport, DamageSharesAndWinRates) {
    const std::vector<RunRecord> runs{
        Record(0, 1, "won", Course(10.0f), {{"Minigun", 300.0}, {"Shotgun", 100.0}}),
        Record(0, 1, "lost", Course(10.0f, 10.0f), {{"Minigun", 0.0}}),
        Record(1, 2, "running", Course(10.0f), {{"Shotgun", 600.0}}),
    };
    // Damage is summed over the runs before dividing: of 1000 in total, the Minigun did 300 and
    // the Shotgun 100 + 600.
    const auto shares = app::DamageShares(runs);
    EXPECT_DOUBLE_EQ(shares.at("Minigun"), 0.3);
    EXPECT_DOUBLE_EQ(shares.at("Shotgun"), 0.7);
    const auto rates = app::WinRates(runs);
    // One of the two runs on level 0 was won. On level 1 the run that is still going counts as not
    // won.
    EXPECT_DOUBLE_EQ(rates.at(0).at(1), 0.5);
    EXPECT_DOUBLE_EQ(rates.at(1).at(2), 0.0);
}

TEST(BalanceReport, CellsAreQuotedAndEscaped) {
    EXPECT_EQ(app::CsvField("Minigun"), "Minigun");
    EXPECT_EQ(app::CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(app::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    // The ampersand of a freshly made entity must not be escaped a second time.
    EXPECT_EQ(app::HtmlEscape("<b>&\"</b>"), "&lt;b&gt;&amp;&quot;&lt;/b&gt;");
}

int RunProgram(const std::string& arguments, std::string& output) {
    // The command goes through the shell, so arguments with spaces would need quoting. Error
    // output is merged in, and the text is added to what output already holds.
    FILE* pipe = ::popen((std::string(SCRAPDRIVE_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    // Reading to the end before closing keeps the program from blocking on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int raw = ::pclose(pipe);
    // A program ended by a signal has no exit status and gives -1, like a pipe that cannot be
    // opened.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(BalanceCommand, PlaysTheGridAndWritesTheReport) {
    TempProfile folder;
    const auto out = folder.folder() / "report";
    std::string output;
    // One level and two seeds make two runs. A failure stops the test here, since the checks below
    // need the written report.
    ASSERT_EQ(RunProgram("balance --levels 0 --seeds 1-2 --seconds 3 --jobs 2 --out " + out.string(), output),
              0)
        << output;
    EXPECT_NE(output.find("2/2 runs done"), std::string::npos) << output;
    std::ifstream csv(out / "runs.csv");
    std::string header, line;
    std::getline(csv, header);
    int rows = 0;
    while (std::getline(csv, line)) {
        EXPECT_EQ(line.rfind("L0_V1_S", 0), 0u) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 2);
    EXPECT_NE(header.find("deathTime"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out / "index.html"));
    EXPECT_TRUE(std::filesystem::exists(out / "runs" / "L0_V1_S1" / "timeline.csv"));
}

TEST(BalanceCommand, RefusesAWrongGrid) {
    std::string output;
    // A backward range is refused with status 2 and a message that names the option.
    EXPECT_EQ(RunProgram("balance --levels 4-1", output), 2);
    EXPECT_NE(output.find("--levels needs numbers"), std::string::npos) << output;
}

} // namespace
