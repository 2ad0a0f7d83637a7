/*
 * Sets the server's figures beside the client's: level curves, balance, machine list and pay
 * lines. One test plays real spins and reads the client's own reports; the others compare the two
 * sides' tables directly.
 */
#include "Model/Levels.h"
#include "dataconfig/Economy.h"
#include "dataconfig/PayLines.h"
#include "harness/Client.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "server/Levels.h"
#include "server/slots/Machine.h"
#include "shell/TempFolder.h"

// The server shares no code with the client, so what both must know is compared here.

namespace tools {
namespace {

using Mirror = GameTest;
using platform::List;
using platform::range;

TEST_F(Mirror, TheLevelCurvesAreTheClients) {
    for (int economy : {0, 1, 2}) {
        // The client's curve follows the economy of the running game, so each economy needs a
        // world of its own.
        Harness played({.economy = economy});
        played.startBare();
        for (int level : range(1, 1000))
            ASSERT_EQ(standin::levelStart(economy, level), casino::expOfLevel(casino::economy(), level, true))
                << "economy " << economy << ", level " << level;
    }
}

TEST_F(Mirror, TheClientFindsNothingWrongWithItsExperienceOrItsQueuedResults) {
    constexpr int kExperienceReport = 2;
    game.options.player = Player::New;
    game.options.batchSize = 3;
    game.account().setCoins(50'000'000);
    game.enter(client::builtMachines().front());
    game.force("free_spins");
    for (int spins = 0; spins < 24; ++spins) {
        game.spin();
        game.playOut();
    }
    // Without levels gained, the absence of experience reports would prove nothing.
    EXPECT_GT(client::level(), 2);
    for (const Value& report : game.sent("bug"))
        EXPECT_NE(report["type"], kExperienceReport) << report.toJson();

    // The client's balance before the restart must be the account's after the next login, so no
    // queued result is lost or counted twice.
    const std::int64_t shown = game.coins();
    game.restart();
    game.waitUntil([&] { return game.link().isLoggedIn(); });
    EXPECT_EQ(game.account().coins(), shown);
}

TEST_F(Mirror, TheCatalogueHoldsExactlyTheMachinesThatAreBuilt) {
    EXPECT_EQ(Value(game.server().machineIds()), Value(client::builtMachines()));
}

TEST_F(Mirror, TheStandardLinesAreTheClients) {
    const platform::TempFolder recipes;
    recipes.write("three.yaml", "machine: 3\ntitle: Three\ngrid: 5x3\nplay: {lines: 99}");
    recipes.write("four.yaml", "machine: 4\ntitle: Four\ngrid: 5x4\nplay: {lines: 50}");
    game.options.recipeFolders = {recipes.path()};
    // The machine ids equal their row counts, so `rows` picks both the client's table and the
    // server's machine.
    for (int rows : {3, 4}) {
        List<List<int>> lines;
        // The client counts rows from 0 and the server from 1: {1, 1, 1, 1, 1} becomes {2, 2, 2,
        // 2, 2}.
        for (const auto& line : casino::quor::PAYTABLES(rows))
            lines.push({line[0] + 1, line[1] + 1, line[2] + 1, line[3] + 1, line[4] + 1});
        EXPECT_EQ(game.server().machine(rows).lines, lines);
    }
}

}
}
