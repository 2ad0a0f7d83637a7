/*
 * Starts the server from its command line: it parses the options, builds the content, the game and
 * the resource site, sets the game's clock, opens the two ports and serves until run() returns.
 * Everything kept between runs lies under the one folder: accounts, clock and last ports. The
 * ready line is printed only once both ports are open, so whoever started the program can wait for
 * it.
 */
#include "painter/Content.h"
#include "painter/ResourceSite.h"
#include "server/GameServer.h"
#include "server/KeptClock.h"
#include "server/Loopback.h"
#include "shell/Memory.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <cstdio>
#include <fstream>
#include <memory>

using namespace standin;

namespace {

/// A port that is not named is the one of the last run, while that is free: the client remembers its packs by their
/// address, and a running client comes back to the port that it lost.
std::unique_ptr<Loopback> listen(GameServer& game, const ResourceSite& site, const std::string& folder, int gamePort,
                                 int httpPort) {
    const std::string file = folder + "/ports";
    int lastGamePort = 0, lastHttpPort = 0;
    // With no such file, both numbers stay 0, which asks for any free port.
    std::ifstream(file) >> lastGamePort >> lastHttpPort;

    std::unique_ptr<Loopback> loopback;
    try {
        // A port named on the command line goes before the remembered one.
        loopback = std::make_unique<Loopback>(game, site, gamePort ? gamePort : lastGamePort,
                                              httpPort ? httpPort : lastHttpPort);
    } catch (const std::exception&) {
        // The second try drops both remembered ports, even if only one of them was taken. If it
        // throws as well, main reports the error and the exit code is 1.
        loopback = std::make_unique<Loopback>(game, site, gamePort, httpPort);
    }
    // Writes the ports that were really opened, not the ones asked for, since those may have been
    // 0.
    std::ofstream(file) << loopback->gamePort() << ' ' << loopback->httpPort() << '\n';
    return loopback;
}

}

// The try spans the whole body, so an error while starting or serving ends in one line on stderr
// and exit code 1.
int main(int argc, char** argv) try {
    ServerOptions options;
    ContentOptions art;
    std::string folder, player = "new", date;
    int gamePort = 0, httpPort = 0;
    std::vector<std::string> forced;

    CLI::App cli("The stand-in game server and resource server, on this computer only.\n"
                 "Once it listens it prints one line: the two ports, the key that verifies its script pack,\n"
                 "and the client's app folder for these sets.");
    cli.add_option("--folder", folder, "where the accounts and the signing key are kept")->required();
    cli.add_option("--seed", options.seed);
    cli.add_option("--player", player, "what an unknown device starts as")->check(CLI::IsMember({"new", "veteran"}));
    cli.add_option("--economy", options.economy, "the economy of new accounts")->check(CLI::Range(0, 2));
    cli.add_option("--date", date,
                   "the server's clock at the start, such as 2018-11-22; a kept clock only moves on to it");
    cli.add_option("--batch", options.batchSize, "the most results in one answer")->check(CLI::Range(1, 3));
    cli.add_option("--event", options.events, "the timed events that run, such as 0,1,10")->delimiter(',');
    cli.add_option("--sets", art.sets, "the painter's named sets")->delimiter(',');
    cli.add_option("--force", forced, "episodes to play first")->delimiter(',');
    cli.add_option("--port", gamePort, "by default the last run's, or any free one")->check(CLI::Range(0, 65535));
    cli.add_option("--http-port", httpPort, "by default the last run's, or any free one")->check(CLI::Range(0, 65535));
    // On a bad option, or on a request for help, this macro prints the message and returns from
    // main, so nothing below has touched the folder yet.
    CLI11_PARSE(cli, argc, argv);

    platform::returnLargeBuffersAtOnce();
    options.folder = folder + "/accounts";
    options.player = player == "veteran" ? Player::Veteran : Player::New;
    const Content content(art);
    GameServer game(content, options);
    // Episodes are queued in the order given on the command line.
    for (const std::string& episode : forced)
        game.forced().push(episode);

    const ResourceSite site(content, folder);
    // A known folder's clock keeps its lead over the computer's, so the time between runs passes on it too.
    KeptClock clock(folder + "/clock");
    // The computer's time is read once, so that start and keep work from the same moment. The game
    // gets its time before the ports open, so no request can meet an unset clock.
    const double computer = game.options().clock();
    const double now = clock.start(date, kDefaultDate, computer);
    game.setNow(now);
    clock.keep(now, computer);
    // Declared after the game and the site that it is given, so it is destroyed before them.
    const auto loopback = listen(game, site, folder, gamePort, httpPort);
    fmt::print("{} {} {} {}\n", loopback->gamePort(), loopback->httpPort(), site.publicKey(), content.appFolder());
    // Output to a pipe is buffered, and run() does not return while serving, so without the flush
    // the reader would wait for the line in vain.
    std::fflush(stdout);
    loopback->run();
} catch (const std::exception& error) {
    fmt::print(stderr, "casino-server: {}\n", error.what());
    return 1;
}
