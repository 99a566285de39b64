/*
 * Turns a balance plan into one child process per run and gathers how each ended. RunAll keeps up
 * to `jobs` children going, Start spawns one with the command line from Arguments, and waitpid
 * hands them back in whatever order they end. The map from pid to run index ties an ended child to
 * its outcome, so outcomes stay in the plan's order although StartOrder changes the order of
 * starting.
 */
#include "app/balance/BalanceRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <numeric>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app {

namespace {

// Seconds on the steady clock, so a change of the system's time cannot disturb the estimate; only
// differences between two calls mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int ExitStatus(int raw) {
    // A child ended by a signal has no exit code and gets -1, the value a failed start gets too.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

BalanceRunner::BalanceRunner(BalancePlan plan, std::filesystem::path program)
    : plan_(std::move(plan)), program_(std::move(program)) {}

// The profile, summary and timeline paths all lie in the run's own folder, so runs playing at once
// do not write over each other.
std::vector<std::string> BalanceRunner::Arguments(const BalanceRun& run,
                                                  const std::filesystem::path& folder) const {
    std::vector<std::string> args{"--headless",
                                  "--autopilot",
                                  "--stop-at-end",
                                  "--profile",
                                  (folder / "profile").string(),
                                  "--level",
                                  std::to_string(run.level),
                                  "--stage",
                                  "1",
                                  "--vehicle",
                                  std::to_string(run.vehicle),
                                  "--seed",
                                  std::to_string(run.seed),
                                  "--seconds",
                                  std::to_string(plan_.seconds),
                                  "--summary",
                                  (folder / "summary.json").string(),
                                  "--timeline",
                                  (folder / "timeline.csv").string()};
    if (!plan_.data.empty()) {
        args.push_back("--data");
        args.push_back(plan_.data.string());
    }
    return args;
}

// The run's own process, its output kept in its folder; no shell between (paths are data).
int BalanceRunner::Start(const BalanceRun& run, const std::filesystem::path& folder) const {
    // Creates the run's folder along with the profile; it must exist before the child opens
    // log.txt in it.
    std::filesystem::create_directories(folder / "profile");
    std::vector<std::string> args = Arguments(run, folder);
    args.insert(args.begin(), program_.string());
    // argv points into the strings of args, so args must be complete by here and stay untouched
    // until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "log.txt").string();
    // The child carries these actions out in the order added: stdout goes to the log first, then
    // stderr is made a copy of it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, not -1, hence the test against 0.
    return error == 0 ? pid : -1;
}

std::vector<BalanceOutcome> BalanceRunner::RunAll(std::ostream& progress) {
    const std::vector<BalanceRun> runs = plan_.Runs();
    std::vector<BalanceOutcome> outcomes(runs.size());
    const std::vector<std::size_t> order = StartOrder(runs);
    std::map<pid_t, std::size_t> running;
    std::size_t started = 0, done = 0, failed = 0;
    const double startTime = Now();
    // Books one ended run, whether its process ended or never started. The status is stored first
    // because Failed() reads it.
    auto finish = [&](std::size_t index, int status) {
        outcomes[index].exitStatus = status;
        ++done;
        if (outcomes[index].Failed()) ++failed;
        progress << "\rbalance: " << BalanceProgressLine(done, runs.size(), failed, Now() - startTime)
                 << std::flush;
    };
    while (done < runs.size()) {
        while (started < runs.size() && running.size() < plan_.jobs) {
            const std::size_t next = order[started++];
            const std::filesystem::path folder = plan_.out / "runs" / runs[next].Id();
            // Filled in before the start, so a run that cannot start still reports its folder.
            outcomes[next] = {runs[next], -1, folder};
            const pid_t pid = Start(runs[next], folder);
            if (pid > 0)
                running[pid] = next;
            else
                finish(next, -1);
        }
        // Every start of this round failed, so there is no child to wait for; the loop condition
        // decides whether runs remain.
        if (running.empty()) continue;
        int raw = 0;
        const pid_t pid = ::waitpid(-1, &raw, 0);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        finish(it->second, ExitStatus(raw));
        running.erase(it);
    }
    progress << "\n";
    return outcomes;
}

std::vector<std::size_t> StartOrder(const std::vector<BalanceRun>& runs) {
    std::vector<std::size_t> order(runs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so runs of one level keep the grid's order: levels 1, 3, 3, 2 give the indices 1, 2,
    // 3, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&runs](std::size_t a, std::size_t b) { return runs[a].level > runs[b].level; });
    return order;
}

std::string BalanceProgressLine(std::size_t done, std::size_t total, std::size_t failed, double elapsed) {
    std::string line = std::to_string(done) + "/" + std::to_string(total) + " runs done";
    if (failed > 0) line += ", " + std::to_string(failed) + " failed";
    if (done == 0 || done >= total) return line;
    // Mean time per finished run times the runs left; since elapsed is wall time, parallel jobs
    // are already counted in. 12 of 50 done after 60 s gives 60 / 12 * 38 = 190 s, shown as 03m
    // 10s.
    const double left = elapsed / static_cast<double>(done) * static_cast<double>(total - done);
    const long seconds = std::lround(left);
    char text[48];
    std::snprintf(text, sizeof text, ", about %02ldm %02lds left", seconds / 60, seconds % 60);
    return line + text;
}

} // namespace app
