#pragma once

#include "Prelude.h"
#include "UI/Slot/FooterArt.h"
#include "engine/Layer.h"

namespace platform {
class Button;
class Label;
class Sprite;
}

namespace casino {

class ThemeControl;
class WinLabel;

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
    /// Added to the height of a machine's event panel. Only the second generation has it, which tells the two apart.
    static std::optional<double> eventPanel0OffsetY();
    static bool isHighBetOpen();
    static bool isHighBetUnlock();
    static bool isDownloadHighBetRes();

    /// The layout, on which machines put nodes of their own.
    Ref<Node> node;
    Ref<Sprite> bgSprite;
    /// Also the stop and the auto-spin button.
    Ref<Button> spin;
    /// The next bet; the plus button of the second generation.
    Ref<Button> betBtn;
    Ref<Button> paytable;
    /// First generation only.
    Ref<Button> lineBtn;
    /// Second generation only.
    Ref<Button> jianBetBtn, maxBetBtn;
    Ref<Sprite> maxStateSprite;
    Ref<NumberFont> betLabel, totalBet;
    Ref<WinLabel> win;
    /// Where a machine's free-spin counter waits and to what height it rises on this bar. Below 0, `z` puts it behind
    /// the bar's art, which hides it while it waits.
    struct CounterPlace {
        double hiddenY = 55;
        double shownY = 87;
        int z = -10;
    };
    CounterPlace freeSpinCounter;
    /// Added to the height to which the free-spin counter rises.
    double freeSpinNodeOffsetY = 0;

    virtual void setBetInfo(Bet bet, int lines, std::optional<Coins> total = {}) = 0;
    virtual void enableBtns(bool enable, bool inFreeSpins = false, bool autoSpin = false) = 0;
    virtual void enableAuto(bool on) = 0;
    virtual void setStopBtn() = 0;
    /// Whether the bet buttons take touches now.
    bool canChangeBet() const;

    /// Counts from `base` up by `add`; without a total bet the sum shows at once.
    void setWinCoins(Coins add = 0, Coins base = 0, Coins totalBet = 0);
    /// Counts on from the amount shown.
    void onlyAddCoins(Coins add, Coins totalBet);
    /// Ends the count and fades the win out.
    void checkCleanCoinsAdd();
    void adjustWinScale(double factor = 1);
    /// The label mirrors the win from now on.
    void addWinSyncLabel(Ref<Label> label);
    /// Flies coins from a point of the world to the win, by default on the footer itself. Gives the seconds it takes.
    double onlyflyCoins(Vec2 worldPos, Ref<Node> parent = {}, double coinScale = 0.6);

    void setNodeVisible(bool visible);
    Vec2 getBetLabelScenePos() const;
    /// First generation: the bet button and the background.
    virtual List<Ref<Node>> getBetNodes() const { return {}; }

    virtual void setMaxBetBtnEnable(const MaxBetState&) {}
    virtual void setMinBetBtnEnable(bool /*enable*/) {}
    virtual void setMaxSpriteState(bool /*hide*/, bool /*atTop*/) {}
    virtual void levelupSetMaxBetState(bool /*enable*/) {}
    virtual void playChangeBetEffect() {}

    virtual void initBetBar() {}
    virtual void showBetBarFirstTime() {}
    /// Told of each paid spin, so that a run of low bets brings up the higher-bet tip.
    virtual void countPaidSpin() {}
    /// On entry: the tips of the blast node, and the board or its encouragement. Nothing without that node.
    virtual void showBlastEntry() {}
    virtual void showBlastCount() {}
    virtual void showBlastExp(bool /*animate*/) {}

protected:
    Footer(ThemeControl& control, FooterArt footerArt);

    /// Builds what both generations have.
    void init() override;
    /// A press on the spin button has begun or ended; the controller hears of it next.
    virtual void onSpinTouch(bool /*down*/) {}
    void showSpinLook(SpinLook look);
    /// A button of the layout that clicks and acts on its release.
    Ref<Button> bindButton(std::string_view name, Callback<> action);

    Ref<ThemeControl> ctl;
    FooterArt art;
};

}
