/*
 * Reads the runs' folders back and turns them into runs.csv, gnuplot data and script, the plots
 * and index.html. ReadRunRecord joins a run's outcome with its summary.json and timeline.csv.
 * WriteBalanceReport builds one table for both the CSV and the page, writes the data files and
 * plots.gp, starts gnuplot on them, and writes the page last, since it depends on whether the
 * plots came out. The data writers and the script share file names and column numbers only as
 * text, so these have to change together.
 */
#include "app/balance/BalanceReport.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float survivalStep = 5.0f;
constexpr float progressStep = 10.0f;
// Base names of the images on the page; the script sets the same names as gnuplot outputs.
const char* const plots[] = {"survival", "progress", "damage", "winrate"};

// Narrowed to float, so about seven significant digits remain. Table writes level, vehicle and
// seed with to_string instead, which keeps them exact.
std::string Number(double value) {
    return engine::NumberFormat::General(static_cast<float>(value));
}

// A summary value as one CSV cell: lists joined with ";", numbers in their short form.
std::string Cell(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return Number(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Null and objects give an empty cell. An array recurses, so a list of Gun and Saw becomes
    // Gun;Saw.
    if (!value.is_array()) return "";
    std::string joined;
    for (const Json& item : value) {
        if (!joined.empty()) joined += ';';
        joined += Cell(item);
    }
    return joined;
}

// Every summary field that fits a cell, in name order.
std::vector<std::string> SummaryColumns(const std::vector<RunRecord>& runs) {
    std::set<std::string> names;
    for (const RunRecord& r : runs)
        for (const auto& [key, value] : r.summary.items())
            if (!value.is_object()) names.insert(key);
    return {names.begin(), names.end()};
}

// Row 0 is the header, and the other rows have its width: six fixed cells, then one per summary
// column.
std::vector<std::vector<std::string>> Table(const std::vector<RunRecord>& runs) {
    const std::vector<std::string> columns = SummaryColumns(runs);
    std::vector<std::string> header{"run", "level", "vehicle", "seed", "exitStatus", "deathTime"};
    header.insert(header.end(), columns.begin(), columns.end());
    std::vector<std::vector<std::string>> rows{header};
    for (const RunRecord& r : runs) {
        const BalanceRun& run = r.outcome.run;
        const auto death = r.DeathTime();
        std::vector<std::string> row{run.Id(),
                                     std::to_string(run.level),
                                     std::to_string(run.vehicle),
                                     std::to_string(run.seed),
                                     std::to_string(r.outcome.exitStatus),
                                     death ? Number(*death) : ""};
        // operator[] on a const json needs the key to exist, so contains is asked first; a run
        // that lacks a field gets an empty cell and the columns stay aligned.
        for (const std::string& c : columns)
            row.push_back(r.summary.contains(c) ? Cell(r.summary[c]) : "");
        rows.push_back(std::move(row));
    }
    return rows;
}

bool WriteCsv(const std::vector<std::vector<std::string>>& rows, const fs::path& file) {
    std::ofstream out(file);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out << (i ? "," : "") << CsvField(row[i]);
        out << "\n";
    }
    // Closing flushes the buffer, so a full disk shows in the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

// The pointers lead into runs, which has to outlive the map and must not be resized meanwhile.
std::map<int, std::vector<const RunRecord*>> ByLevel(const std::vector<RunRecord>& runs) {
    std::map<int, std::vector<const RunRecord*>> levels;
    for (const RunRecord& r : runs)
        levels[r.outcome.run.level].push_back(&r);
    return levels;
}

// Rows are in time order, so a run's last row holds its longest time. Without rows the result is
// 0, which still gives the survival curve its point at 0.
float LongestTimeline(const std::vector<const RunRecord*>& runs) {
    float longest = 0.0f;
    for (const RunRecord* r : runs)
        if (!r->timeline.empty()) longest = std::max(longest, r->timeline.back().time);
    return longest;
}

// Mean kills and player level of the runs still going at each time.
void WriteProgress(const std::vector<const RunRecord*>& runs, const fs::path& file) {
    std::ofstream out(file);
    out << "# time kills playerLevel\n";
    // The 1e-3 slack here and in the search keeps float rounding in t from dropping the last step
    // or a row that sits on it.
    for (float t = 0.0f; t <= LongestTimeline(runs) + 1e-3f; t += progressStep) {
        double kills = 0.0, level = 0.0;
        int going = 0;
        for (const RunRecord* r : runs) {
            // The first row at or after t stands for the run. A run whose last row is at 25 counts
            // at 0, 10 and 20 and is out of the mean from 30 on.
            auto row = std::find_if(r->timeline.begin(), r->timeline.end(),
                                    [t](const TimelineRow& x) { return x.time >= t - 1e-3f; });
            if (row == r->timeline.end()) continue;
            kills += row->kills;
            level += row->playerLevel;
            ++going;
        }
        if (going > 0)
            out << Number(t) << " " << Number(kills / going) << " " << Number(level / going) << "\n";
    }
}

// Each level gets its own pair of files, named with the prefixes that WriteScript passes to
// LevelLines.
void WriteLevelData(const std::map<int, std::vector<const RunRecord*>>& levels, const fs::path& folder) {
    for (const auto& [level, runs] : levels) {
        std::ofstream survival(folder / ("survival_L" + std::to_string(level) + ".dat"));
        survival << "# time aliveShare\n";
        for (const auto& [t, share] : SurvivalCurve(runs, LongestTimeline(runs), survivalStep))
            survival << Number(t) << " " << Number(share) << "\n";
        WriteProgress(runs, folder / ("progress_L" + std::to_string(level) + ".dat"));
    }
}

// Names go into gnuplot's data files inside double quotes.
std::string PlotLabel(std::string name) {
    std::replace(name.begin(), name.end(), '"', '\'');
    return "\"" + name + "\"";
}

std::set<int> Vehicles(const std::vector<RunRecord>& runs) {
    std::set<int> vehicles;
    for (const RunRecord& r : runs)
        vehicles.insert(r.outcome.run.vehicle);
    return vehicles;
}

// damage.dat has a line per weapon with its percentage. winrate.dat has a line per level and a
// column per vehicle, in ascending order, under a header line that gnuplot uses for the key.
void WriteShareData(const std::vector<RunRecord>& runs, const fs::path& folder) {
    std::ofstream damage(folder / "damage.dat");
    for (const auto& [weapon, share] : DamageShares(runs))
        damage << PlotLabel(weapon) << " " << Number(share * 100.0) << "\n";
    std::ofstream wins(folder / "winrate.dat");
    const std::set<int> vehicles = Vehicles(runs);
    wins << "level";
    for (int v : vehicles)
        wins << " \"vehicle " << v << "\"";
    wins << "\n";
    for (const auto& [level, rates] : WinRates(runs)) {
        wins << "\"level " << level << "\"";
        // The rows need the same columns, so a vehicle not played on this level gets 0 as a
        // filler.
        for (int v : vehicles)
            wins << " " << (rates.count(v) ? Number(rates.at(v) * 100.0) : "0");
        wins << "\n";
    }
}

// A line per level, each level in the same colour on every plot. Drawn last level first, so an
// easy level whose runs all live stays visible over the others at the top (the key is inverted to
// list level 0 first).
std::string LevelLines(const std::map<int, std::vector<const RunRecord*>>& levels, const std::string& prefix,
                       const std::string& columns) {
    std::string lines;
    // Counts down with the reversed walk: of levels 0, 1 and 2, level 2 is drawn first with line
    // type 3 and level 0 last with 1. The colour follows the position in the map, not the level
    // number.
    int colour = static_cast<int>(levels.size());
    for (auto it = levels.rbegin(); it != levels.rend(); ++it, --colour)
        lines += std::string(lines.empty() ? "" : ", ") + "'" + prefix + std::to_string(it->first) +
                 ".dat' using " + columns + " with lines lw 2 lt " + std::to_string(colour) +
                 " title 'level " + std::to_string(it->first) + "'";
    return lines;
}

// One bar per vehicle side by side over each level's tick, its percentage on top (a 0 % bar shows
// its label, not nothing).
std::string WinRatePlot(std::size_t levels, std::size_t vehicles) {
    std::ostringstream gp;
    // Column 1 is the level name, so vehicles start at c = 2. $0 is the row number, and x(c)
    // centres the bars on it: with n = 2, w is 0.4 and the bars stand at -0.2 and +0.2 around the
    // tick. The 0.8 leaves a gap between levels, and 109 leaves room for the label over a 100 %
    // bar.
    gp << "set output 'winrate.png'\nset title 'Win rate per level and vehicle'\nset key autotitle "
          "columnheader\n"
       << "set xtics norotate\nset ylabel 'runs won (%)'\nset yrange [0:109]\n"
       << "n = " << vehicles << "\nw = 0.8 / n\nset boxwidth w\nset xrange [-0.6:" << levels << " - 0.4]\n"
       << "x(c) = $0 + (c - 2 - (n - 1) / 2.0) * w\n"
       << "plot 'winrate.dat' using 0:(0):xtic(1) with points pt -1 notitle, "
       << "for [c=2:n+1] 'winrate.dat' using (x(c)):c with boxes, "
       << "for [c=2:n+1] 'winrate.dat' using (x(c)):c:(sprintf('%.0f%%', column(c))) with labels offset "
          "0,0.8 "
          "notitle\n";
    return gp.str();
}

// Settings stay in force from one plot to the next, so later blocks undo earlier ones: [*:*] drops
// the survival plot's fixed range, and autofreq the ticks at 120 s. The progress image is a
// multiplot of columns 2 and 3 of the same files. Paths are relative, so gnuplot has to run in the
// report folder. `vehicles` has to equal the number of vehicle columns in winrate.dat.
void WriteScript(const std::map<int, std::vector<const RunRecord*>>& levels, std::size_t vehicles,
                 const fs::path& file) {
    std::ofstream gp(file);
    gp << "set terminal pngcairo size 900,520 font 'DejaVu Sans,11'\nset grid\nset key outside right invert\n"
       << "set output 'survival.png'\nset title 'Runs alive against time played'\n"
       << "set xlabel 'time played (s)'\nset ylabel 'share of runs alive'\nset yrange [0:1.05]\n"
       << "plot " << LevelLines(levels, "survival_L", "1:2") << "\n"
       << "set output 'progress.png'\nset multiplot layout 1,2 title 'Mean of the runs still going'\n"
       << "set key inside top left invert\nset xtics 120\n"
       << "set yrange [*:*]\nset title 'kills'\nset ylabel 'kills'\nplot "
       << LevelLines(levels, "progress_L", "1:2")
       << "\nset title 'player level'\nset ylabel 'player level'\nplot "
       << LevelLines(levels, "progress_L", "1:3") << "\nunset multiplot\n"
       << "set output 'damage.png'\nset title 'Share of all damage dealt, per weapon'\nset style fill solid "
          "0.8\n"
       << "set key outside right noinvert\nset xtics autofreq\n"
       << "set boxwidth 0.7\nset xlabel ''\nset ylabel 'damage share (%)'\nset yrange [0:*]\nset xtics "
          "rotate by -30\n"
       << "plot 'damage.dat' using 2:xtic(1) with boxes notitle\n"
       << WinRatePlot(levels.size(), vehicles);
}

// gnuplot in the report folder, no shell between; false when it is missing or fails.
bool RunGnuplot(const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Changes the folder of the child only; the caller's working directory stays. _exit ends
        // the child without running the parent's exit handlers or flushing its copied buffers.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // Takes gnuplot's output and errors; if it can't be opened, they go where the parent's go.
        const int log = ::open("gnuplot.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::execlp("gnuplot", "gnuplot", "plots.gp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // execlp returns only when it fails, and the child then ends with 127, so a missing gnuplot
    // reads as false here, like a non-zero exit or a death by signal.
    return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

void WriteHtml(const std::vector<std::vector<std::string>>& rows, const std::vector<RunRecord>& runs,
               bool plotted, const fs::path& file) {
    std::ofstream html(file);
    html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Scrapdrive balance</title>\n"
         << "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;font-size:12px}"
         << "td,th{border:1px solid #ccc;padding:2px 6px}img{max-width:100%}</style></head><body>\n"
         << "<h1>Scrapdrive balance: " << runs.size() << " autopilot runs</h1>\n<h2>Win rates</h2>\n<table>"
         << "<tr><th>level</th><th>vehicle</th><th>won</th></tr>\n";
    // Unlike in winrate.dat, a level and vehicle that were not played together get no row.
    for (const auto& [level, rates] : WinRates(runs))
        for (const auto& [vehicle, rate] : rates)
            html << "<tr><td>" << level << "</td><td>" << vehicle << "</td><td>"
                 << engine::NumberFormat::Percent(static_cast<float>(rate)) << "</td></tr>\n";
    html << "</table>\n";
    if (plotted)
        for (const char* plot : plots)
            html << "<p><img src=\"" << plot << ".png\" alt=\"" << plot << "\"></p>\n";
    else
        html << "<p>No plots: gnuplot was not found or failed (see gnuplot.log).</p>\n";
    html << "<h2>Every run (<a href=\"runs.csv\">runs.csv</a>)</h2>\n<table>\n";
    // Row 0 becomes the heading cells. Cells are escaped because summary strings such as weapon
    // names may hold markup characters.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        html << "<tr>";
        for (const std::string& cell : rows[i])
            html << (i ? "<td>" : "<th>") << HtmlEscape(cell) << (i ? "</td>" : "</th>");
        html << "</tr>\n";
    }
    html << "</table>\n</body></html>\n";
}

} // namespace

// A missing result reads as an empty string, so a run without a summary counts as not won.
bool RunRecord::Won() const {
    return summary.value("result", std::string()) == "won";
}

// The last time health fell to zero, since a revive can bring the car back: health 40, 0, 60, 0 at
// 1, 2, 3 and 4 s gives 4. A run that was not lost has no death time, even if its health once
// reached zero.
std::optional<float> RunRecord::DeathTime() const {
    if (summary.value("result", std::string()) != "lost") return std::nullopt;
    std::optional<float> death;
    for (std::size_t i = 0; i < timeline.size(); ++i)
        if (timeline[i].health <= 0.0f && (i == 0 || timeline[i - 1].health > 0.0f)) death = timeline[i].time;
    // A run that stops in the step the car died leaves no zero row: its last row is within a second.
    if (!death && !timeline.empty()) death = timeline.back().time;
    // Without timeline rows the summary's timer has to do, or 0 if that is missing too.
    if (!death) death = summary.value("timer", 0.0f);
    return death;
}

// Takes columns by position, so Timeline's Header has to keep time, kills, playerLevel and health
// in front. A row with fewer than four numbers is dropped, and a missing file gives no rows.
std::vector<TimelineRow> ReadTimeline(const fs::path& file) {
    std::ifstream in(file);
    std::vector<TimelineRow> rows;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        TimelineRow row;
        if (std::sscanf(line.c_str(), "%f,%f,%f,%f", &row.time, &row.kills, &row.playerLevel, &row.health) ==
            4)
            rows.push_back(row);
    }
    return rows;
}

