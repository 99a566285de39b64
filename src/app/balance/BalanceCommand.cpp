/*
 * Takes the balance grid from command words to finished report: it parses the plan, lets the
 * runner play the runs, reads each outcome back from its folder and writes the report. Progress
 * and errors go to err, and out gets only the line naming the report. The status is 2 for words
 * that can't be parsed and 1 when the program path, the report or a run fails.
 */
#include "app/balance/BalanceCommand.h"

#include "app/balance/BalancePlan.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRunner.h"

#include <algorithm>
#include <thread>

namespace app {

int RunBalanceCommand(const std::vector<std::string>& words, const std::filesystem::path& dataFolder,
                      std::ostream& out, std::ostream& err) {
    BalancePlanResult parsed = ParseBalancePlan(words, std::thread::hardware_concurrency());
    if (!parsed.error.empty()) {
        err << "scrapdrive: " << parsed.error << "\n" << BalanceUsage();
        return 2;
    }
    BalancePlan plan = std::move(parsed.plan);
    if (plan.data.empty()) plan.data = dataFolder;
    std::error_code ec;
    // Absolute paths keep their meaning in a process that works in another folder.
    plan.data = std::filesystem::absolute(plan.data, ec);
    plan.out = std::filesystem::absolute(plan.out, ec);
    // Linux's link to the running binary, which lets the runner be given this same program.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        err << "scrapdrive: balance cannot find its own program: " << ec.message() << "\n";
        return 1;
    }
    err << "balance: " << plan.Runs().size() << " runs, " << plan.jobs << " at once\n";
    BalanceRunner runner(plan, program);
    std::vector<RunRecord> records;
    for (const BalanceOutcome& outcome : runner.RunAll(err))
        records.push_back(ReadRunRecord(outcome));
    if (!WriteBalanceReport(records, plan.out, err)) return 1;
    // Failed runs are still in the report; they only turn the status to 1.
    const auto failed =
        std::count_if(records.begin(), records.end(), [](const RunRecord& r) { return r.outcome.Failed(); });
    for (const RunRecord& r : records)
        if (r.outcome.Failed())
            err << "balance: run " << r.outcome.run.Id() << " failed with status " << r.outcome.exitStatus
                << " (see " << (r.outcome.folder / "log.txt").string() << ")\n";
    out << "balance: report in " << (plan.out / "index.html").string() << "\n";
    return failed > 0 ? 1 : 0;
}

} // namespace app
