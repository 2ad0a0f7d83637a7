#pragma once

#include "Model/Theme/Machine.h"
#include "UI/common/Scene.h"
#include "harness/GameTest.h"

#include <gmock/gmock.h>

namespace casino {

/// A machine on an empty scene, with a controller that is never asked to spin: the test sets the result and drives the
/// reels itself. Any machine borrows King Gold's art.
class MachineRig : public tools::GameTest {
protected:
    static constexpr int kArtId = 10084;

    template <class Machine, class Prepare>
    Machine& build(Prepare prepare) {
        game.startBare({"theme_resource/theme10084", "res/commonLayout", "res/commonWinNotify"});
        auto machine = createWith<Machine>([&](Machine& fresh) {
            fresh.replace_id = kArtId;
            prepare(fresh);
        });
        return static_cast<Machine&>(mount(std::move(machine)));
    }

    Theme& mount(Owned<Theme> machine) {
        theme = machine;
        ctl = create<ThemeControl>(*theme);
        theme->setControl(*ctl);
        Scene::current()->addNode(machine);
        game.step();
        return *theme;
    }

    /// Makes a result the current one, scans it and shows its symbols.
    void setResult(std::string_view json) {
        ctl->rets = tools::json(json);
        theme->genSpecials();
        const SymbolMatrix matrix = ctl->getRetMatrix();
        for (int reel : matrix.indices())
            for (int row : matrix[reel].indices())
                theme->changeItemKey({reel, row}, matrix[reel][row]);
    }

    /// What a reel shows on a run of rows, from the bottom up.
    SymbolList shown(int reel, int first, int last) const {
        SymbolList keys;
        for (int row : range(first, last))
            keys.push(theme->retCell({reel, row})->key);
        return keys;
    }

    /// Runs frames until the condition holds, and gives the seconds that took.
    double secondsUntil(const std::function<bool()>& condition) {
        const double start = game.elapsed();
        game.waitUntil(condition);
        return game.elapsed() - start;
    }

    void TearDown() override {
        ctl.reset();
        GameTest::TearDown();
    }

    Ref<Theme> theme;
    Owned<ThemeControl> ctl;
};

}
