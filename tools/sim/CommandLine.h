/*
 * Binds the sim's command line to its options: the shared game options come first, then the sim's
 * own. Parsing writes straight into the referenced variables, so they must live until it is done.
 */
#pragma once

#include "harness/CommandLine.h"
#include "sim/Sim.h"

namespace tools {

/// The options of `sim`: those that drive and sim share, and its own. `machines` takes "all" or ids.
inline void addSimOptions(CLI::App& cli, SimOptions& options, std::vector<std::string>& machines) {
    addGameOptions(cli, options.game);
    // The list is split at the commas first, so each item is checked alone. An empty string from
    // the validator means accepted, which lets "all" through unchanged.
    cli.add_option("--machines", machines, "all, or ID,ID")
        ->delimiter(',')
        ->transform(CLI::Validator([](std::string& name) { return name == "all" ? "" : Decimal(name); }, "all|ID"));
    cli.add_option("--spins", options.spins, "on each machine")->transform(Decimal);
    cli.add_flag("--faults", options.faults,
                 "slow answers, answers that never come, lost connections, stray taps, failed downloads, kills");
    cli.add_option("--walks", options.walks, "minutes of wandering through the lobby and the store, for each machine")
        ->transform(Decimal);
    cli.add_option("--spells", options.spells, "spells of damaged replies, for each machine")->transform(Decimal);
    cli.add_flag("--sides", options.sides,
                 "lists where a widget beside the reels meets the machine's own texts, buttons and panels whenever "
                 "play rests; fails on a meeting that the layouts do not ask for");
}

}
