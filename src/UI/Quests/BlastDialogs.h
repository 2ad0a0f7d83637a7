#pragma once

#include "Controllers/Quests/BlastController.h"
#include "ExpandClass/LabelNumRoll.h"
#include "Model/HeldCoins.h"
#include "UI/Dialog/LoadingDialog.h"
#include "UI/common/Carousel.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The common opening of the board's panels: centred at 0.625 over a screen mask, popped in after a delay.
class BlastPanel : public LayoutNode {
public:
    explicit BlastPanel(std::string_view layout, Callback<> closed = {});

    virtual void show(double delay = 0);
    void hide() override;

protected:
    void placeOnScene();
};

/// The 27 hidden cells of the current step, the prize, the extra picks and the step ladder.
class BlastPickDialog final : public BlastPanel, private LoadingMask {
public:
    static constexpr int numOfItems = 27;
    static constexpr int kFullRatio = 100;

    BlastPickDialog();

    void show(double delay = 0.5) override;
    void hide() override;
    void showPickResult(const Value& reply);

    bool canPick() const { return expRatio == kFullRatio; }

private:
    void loadControls() override;
    void openingDecision();
    void showEnableInfo();
    void showDisableInfo(bool finish, bool second);
    void popPanel(std::string_view panel);
    void enableButtons(bool on);
    void pickItem(int cell);
    void handlePickNothing();
    void handlePickCoins(Coins coins);
    void handlePickLogo(Coins coins);
    void useExtraCard();
    void playProgressAnimate();
    void showFinishStep(bool last);
    void drawCells();
    void showPrize(int cell, int kind, std::int64_t value = 0);
    void setNewProgress();
    void setProgressSize(double length);
    void setPrize(Coins coins);
    void rollupToNextPrize();
    /// Drops the board from the controller, and lets the spin that waits for a board go on unless told otherwise.
    void leaveScene(bool releaseSpin = true);

    BlastController& ctl;
    Coins prize = 0;
    Coins nextPrize = 0;
    List<int> itemPosList;
    List<BlastController::Cell> itemResultList;
    int resultIndex = 0;
    int extraCount = 0;
    int expRatio = 0;
    int currentStep = 0;
    int targetStep = 0;
    // The dormant mini game's counter, which never reaches its target.
    int currentMini = 0;
    int targetMini = BlastController::getTargetMini();
    bool usedExtra = false;
    std::optional<int> pickedIndex;
    /// A pick has been sent and its answer has not come.
    bool awaitingPick_ = false;
    double savedVolume_ = 0;
    double barLength_ = 0;
    bool left_ = false;
    LabelNumRoll prizeRoll_;
};

/// Pays a coins or logo pick.
class BlastAwesomeDialog final : public BlastPanel {
public:
    BlastAwesomeDialog(bool step, Coins coins, Callback<> closed);

    void show(double delay = 0) override;
    void hide() override;

private:
    void loadControls() override;
    void collect();

    bool step_;
    Coins coins_;
    /// The server paid the pick with its answer; they are the player's to collect.
    HeldCoins unpaid_;
};

/// The finished board's prize, taken as coins or as loyalty points.
class BlastWinDialog final : public BlastPanel, private LoadingMask {
public:
    explicit BlastWinDialog(Callback<> closed);

    void showWinNode(const Value& reply);
    void hide() override;

private:
    void loadControls() override;
    void choose(BlastController::Choice choice);
    void drawChoice();
    /// The options and the confirm, which only ask.
    void enableChoice(bool on);
    /// The collect of the part shown, which pays what the answer gave.
    void enableCollect(bool on);
    void confirm();
    void collectCoins();
    void collectPoints();

    std::optional<BlastController::Choice> chosen_;
    Coins coins_ = 0;
    std::int64_t points_ = 0;
    /// The first answer is the one that paid; a later one answers a confirm sent again.
    bool answered_ = false;
    bool collected_ = false;
    /// The coins that the server paid with its answer and the player is yet to collect.
    HeldCoins unpaid_;
};

/// Tells of a finished board.
class BlastBraveDialog final : public BlastPanel {
public:
    BlastBraveDialog();

private:
    void loadControls() override;
};

}

namespace casino {

/// The rules of the board, from the first carousel page.
class BlastRulesDialog final : public BlastPanel {
public:
    BlastRulesDialog();

private:
    void loadControls() override;
};

/// Four pages on how the board works, from the slot-screen node.
class BlastGuideDialog final : public BlastPanel {
public:
    static constexpr int kPages = 4;

    BlastGuideDialog();

    void turnTo(int page);
    int page() const { return page_; }

private:
    void loadControls() override;
    /// The current page's mark, and the arrows lit where they lead somewhere.
    void drawMarks();
    /// The arrows on where they lead somewhere.
    void drawArrows();

    int page_ = 1;
    bool moving_ = false;
};

/// The multiplier rules of the mini game, which this version never starts.
class BlastMiniRulesDialog final : public BlastPanel {
public:
    BlastMiniRulesDialog(bool inBoard, Callback<> closed);

private:
    void loadControls() override;
};

/// A page of the lobby's activity carousel; it opens the rules or an offer.
class BlastBanner final : public CarouselPage {
public:
    explicit BlastBanner(int page);

private:
    void loadControls() override;
    void open();

    int page_;
};

/// The lobby's third activity page, with the time left.
class BlastLobbyBanner final : public LayoutNode {
public:
    BlastLobbyBanner();

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
};

}
