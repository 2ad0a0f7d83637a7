#pragma once

#include "Controllers/Controller.h"

namespace casino {

class LobbyFooter;

/// The lobby footer and its timed bonuses.
// TODO(lobby footer): not built yet; behaves as a closed feature.
class LobbyFooterControl : public Singleton<LobbyFooterControl> {
public:
    void oncmd(std::string_view command, const Value& data) {}
    struct SpecialBonusInfo {
        double secondsLeft = 0;
        Coins amount = 0;
        std::optional<double> nextMegaBonusTime;
    };
    SpecialBonusInfo getSpecialBonusInfo() const { return {}; }
    void removeData() {}
    /// Looks again whether a video can be offered.
    void handleVideo() {}

    struct ExtraMegaBonus {
        int multiple = 1;
    };
    /// Kept until the player collects it.
    std::optional<ExtraMegaBonus> extraMegaBonusData;
    /// Set while the daily bonus is due.
    std::optional<Value> dailyBonusData;
    std::optional<Coins> specialBonus;
    /// The seconds until the hourly bonus; absent while it is ready.
    std::optional<double> waitingTime;
    /// Changes with each collected hourly bonus.
    int specialBonusIndex = 0;
    void loadUI() {}
    void setSpecialBaseBonus(std::optional<Coins> amount) {}
    void showMegaBonus(int multiple) {}
    Ref<LobbyFooter> ui;
};

}
