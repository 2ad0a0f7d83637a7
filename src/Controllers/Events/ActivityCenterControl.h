#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ActBasePage;

/// The activities that multiply experience.
enum class ExpActivity { Christmas3x, Christmas, Thanksgiving };

/// The lobby's activity carousel and the seasonal activities.
// TODO(activities): not built yet; behaves as a closed feature.
class ActivityCenterControl : public Singleton<ActivityCenterControl> {
public:
    bool isShowActCenter() const { return false; }
    int getActCount() const { return 0; }
    bool getChristmasModificationSwitch() const { return storeSkins.christmas; }
    bool isShowHalloween() const { return storeSkins.halloween; }
    bool isShowGiftActDialog() const { return storeSkins.secretGifts; }
    bool isShowChristmasStorePuchaseGift() const { return storeSkins.purchaseGift; }
    bool isShowChristamsSaleX3() const { return storeSkins.tripleCoins; }
    bool isShowChristmasSpecialBonus() const { return bonusSkins.christmas; }
    bool isShowThanksgivingSpecialBonus() const { return bonusSkins.thanksgiving; }
    bool isShowChristmasDailybonus() const { return bonusSkins.christmasDaily; }
    bool isShowChristmasSpecialExp() const { return false; }
    /// The Christmas challenge of the daily tasks.
    bool isShowChristmasMaxDailyTask() const { return false; }
    bool isShowChristmasSpecial3Exp() const { return false; }
    bool isShowThanksgivingSpecialExp() const { return false; }
    bool isThanksgivingSpecialExpTrible() const { return false; }
    bool isChristmasSpecialExpTrible() const { return false; }
    std::optional<int> get2ExpRemainTime() const { return std::nullopt; }
    /// Adds the activity's tip about the next level, which closes on a touch, and gives it.
    Ref<Node> showExpTip(ExpActivity activity, Node& parent, int z, int nextLevel, double expNeeded) { return {}; }
    void downloadResForAct(std::string_view activity) {}
    /// A new view of an activity, counted from 1.
    Owned<ActBasePage> showUIByIndex(int index) { return {}; }

    /// The holidays that restyle the store: each is on while it runs and its pack is present.
    struct StoreSkins {
        bool halloween = false;
        bool purchaseGift = false;
        bool christmas = false;
        bool tripleCoins = false;
        bool secretGifts = false;
    };
    StoreSkins storeSkins;
    /// Likewise for the hourly and the daily bonus.
    struct BonusSkins {
        bool christmas = false;
        bool thanksgiving = false;
        bool christmasDaily = false;
    };
    BonusSkins bonusSkins;

    /// The store row that the current sale page offers.
    std::optional<int> retIndex;
};

}
