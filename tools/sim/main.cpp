/*
 * Plays the chosen machines in workers and prints a line for each, then the totals and a JSON
 * summary. A report leaves its job as a Value and is rebuilt here, where the totals and failures
 * are added up. The exit code is 0 when every machine passed, 1 when one failed and 2 when an
 * exception ended the command.
 */
#include "core/Runtime.h"
#include "harness/Client.h"
#include "harness/Workers.h"
#include "sim/CommandLine.h"
#include "sim/Sides.h"
#include "sim/Sim.h"
#include "sim/Watchdog.h"

#include <fmt/core.h>

#include <cmath>

using namespace platform;
using namespace tools;

namespace {

// The word "all" counts only when it stands alone; beside other names it is read as a number like
// them. A machine named twice is played twice.
List<int> machinesNamed(const std::vector<std::string>& names) {
    List<int> built = client::builtMachines();
    if (names == std::vector<std::string>{"all"}) return built;
    List<int> ids;
    for (const std::string& name : names) {
        ids.push(Value(name).asInt());
        if (!built.contains(ids.back())) fail(fmt::format("there is no machine {}", name));
    }
    return ids;
}

std::string counts(const SimReport& report) {
    return fmt::format("{} spins, {} faults, {} kills, {} restarts in features, {} damaged fields, {} purchases, {} "
                       "level-ups, {:.0f} s",
                       report.spins, report.faults, report.kills, report.featureRestarts, report.damaged,
                       report.purchases, report.levelUps, report.virtualSeconds);
}

/// Each meeting that the side check found, marked where a layout asks for it.
void printSideMeetings(int id, const SimOptions& options, const SimReport& report) {
    const std::string screen = screenOf(options.game);
    for (const std::string& found : report.sideMeetings) {
        const auto colon = found.find(": ");
        // In "rest: badge over button" the colon is at 4, so the meeting starts at 6. Only the
        // first separator splits, and a text without one is taken whole.
        const std::string_view meeting = std::string_view(found).substr(colon == std::string::npos ? 0 : colon + 2);
        fmt::print("  side {} {}{}: {}\n", id, screen, isAsked(askedMeetings(), id, screen, meeting) ? ", asked" : "",
                   found);
    }
}

int play(const List<int>& ids, const SimOptions& options, int workers) {
    if (ids.empty()) fail("there is no machine to play");
    const double started = Clock::systemNow();
    SimReport total;
    int failures = 0;
    const auto job = [&](int index) {
        // Interval timers do not pass to forked children, so the job starts the watch itself,
        // before the machine is played.
        watchdog::start();
        return Value(simulate(ids[index], options));
    };
    // The index ties an outcome to its machine, so the line and the repeat command name the right
    // one.
    runInWorkers(ids.size(), workers, job, [&](int index, const Value& outcome) {
        const SimReport report = SimReport::from(outcome);
        total.add(report);
        fmt::print("{} {}: {}, run {}{}\n", report.failure.empty() ? "ok    " : "FAILED", ids[index], counts(report),
                   report.digest, report.barrier.empty() ? "" : "; by design " + report.barrier);
        printSideMeetings(ids[index], options, report);
        if (report.failure.empty()) return;
        ++failures;
        fmt::print("{}\nto repeat it: {}\n", report.failure, repeatCommand(ids[index], options));
    });

    // Virtual time is rounded to tenths and wall time to hundredths: 12.34 virtual seconds become
    // 12.3.
    const Value summary = Value::map({{"machines", ids.size()},
                                      {"spins", total.spins},
                                      {"faults", total.faults},
                                      {"virtual_s", std::round(total.virtualSeconds * 10) / 10},
                                      {"wall_s", std::round((Clock::systemNow() - started) * 100) / 100},
                                      {"failures", failures}});
    fmt::print("in all: {}\n{}\n", counts(total), summary.toJson());
    return failures == 0 ? 0 : 1;
}

}

int main(int argc, char** argv) try {
    // Feeding after every frame makes the time limit apply to a single frame and not to the whole
    // run.
    SimOptions options{.afterFrame = watchdog::feed};
    std::vector<std::string> machines{"all"};
    int workers = defaultWorkerCount();
    CLI::App cli("Seeded play by real taps, with every episode forced once.");
    addSimOptions(cli, options, machines);
    cli.add_option("--jobs", workers, "how many machines to play at once")
        ->transform(Decimal)
        ->check(CLI::PositiveNumber);
    // This macro returns from main by itself when the arguments are wrong or help is asked for, so
    // nothing below it runs then.
    CLI11_PARSE(cli, argc, argv);

    useNoDevices();
    return play(machinesNamed(machines), options, workers);
} catch (const std::exception& error) {
    fmt::print(stderr, "casino-sim: {}\n", error.what());
    return 2;
}