RunRecord ReadRunRecord(const BalanceOutcome& outcome) {
    RunRecord record{outcome, Json::object(), ReadTimeline(outcome.folder / "timeline.csv")};
    std::ifstream in(outcome.folder / "summary.json");
    // With exceptions turned off, a missing or broken file gives a discarded value instead of a
    // throw. That is not an object, so summary stays the empty object, which the later value()
    // calls need: they throw on other types.
    Json summary = Json::parse(in, nullptr, false);
    if (summary.is_object()) record.summary = std::move(summary);
    return record;
}

// With four runs of which one died at 12 s, a step of 5 gives 1 at 10 and 0.75 at 15. Runs that
// were won or were still running at their end have no death time and count as alive past it.
std::vector<std::pair<float, double>> SurvivalCurve(const std::vector<const RunRecord*>& runs, float until,
                                                    float step) {
    std::vector<std::pair<float, double>> curve;
    // Guards the division by runs.size() and a loop that a zero step would never finish.
    if (runs.empty() || !(step > 0.0f)) return curve;
    for (float t = 0.0f; t <= until + 1e-3f; t += step) {
        const auto alive = std::count_if(runs.begin(), runs.end(), [t](const RunRecord* r) {
            const auto death = r->DeathTime();
            return !death || *death > t;
        });
        curve.emplace_back(t, static_cast<double>(alive) / static_cast<double>(runs.size()));
    }
    return curve;
}

