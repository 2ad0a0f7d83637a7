/*
 * Opens the machine for the slot screen tests and records callbacks as words in `calls`, which
 * `secondsUntilCall` watches in game time. Call `enter` before `ctl` or `footer`, since both reach
 * through the current scene as a `PlayScene`.
 */
#pragma once

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"

namespace casino {

/// King Gold, open and at rest.
class SlotScreenTest : public tools::GameTest {
protected:
    static constexpr int kMachine = 10084;
    /// A few frames.
    static constexpr double kSlack = 0.07;

    void enter(const std::vector<std::string>& packs = {}) {
        game.startBare(packs);
        game.enter(kMachine);
    }

    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static Footer& footer() { return *ctl().footer; }

    /// A callback that adds a word to `calls`.
    Callback<> note(std::string word) {
        // The lambda holds `this`, so the fixture must outlive the callback.
        return ctl().call([this, word] { calls.push_back(word); });
    }

    double secondsUntil(const std::function<bool()>& condition, double timeout = 30) {
        const double start = game.elapsed();
        game.waitUntil(condition, timeout);
        return game.elapsed() - start;
    }

    double secondsUntilCall(double timeout = 30) {
        // Takes the count as the wait begins, so words already in `calls` don't end it.
        return secondsUntil([this, before = calls.size()] { return calls.size() > before; }, timeout);
    }

    using Words = std::vector<std::string>;
    Words calls;
};

}
