#pragma once

#include "../../plugins/SdkTest.h"
#include "Model/User.h"
#include "server/Account.h"
#include "shell/Preferences.h"

namespace casino {

class OfferTest : public SdkTest {
protected:
    static User& user() { return User::getInstance(); }

    void start(int economy, const std::vector<std::string>& packs = {}) {
        game.options.economy = economy;
        game.startBare(packs);
    }
    /// Waits for a dialog and for its entrance.
    void await(std::string_view dialog, double timeout = 10) {
        game.waitFor(dialog, timeout);
        game.wait(0.6);
    }
    void close() {
        game.back();
        game.wait(0.8);
    }
    /// Pays and collects, and gives the message that had the purchase verified.
    Value buy(std::string_view button) {
        game.tap(button);
        game.waitFor("sandboxBuy");
        game.tap("sandboxBuy");
        await("collectBtn");
        game.tap("collectBtn");
        game.waitUntil([this] { return !game.sees("FinishBuyDialog"); });
        return game.sent("new_pay")[1];
    }
    bool seesStore() { return game.sees("item_1") || game.sees("anniu1"); }
};

}
