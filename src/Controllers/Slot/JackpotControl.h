#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Label;
}

namespace casino {

/// The progressive jackpot pools of the machines.
// TODO(jackpot): not built yet; behaves as a closed feature.
class JackpotControl : public Singleton<JackpotControl> {
public:
    /// Keeps a label counting a machine's pool for as long as it is on screen.
    void addUI(int themeId, Ref<Label> label) {}
    void onEnterTheme(int themeId, std::optional<Coins> pool) {}
    void onExitTheme() {}
    void syncCoins(int themeId, Coins pool, bool forced) {}
    void resetCoins(int themeId, std::optional<Coins> pool) {}
};

}
