/*
 * Starts the game in a Harness and carries out the commands from stdin until it ends. Only answers
 * go to stdout; the harness's problems follow on stderr, so a program can read every line of
 * stdout as JSON.
 */
#include "drive/Drive.h"
#include "harness/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) try {
    tools::GameOptions options{.player = tools::Player::New};
    CLI::App cli("The game without a window, in virtual time: one command a line on stdin (docs/stand-in.md).");
    tools::addGameOptions(cli, options);
    cli.add_option("--batch", options.batchSize, "the most results in one answer")
        ->transform(tools::Decimal)
        ->check(CLI::Range(1, 3));
    CLI11_PARSE(cli, argc, argv);

    tools::useNoDevices();
    tools::Harness game(options);
    game.start();
    tools::drive(game, std::cin, std::cout);
    std::cerr << game.problems();
} catch (const std::exception& error) {
    std::cerr << "casino-drive: " << error.what() << '\n';
    return 1;
}
