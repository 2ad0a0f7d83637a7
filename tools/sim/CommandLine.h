#pragma once

#include "harness/CommandLine.h"
#include "sim/Sim.h"

namespace tools {

/// The options of `sim`: those that drive and sim share, and its own. `machines` takes "all" or ids.
inline void addSimOptions(CLI::App& cli, SimOptions& options, std::vector<std::string>& machines) {
    addGameOptions(cli, options.game);
    cli.add_option("--machines", machines, "all, or ID,ID")->delimiter(',');
    cli.add_option("--spins", options.spins, "on each machine")->check(CLI::NonNegativeNumber);
    cli.add_flag("--faults", options.faults,
                 "slow answers, answers that never come, lost connections, stray taps, failed downloads, kills");
    cli.add_option("--walks", options.walks, "minutes of wandering through the lobby and the store, for each machine")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--spells", options.spells, "spells of damaged replies, for each machine")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--sides", options.sides,
                 "lists where a widget beside the reels meets the machine's own texts, buttons and panels whenever "
                 "play rests; fails on a meeting that the layouts do not ask for");
}

}
