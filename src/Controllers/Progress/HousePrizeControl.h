#pragma once

#include "Controllers/Controller.h"

namespace casino {

class Theme;
class ThemeControl;

/// The house prize: a reward for every fifty spins.
// TODO(house prize): not built yet; behaves as a closed feature.
class HousePrizeControl : public Singleton<HousePrizeControl> {
public:
    void initData(const Value& data) {}
    void onEnterTheme(const Value& data, ThemeControl& control) {}
    void onExitTheme() {}
    void showHousePrizeIcon(Theme& theme) {}
    void updateData(const Value& data, bool hasWon) {}
};

}
