#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ActBasePage;

/// The activities that multiply experience.
enum class ExpActivity { Christmas3x, Christmas, Thanksgiving };

/// The lowest level at which activities are switched on, listed and fetched.
inline constexpr int ActivityOpenLevel = 1;

/// The lobby's activity carousel and the seasonal activities behind it.
///
/// An activity is switched on by its event for the rest of the run, and it shows only once its art pack is present:
/// the pack's preference key turns 1 when its download succeeds, and a check that finds it 0 starts the download.
class ActivityCenterControl : public Singleton<ActivityCenterControl> {
public:
    /// Switches an activity on and rebuilds the page list. `flag` is the boost of the experience activities.
    void downloadResForAct(std::string_view name, std::optional<double> flag = {});

    /// Whether the lobby shows the carousel; rebuilds the page list.
    bool isShowActCenter();
    void setActIds();
    bool hasAct() const { return !actIds.empty(); }
    int getActCount() const { return actIds.size(); }
    /// The page of a list position, counted from 1; nothing for an unknown page.
    Owned<ActBasePage> showUIByIndex(int position);

    /// Counts one pop-up request of the run and gives the count to hold against `ACTIVITY_DIALOG_NUM`.
    int controlActivityDialogCount();
    /// Counts a request and tells whether it is within the run's limit.
    bool mayPopUpActivityDialog();

    bool isShowFirstPurge() const;
    bool isShowHalloween() const;
    bool isShowThanksgivingSpecialBonus() const { return false; }
    bool isShowThanksgivingSpecialExp() const;
    bool isShowThanksgivingSale() const;
    bool isShowChristmasSpecialBonus() const;
    bool isShowChristmasSpecialExp() const { return false; }
    bool isShowChristmasSpecial3Exp() const;
    bool isShowChristamsSaleX3() const;
    bool isShowChristmasMaxDailyTask() const;
    bool isShowChristmasSalePromotion() const;
    bool isShowChristmasOpentoall() const;
    bool isShowChristmasDailybonus() const;
    bool isShowChristmasStorePuchaseGift() const;
    bool isShowChristmasSpecialBuy() const;
    bool isShowGiftActDialog() const;
    /// The Christmas restyling, which no event switches on.
    bool getChristmasModificationSwitch() const { return false; }

    /// Without a number, the base layout, which is then recorded; with one, the layout of that extra page.
    bool isShowThemePromotion(std::optional<int> page = {});
    bool isShowMulThemePromotion() const;
    struct PromotionFiles {
        std::string layout;
        std::string folder;
    };
    PromotionFiles getLobbyPromotionFileName() const { return {lobbyPromotionFilePath, resFilePath}; }

    void setThanksgivingSpecialExpTrible();
    bool isThanksgivingSpecialExpTrible() const;
    void setChristmasSpecialExpTrible();
    bool isChristmasSpecialExpTrible() const;

    /// The first call of a run records the double-experience period; later ones change nothing.
    void setLogin2ExpRemainTime(double seconds);
    std::optional<double> get2ExpRemainTime_Server() const { return zidazedov2ExpTime; }
    std::optional<int> get2ExpRemainTime() const;

    /// Adds the activity's tip about the next level, which closes on a touch, and gives it.
    Ref<Node> showExpTip(ExpActivity activity, Node& parent, int z, int nextLevel, double expNeeded);

    /// An experience activity that is on, and whether its boost is bought: a flag, or the boost's seconds.
    struct ThanksgivingExp {
        bool trible = false;
    };
    struct ChristmasExp {
        std::optional<double> trible;
    };
    /// The switches, which only turn on.
    struct Switches {
        bool halloweenData = false;
        bool thanksgivingSpecialBonusData = false;
        std::optional<ThanksgivingExp> thanksgivingSpecialExpData;
        bool thanksgivingSaleData = false;
        bool christmasSpecialBonusData = false;
        std::optional<ChristmasExp> christmasSpecialExpData;
        bool christmasSaleX3Data = false;
        bool christmasMaxDailyTaskData = false;
        bool christmasSalePromotionData = false;
        bool christmasOpentoallData = false;
        bool christmasDailybonusData = false;
        bool christmasStorePuchaseGiftData = false;
        bool christmasSpecialBuyData = false;
    };
    Switches data;

    List<std::string> actIds;
    int actDialogCounter = 0;
    std::optional<double> zidazedov2ExpTime;
    std::optional<double> loginTime;
    std::string lobbyPromotionFilePath;
    std::string resFilePath;
    int themePromotionStartIndex = 0;
    /// The store row that the Thanksgiving sale page offers, which the lobby promotion then takes.
    std::optional<int> retIndex;

private:
    void init() override;
    bool isOpenLevel() const;
    Owned<ActBasePage> showFirstPurgeUI() const;
    Owned<ActBasePage> showHalloweenUI(int page) const;
    Owned<ActBasePage> showThanksgivingSpecialExpUI(int page) const;
    Owned<ActBasePage> showThanksgivingSaleUI() const;
    Owned<ActBasePage> showChristmasSpecialBonusUI(int page) const;
    Owned<ActBasePage> showChristmasSpecial3ExpUI(int page) const;
    Owned<ActBasePage> showChristmasSaleX3UI() const;
    Owned<ActBasePage> showChristmasMaxDailyTask() const;
    Owned<ActBasePage> showChristmasSalePromotion() const;
    Owned<ActBasePage> showChristmasGiftUI(int page) const;
    Owned<ActBasePage> showChristmasSpecialBuy() const;
    Owned<ActBasePage> showThemePromotionAct(int position) const;
};

}