// Sums over the runs before dividing, so a run with much damage weighs more: Gun 30 and Saw 10 in
// one run and Gun 60 in another give 0.9 and 0.1.
std::map<std::string, double> DamageShares(const std::vector<RunRecord>& runs) {
    std::map<std::string, double> damage;
    double total = 0.0;
    for (const RunRecord& r : runs) {
        const Json weapons = r.summary.value("weaponDamage", Json::object());
        for (const auto& [weapon, amount] : weapons.items())
            if (amount.is_number() && amount.get<double>() > 0.0) {
                damage[weapon] += amount.get<double>();
                total += amount.get<double>();
            }
    }
    // Only positive amounts make an entry, so total is above zero whenever this loop has something
    // to divide.
    for (auto& [weapon, amount] : damage)
        amount /= total;
    return damage;
}

// Three wins in ten runs give 0.3, and a failed run still counts as played. A pair gets its entry
// only through a run, so the division has at least 1 below.
std::map<int, std::map<int, double>> WinRates(const std::vector<RunRecord>& runs) {
    std::map<int, std::map<int, std::pair<int, int>>> counts; // won, played
    for (const RunRecord& r : runs) {
        auto& [won, played] = counts[r.outcome.run.level][r.outcome.run.vehicle];
        won += r.Won() ? 1 : 0;
        ++played;
    }
    std::map<int, std::map<int, double>> rates;
    for (const auto& [level, vehicles] : counts)
        for (const auto& [vehicle, c] : vehicles)
            rates[level][vehicle] = static_cast<double>(c.first) / c.second;
    return rates;
}

bool WriteBalanceReport(const std::vector<RunRecord>& runs, const fs::path& folder, std::ostream& messages) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const auto rows = Table(runs);
    // Only runs.csv decides the result; a report without plots still counts as written.
    if (!WriteCsv(rows, folder / "runs.csv")) {
        messages << "balance: cannot write " << (folder / "runs.csv").string() << "\n";
        return false;
    }
    const auto levels = ByLevel(runs);
    WriteLevelData(levels, folder);
    WriteShareData(runs, folder);
    WriteScript(levels, Vehicles(runs).size(), folder / "plots.gp");
    // Needs the data files and plots.gp complete, which they are once each writer has returned and
    // its stream has closed.
    const bool plotted = RunGnuplot(folder);
    if (!plotted)
        messages << "balance: no plots (gnuplot missing or failed, see gnuplot.log); install gnuplot-nox\n";
    WriteHtml(rows, runs, plotted, folder / "index.html");
    return true;
}

// A field with a comma, quote or line break is quoted and its quotes are doubled: 6" gun becomes
// "6"" gun". Lists joined with ; need none of this by themselves.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Goes character by character, so the & of an inserted entity isn't escaped again.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace app
