#pragma once

#include "Controllers/Footer/LobbyFooterControl.h"
#include "harness/GameTest.h"
#include "harness/Tapper.h"
#include "server/GameServer.h"

namespace casino {

class FooterFixture : public tools::GameTest {
protected:
    static LobbyFooterControl& footer() { return LobbyFooterControl::getInstance(); }

    /// Delivers the state of the hourly bonus, with a base of 10,000 unless the fields say otherwise.
    void announce(std::string_view fields) {
        Value reply = Value::map({{"special_base_bonus", 10'000}, {"special_bonus_count", 1}});
        game.push("collect_special_bonus", reply.merge(tools::json(fields)));
    }

    bool reaches(std::string_view name) { return tools::isWithinReach(game.find(name)); }

    void tapWhenReached(std::string_view name) {
        game.waitUntil([&] { return reaches(name); });
        game.tap(name);
    }

    /// The account has collected this many hourly bonuses, and the next one is ready.
    void setCollected(int count) { game.account().state("hourly_bonus").set("collected", count); }

    void expectBalance(Coins expected) {
        EXPECT_EQ(game.coins(), expected);
        EXPECT_EQ(game.account().coins(), expected);
    }
};

}
