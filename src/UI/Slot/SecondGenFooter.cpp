/*
 * Builds the bet and spin bar, hands its touches to the theme control `ctl`, and sets labels,
 * buttons and lights as it is told. `init` makes the fixed controls first, then the blast node and
 * the mission icon where their controllers allow them; the bet bar comes later, through
 * `initBetBar`. Parts that may not exist are held in references that the methods test before use.
 * The bet itself is kept in `ctl`, so a press changes it there and this class reads it back.
 */
#include "UI/Slot/SecondGenFooter.h"
#include "UI/Slot/SideWidgets.h"

#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Screen.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Packs.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

constexpr std::string_view kMaxBetLight = "MaxBetLight";

}

void SecondGenFooter::init() {
    Footer::init();
    // The lower bar moves two things: the free-spin node's offset becomes 2 instead of 8, and the
    // win label stands at y 45 instead of 50.
    const bool lowBar = edition().NEWUI_VERSION == "Version_2" || edition().GAME_ID == 5;
    freeSpinNodeOffsetY = lowBar ? 2 : 8;
    // The reels reach down to the bar, so above it the counter would cover the lowest symbols. It rises instead from
    // the screen's edge into the win panel, below the amount, over the panel's caption.
    freeSpinCounter = {.hiddenY = -20, .shownY = 12, .z = 1};
    win = node->add<WinLabel>({.position = {397, lowBar ? 45.0 : 50.0}}, 2, 1.8);

    jianBetBtn = bindButton("jianBet", call([this] { pressBetButton(BetButton::Minus); }));
    betBtn = bindButton("jiaBet", call([this] { pressBetButton(BetButton::Plus); }));
    maxBetBtn = bindButton("maxBet", call([this] { pressBetButton(BetButton::Max); }));
    addMaxMark();
    spinLight_ = art.addSpinLight(*spin);

    configBlastNode();
    if (isHighBetOpen() && !isDownloadHighBetRes()) quor::downloadZip("highbet", "res/highbet");
    addMissionIcon();
}

// Without the picture `maxStateSprite` stays empty, which `setMaxSpriteState` allows for.
void SecondGenFooter::addMaxMark() {
    const std::string picture = art.buttonFolder() + "maxqidong.png";
    if (!files().exists(picture)) return;
    maxStateSprite =
        maxBetBtn->add<Sprite>({.position = maxBetBtn->size().center(), .z = 1, .name = "maxMark"}, picture);
    maxStateSprite->setVisible(false);
}

// `end` tells the two uses apart: the flash of a bet change takes itself away, while the light
// that `setMaxBetBtnEnable` holds stays until it is removed by name.
Ref<Sprite> SecondGenFooter::addMaxBetLight(FrameEnd end) {
    return addSelfFrameAnimation(node, {.pattern = art.folder + "MaxBetAction/%d.png",
                                        .count = 20,
                                        .position = Vec2{148, 32},
                                        .end = end,
                                        .blend = Blend::Additive})
        .node;
}

void SecondGenFooter::playChangeBetEffect() {
    addMaxBetLight(FrameEnd::Remove);
}

void SecondGenFooter::onSpinTouch(bool down) {
    spinLight_->setVisible(!down);
    if (down) Splunk::checkLoading(Splunk::Loading::first_spin);
}

// Minus hides the max mark and max shows it, each before the control changes the bet; plus leaves
// the mark as it is.
void SecondGenFooter::pressBetButton(BetButton button) {
    // Taken before the switch, as `betPosition` reads the control's current bet and would give the
    // new one afterwards.
    const BetPosition before = betPosition();
    switch (button) {
    case BetButton::Minus:
        setMaxSpriteState(true, false);
        ctl->minusBet();
        break;
    case BetButton::Plus: ctl->changeBet(); break;
    case BetButton::Max:
        setMaxSpriteState(false, true);
        ctl->triggerMaxBet();
        break;
    }
    // The bar and the tip are made together, so this one test covers `highBetTips_` below as well.
    if (!betBarTips_) return;
    betBarTips_->showChange(before, betPosition());
    // Only a climb to a high bet clears the count of low spins; a minus press that still ends on a
    // high bet keeps it.
    if (button != BetButton::Minus && betPosition().isHigh()) highBetTips_->forgetLowSpins();
}

BetPosition SecondGenFooter::betPosition() const {
    return {ctl->bet, ctl->unlockBets.size()};
}

// A given total is shown as it is, even zero. Without one, 20 lines and 5 feature lines show the
// bet times 25.
void SecondGenFooter::setBetInfo(Bet bet, int lines, std::optional<Coins> total) {
    betLabel->setString(bet.value());
    totalBet->setString(total.value_or(bet.times(lines + ctl->featurelines)));
}

// Auto spin keeps its own look and a working spin button even when `enable` is false, so that it
// can still be pressed.
void SecondGenFooter::enableBtns(bool enable, bool inFreeSpins, bool autoSpin) {
    if (!autoSpin) showSpinLook(SpinLook::Spin);
    spin->setEnabled(enable || autoSpin);
    spinLight_->setVisible((enable || autoSpin) && !ctl->spinning);
    // Enabling during free spins stops here, leaving the bet buttons as they were; disabling goes
    // on and locks them.
    if (enable && inFreeSpins) return;

    betBtn->setEnabled(enable);
    // With a single unlocked bet there is nothing to step down to.
    jianBetBtn->setEnabled(enable && ctl->unlockBets.size() != 1);
    ctl->setMaxSpriteState(!enable);
    ctl->setMaxBetBtnState(enable);
}

