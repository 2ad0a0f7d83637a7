/*
 * Runs a game server inside the test's own process, handing requests straight to it and catching
 * replies in a callback. A test sets the options first, then open() writes the recipe, loads the
 * content and starts the server; logIn() and enter() follow, or play() does all three. The clock
 * reads a plain field, so a test moves time by assigning to it.
 */
#pragma once

#include "painter/Content.h"
#include "server/GameServer.h"
#include "server/Handlers.h"
#include "server/slots/Machine.h"
#include "shell/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace standin {

inline Value json(std::string_view text) {
    return Value::fromJson(text).value();
}

/// A server with machine 1, made from a test's recipe, and a client's end of one connection to it.
class ServerTable : public testing::Test {
protected:
    static constexpr Coins kTotalBet = 1000;

    void open(const std::string& recipe = "") {
        recipes_.write("machines/test.yaml", "machine: 1\ntitle: Test\ngrid: 5x3\n" + recipe);
        content.emplace(ContentOptions{.recipeFolders = {projectRecipeFolder(), recipes_.path()}});
        restartServer();
    }

    void restartServer() {
        options.clock = [this] { return now; };
        options.onFault = [this](const std::string& fault) { faults.push(fault); };
        server.emplace(*content, options);
        // The connection is replaced along with the server, so a test logs in again after a
        // restart.
        session_ = {.send = [this](const Value& frame) { answer_ = frame[2]; }};
    }

    /// Absent when nothing came back.
    Value ask(const char* command, const Value& payload = Value::map()) {
        // Cleared first, so that a command without a reply doesn't return the previous one's.
        answer_ = {};
        server->handle(session_, Value::list({command, payload}));
        return answer_;
    }

    Value logIn(const Value& more = {}) { return ask("login", Value::map({{"duid", "device"}}).merge(more)); }
    Value enter() { return ask("enter_theme", Value::map({{"theme_id", 1}})); }
    void play(const std::string& recipe = "") {
        open(recipe);
        logIn();
        enter();
    }

    Value batch(const Value& more = {}) {
        const int lines = server->machine(1).betLines;
        // The stake is split over the machine's lines, so the total stays kTotalBet for any
        // recipe: with 50 lines the bet sent is 20.
        const Value request = Value::map({{"count", 3}, {"bet", 1.0 * kTotalBet / lines}, {"lines", lines}});
        return ask("batch_spin", request.clone().merge(more))["list"];
    }

    Value spin(const Value& episode = {}) {
        if (episode) server->forced().push(episode);
        return batch()[1];
    }

    Account& account() { return *server->accounts().find(session_.accountId); }
    /// A message of the logged-in player's, for calling a feature's code directly.
    Request request(const char* command) { return {*server, session_, command, Value::map()}; }

    // A reported fault fails the test even if its expectations held, so a test that provokes one
    // takes it out of the list.
    void TearDown() override {
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }

    double now = 1'700'000'000;
    ServerOptions options{.player = Player::Veteran};
    List<std::string> faults;
    std::optional<Content> content;
    std::optional<GameServer> server;

private:
    platform::TempFolder recipes_;
    Session session_;
    Value answer_;
};

}
