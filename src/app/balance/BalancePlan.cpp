/*
 * Turns the words after "balance" into a BalancePlan or one error text. ParseBalancePlan gives a
 * Reader the defaults and lets it walk the words, each option taking the word after it as its
 * value. List options go through ParseNumberList, which splits at commas and hands the pieces to
 * AppendRange. The walk stops at the first error, and the plan is then only partly filled.
 */
#include "app/balance/BalancePlan.h"

#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace app {

namespace {

// Longer lists than this are a typing slip, not a balance run anyone waits for.
constexpr long longestList = 10000;
// A level lasts minutes; an hour of game time per run is plenty.
constexpr float longestRun = 3600.0f;
constexpr unsigned mostJobs = 256;

// Takes the whole text or nothing: "12x", "", "-3" and a number too big for long give nullopt.
std::optional<long> ParseWhole(std::string_view text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

// Appends one piece, "4" or "0-4". A missing end, as in "3-", or a falling range, as in "4-0", is
// refused.
bool AppendRange(std::string_view part, std::vector<long>& out) {
    const std::size_t dash = part.find('-');
    const auto first = ParseWhole(part.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : ParseWhole(part.substr(dash + 1));
    if (!first || !last || *last < *first) return false;
    // Tested before the loop, so a huge range costs no memory. The limit counts what earlier
    // pieces added: "0-9999" just fits, and "0-9999,5" is refused.
    if (*last - *first >= longestList - static_cast<long>(out.size())) return false;
    for (long v = *first; v <= *last; ++v)
        out.push_back(v);
    return true;
}

// Converts without a check: List has already refused values above the target type's maximum, and
// ParseWhole negative ones.
template <class T> std::vector<T> Narrow(const std::vector<long>& values) {
    return std::vector<T>(values.begin(), values.end());
}

// Walks the words with i: Value moves it onto the option's value, and the loop in Run then steps
// past that.
struct Reader {
    const std::vector<std::string>& words;
    BalancePlan plan;
    std::string error;
    std::size_t i = 0;

    bool Value(const std::string& flag, std::string& out) {
        if (i + 1 >= words.size()) {
            error = flag + " needs a value";
            return false;
        }
        out = words[++i];
        return true;
    }
    bool List(const std::string& flag, std::vector<long>& out, long highest) {
        std::string text;
        if (!Value(flag, text)) return false;
        auto values = ParseNumberList(text);
        // max_element needs a non-empty list, which ParseNumberList guarantees when it succeeds.
        if (!values || *std::max_element(values->begin(), values->end()) > highest) {
            error = flag + " needs numbers like 0-4 or 1,3,5, got \"" + text + "\"";
            return false;
        }
        out = std::move(*values);
        return true;
    }
    // A failed Value or List makes its condition false, and the chain runs on to the last branch;
    // the error.empty() test there keeps the message already set. A repeated option replaces the
    // earlier value.
    void Option(const std::string& flag) {
        std::vector<long> values;
        std::string text;
        if (flag == "--levels" && List(flag, values, std::numeric_limits<int>::max()))
            plan.levels = Narrow<int>(values);
        else if (flag == "--vehicles" && List(flag, values, std::numeric_limits<int>::max()))
            plan.vehicles = Narrow<int>(values);
        else if (flag == "--seeds" && List(flag, values, std::numeric_limits<unsigned>::max()))
            plan.seeds = Narrow<unsigned>(values);
        else if (flag == "--seconds" && Value(flag, text))
            Seconds(text);
        else if (flag == "--jobs" && Value(flag, text))
            Jobs(text);
        else if (flag == "--out" && Value(flag, text))
            plan.out = text;
        else if (flag == "--data" && Value(flag, text))
            plan.data = text;
        else if (error.empty() && flag != "--levels" && flag != "--vehicles" && flag != "--seeds")
            error = "balance: unknown option " + flag;
    }
    void Seconds(const std::string& text) {
        auto v = engine::NumberFormat::ParseInvariantFloat(text);
        // Written as !(v > 0) to refuse NaN too, which v <= 0 would let through. 3600 itself is
        // taken.
        if (!v || !(*v > 0.0f) || *v > longestRun)
            error = "--seconds needs a number of seconds up to 3600, got \"" + text + "\"";
        else
            plan.seconds = *v;
    }
    void Jobs(const std::string& text) {
        auto v = ParseWhole(text);
        if (!v || *v < 1 || *v > static_cast<long>(mostJobs))
            error = "--jobs needs a whole number from 1 to 256, got \"" + text + "\"";
        else
            plan.jobs = static_cast<unsigned>(*v);
    }
    void Run() {
        for (; i < words.size() && error.empty(); ++i)
            Option(words[i]);
        if (error.empty() && (plan.out.empty() || plan.out == "/")) error = "--out needs a folder of its own";
    }
};

} // namespace

std::string BalanceRun::Id() const {
    std::string id = "L";
    id += std::to_string(level);
    id += "_V";
    id += std::to_string(vehicle);
    id += "_S";
    id += std::to_string(seed);
    return id;
}

// Seeds vary fastest: the defaults give 5 x 1 x 10 = 50 runs, L0_V1_S1 first and L0_V1_S2 next.
std::vector<BalanceRun> BalancePlan::Runs() const {
    std::vector<BalanceRun> runs;
    for (int level : levels)
        for (int vehicle : vehicles)
            for (unsigned seed : seeds)
                runs.push_back({level, vehicle, seed});
    return runs;
}

// "0-2,4" gives 0, 1, 2 and 4. One bad piece, an empty one included (as in "1,"), refuses the
// whole text, so a returned list has at least one number.
std::optional<std::vector<long>> ParseNumberList(const std::string& text) {
    std::vector<long> values;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        if (!AppendRange(rest.substr(0, comma), values)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

BalancePlanResult ParseBalancePlan(const std::vector<std::string>& words, unsigned cores) {
    Reader reader{words, {}, {}};
    // hardware_concurrency may return 0 when the count isn't known; a plan needs at least one job.
    reader.plan.jobs = cores > 0 ? cores : 1;
    reader.Run();
    return {std::move(reader.plan), std::move(reader.error)};
}

std::string BalanceUsage() {
    return "usage: scrapdrive balance [--levels 0-4] [--vehicles 1] [--seeds 1-10] [--seconds 900]\n"
           "                          [--jobs N] [--out DIR] [--data DIR]\n"
           "  plays the autopilot headless over every level x vehicle x seed, N runs at once\n"
           "  (default: one per core), and writes DIR/runs.csv, plots and DIR/index.html\n";
}

} // namespace app