void SecondGenFooter::enableAuto(bool on) {
    showSpinLook(on ? SpinLook::Auto : SpinLook::Spin);
    betBtn->setEnabled(!on && !betPosition().isLast());
}

void SecondGenFooter::setStopBtn() {
    showSpinLook(SpinLook::Stop);
    spin->setEnabled(true);
    spinLight_->setVisible(false);
}

// With `checkPlus`, plus follows the bet's position alone: it stays on below the last bet even
// where `enable` is false.
void SecondGenFooter::setMaxBetBtnEnable(const MaxBetState& state) {
    maxBetBtn->setEnabled(state.enable);
    betBtn->setEnabled(state.checkPlus ? !betPosition().isLast() : state.enable);
    // Removed on each call, so that lights never pile up and a state without one clears the last.
    node->removeChildByName(kMaxBetLight);
    if (state.withLight) {
        jianBetBtn->setEnabled(ctl->getBetIndexNum() != 1);
        ctl->setMaxSpriteState(false);
        addMaxBetLight(FrameEnd::Hold)->setName(kMaxBetLight);
    }
    // Comes last, so that the lock overrides the minus state that the light's branch has just set.
    if (state.lockMinus) setMinBetBtnEnable(false);
}

void SecondGenFooter::setMinBetBtnEnable(bool enable) {
    jianBetBtn->setEnabled(enable);
    ctl->setMaxSpriteState(!enable);
}

// `hide` wins over `atTop`: only false with true shows the mark.
void SecondGenFooter::setMaxSpriteState(bool hide, bool atTop) {
    if (maxStateSprite) maxStateSprite->setVisible(!hide && atTop);
}

void SecondGenFooter::levelupSetMaxBetState(bool enable) {
    maxBetBtn->setEnabled(enable);
    betBtn->setEnabled(enable);
    ctl->setMaxSpriteState(false);
}

void SecondGenFooter::initBetBar() {
    if (betBarTips_) return;
    betBarTips_ = node->add<BetBar>({.position = {149, 121}, .z = 11, .name = "betBar"});
    highBetTips_ = node->add<HigherBetTip>({.position = {153, 127}, .name = "higherBetTip"});
}

void SecondGenFooter::showBetBarFirstTime() {
    if (!betBarTips_) return;
    highBetTips_->reset();
    // The position is read when the delay ends, so a bet changed meanwhile is the one shown.
    if (isHighBetUnlock()) after(0.2, [this] { betBarTips_->showFirst(betPosition()); });
}

void SecondGenFooter::countPaidSpin() {
    if (highBetTips_ && betPosition().isLow()) highBetTips_->countLowSpin();
}

// Needs `ctl->theme` set already. Where the controller gives no node, no update is installed
// either.
void SecondGenFooter::configBlastNode() {
    const Owned<BlastThemeNode> blast = BlastController::getInstance().addBlastThemeNode(false, ctl->theme->themeid);
    if (!blast) return;
    blastNode_ = blast;
    blast->show(*node);
    blast->setPosition(-159, 10);
    // Runs until the blast's time is up, then removes the node and stops itself, so the side
    // widgets are asked to look again just once.
    setUpdate(call([this](double) {
        if (BlastController::getInstance().getBlastLeftTime() > 0) return;
        if (blastNode_) blastNode_->removeFromParent();
        clearUpdate();
        // The widgets that gave way to it take back its room.
        if (ctl && ctl->theme) lookAgainAtSideWidgets(*ctl->theme);
    }));
}

// The blast opens only with its resources ready, the blast available, and either a final prize
// left or a full ratio: at 99 with no final prize left, the dialog comes instead.
void SecondGenFooter::showBlastEntry() {
    constexpr int kFullRatio = 100;
    if (!blastNode_) return;
    blastNode_->showTips(true);
    BlastController& blast = BlastController::getInstance();
    if (blast.isResReady() && blast.isBlastAvailable() &&
        (blast.isFinalPrizeLeft() || blast.getExpRatio() == kFullRatio))
        blast.openBlast(true);
    else
        blast.showBraveDialog(0.5);
}

void SecondGenFooter::showBlastCount() {
    if (blastNode_) blastNode_->setExtraPickCount();
}

void SecondGenFooter::showBlastExp(bool animate) {
    if (blastNode_) blastNode_->updateProgress(animate);
}

void SecondGenFooter::addMissionIcon() {
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    // If one check fails, the paytable button stays visible and no mission icon is made.
    if (!missions.isReady() || !missions.isReachLevelLimit() || !missions.isMissionReady()) return;
    paytable->setVisible(false);
    node->add<DailyMissionIcon>({.position = {28.5, 51}, .z = 10})->onShow();

    // Lies one layer above the icon, 11 against 10, and is what opens the dialog.
    const auto button =
        node->add<Button>({.position = {25, 55}, .z = 11, .name = "mission"}, "dailymission/res/heidi.png");
    button->setScale(0.35, 0.7);
    button->setOpacity(1);
    quor::addBtnEventBlockMoved(button, call([this] { openMissions(); }));
}

void SecondGenFooter::openMissions() {
    const Owned<DailyMissionDialog> dialog =
        create<DailyMissionDialog>(call([this] { ctl->resumeAfterMissionDialog(); }));
    dialog->show();
    Splunk::send(Value::map({{"dt", 2}}));
    // Marked only if `show` really gave the dialog a parent; the callback passed to it above is
    // what resumes the control.
    if (dialog->parent()) ctl->inMissionDlg = true;
}

}
