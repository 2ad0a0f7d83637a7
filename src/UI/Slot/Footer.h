#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

class ThemeControl;

/// The bar under a machine. It shows state and forwards touches; the rules are the spin controller's. There are two
/// generations of it, and the first ignores the calls that it has no controls for.
class Footer : public Layer {
public:
    struct MaxBetState {
        bool enable = false;
        bool withLight = false;
        bool lockMinus = false;
        bool checkPlus = false;
    };

    /// Of the generation in force.
    static Owned<Footer> make(ThemeControl& ctl);
    static bool isHighBetUnlock();
    static bool isDownloadHighBetRes();

    /// The layout, on which machines put nodes of their own.
    Ref<Node> node;
    Ref<Sprite> bgSprite;
    /// Added to the height to which the free-spin counter rises.
    double freeSpinNodeOffsetY = 0;

    virtual void setBetInfo(Bet bet, int lines, std::optional<Coins> total = {}) = 0;
    virtual void enableBtns(bool enable, bool inFreeSpins = false, bool autoSpin = false) = 0;
    virtual void enableAuto(bool on) = 0;
    virtual void setStopBtn() = 0;
    /// Whether the bet buttons take touches now.
    virtual bool canChangeBet() const = 0;

    /// Counts from `base` up by `add`; without a total bet the sum shows at once.
    void setWinCoins(Coins add = 0, Coins base = 0, Coins totalBet = 0);
    /// Counts on from the amount shown.
    void onlyAddCoins(Coins add, Coins totalBet);
    /// Ends the count and fades the win out.
    void checkCleanCoinsAdd();
    void setNodeVisible(bool visible);

    virtual void setMaxBetBtnEnable(const MaxBetState&) {}
    virtual void setMinBetBtnEnable(bool /*enable*/) {}
    virtual void setMaxSpriteState(bool /*hide*/, bool /*atTop*/) {}
    virtual void levelupSetMaxBetState(bool /*enable*/) {}

    virtual void initBetBar() {}
    virtual void showBetBarFirstTime() {}
    /// Told of each paid spin, so that a run of low bets brings up the higher-bet tip.
    virtual void countPaidSpin() {}
    /// On entry: the tips of the blast node, and the board or its encouragement. Nothing without that node.
    virtual void showBlastEntry() {}

protected:
    explicit Footer(ThemeControl& control);

    Ref<ThemeControl> ctl;
};

}
