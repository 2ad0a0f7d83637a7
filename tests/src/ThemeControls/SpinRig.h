#pragma once

#include "Model/Theme/Machine.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>

namespace casino {

/// For tests that play a machine by taps and watch its controller.
class SpinRig : public tools::GameTest {
protected:
    /// Before the client starts: the recipes of machines that only the test has.
    void addRecipes(const std::string& recipes) {
        folder_.write("TestMachines.yaml", recipes);
        game.options.recipeFolders = {folder_.path()};
    }

    /// Goes straight into a machine, without the lobby and its packs.
    template <class Machine = Theme>
    Machine& enterBare(int id) {
        game.startBare();
        game.enter(id);
        return dynamic_cast<Machine&>(*ctl().theme);
    }

    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }

    void play(const Value& episode = "lose") {
        game.force(episode);
        game.spin();
        game.playOut();
    }

    double secondsUntil(const std::function<bool()>& condition) {
        const double start = game.elapsed();
        game.waitUntil(condition, 120);
        return game.elapsed() - start;
    }

    /// When each reel is given its result, counted from the moment that the result is applied.
    std::vector<double> stopTimes() {
        game.waitUntil([] { return static_cast<bool>(ctl().rets); });
        std::vector<double> times;
        double total = 0;
        for (const Ref<ReelColumn>& reel : ctl().theme->spinLayer->spins)
            times.push_back(total += secondsUntil([&] { return reel->ret.has_value() || !reel->running; }));
        return times;
    }

    static SymbolMatrix board() {
        SymbolMatrix keys = SymbolMatrix::filled(ctl().theme->col, {});
        for (int reel : keys.indices())
            for (int row : range(1, ctl().theme->row))
                keys[reel].push(ctl().theme->retCell({reel, row})->key);
        return keys;
    }

    void expectSettled() { EXPECT_EQ(game.coins(), game.account().coins()); }

private:
    TempFolder folder_;
};

}
