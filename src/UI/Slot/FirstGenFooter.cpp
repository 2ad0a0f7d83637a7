/*
 * Drives the bottom bar of a slot machine: the spin button's looks, the bet and line figures, and
 * which buttons can be pressed. The base footer has to be set up first, since the parts added here
 * hang on its node.
 */
#include "UI/Slot/FirstGenFooter.h"

#include "Edition.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/WinLabel.h"

namespace casino {

void FirstGenFooter::init() {
    Footer::init();
    betBtn = bindButton("bet", call([this] { ctl->changeBet(); }));
    // Every machine plays all of its lines, so this button only clicks.
    lineBtn = bindButton("lines", {});
    addLineLabel();
    win = node->add<WinLabel>({.position = {527, 48}}, 5, 1);
}

void FirstGenFooter::addLineLabel() {
    const std::string plate = art.buttonFolder() + "linenew.png";
    // With the plate picture present, in editions other than 2, the plate replaces the lines
    // button and brings its own font.
    const bool onPlate = edition().GAME_ID != 2 && files().exists(plate);
    if (onPlate) {
        lineBtn->setVisible(false);
        node->add<Sprite>({.position = {56, 34}}, plate);
    }
    const FontId font = onPlate ? FontId(art.buttonFolder() + "ziti100.fnt") : FontId(3);
    lineLabel_ = node->add<NumberFont>({.position = {54, 30}, .z = 2, .name = "lineLabel"}, font, 0);
}

void FirstGenFooter::setBetInfo(Bet bet, int lines, std::optional<Coins> total) {
    betLabel->setString(bet.value());
    // A given total wins over bet times lines.
    totalBet->setString(total.value_or(bet.times(lines)));
    lineLabel_->setString(lines);
}

void FirstGenFooter::enableBtns(bool enable, bool inFreeSpins, bool autoSpin) {
    if (!autoSpin) {
        ctl->changeToSpinBtn();
        showSpinLook(SpinLook::Spin);
    }
    // In auto play the button stays active even when the others are disabled.
    spin->setEnabled(enable || autoSpin);
    // During free spins the bet buttons and the spin status are left as they were, while disabling
    // always goes through.
    if (enable && inFreeSpins) return;
    ctl->setSpinBtnStatus(enable);
    enableBetButtons(enable);
}

void FirstGenFooter::enableAuto(bool on) {
    showSpinLook(on ? SpinLook::Auto : SpinLook::Spin);
    enableBetButtons(!on);
}

void FirstGenFooter::setStopBtn() {
    showSpinLook(SpinLook::Stop);
    // An earlier enableBtns(false) may have switched the button off, and a stop must be possible.
    spin->setEnabled(true);
    ctl->changeToStopBtn();
}

void FirstGenFooter::enableBetButtons(bool enable) {
    lineBtn->setEnabled(enable);
    betBtn->setEnabled(enable);
}

List<Ref<Node>> FirstGenFooter::getBetNodes() const {
    return {betBtn, bgSprite};
}

}
