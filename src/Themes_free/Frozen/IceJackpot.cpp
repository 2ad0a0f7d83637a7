/*
 * Shows a jackpot pool and its countdown on a panel, built once an entry reply holds a pool. A
 * tick every half second redraws the timer and raises a flag when the time is up. The next spin
 * start turns that flag into a restart request and resets pool, clock and ice locally, without
 * waiting for the reply. Later results bring the server's pool back and the label counts to it.
 * While the pool is unset or negative, the label shows a base value that follows the bet.
 */
#include "Themes_free/Frozen/IceJackpot.h"

#include "Model/Numbers.h"
#include "Model/Theme/Machine.h"
#include "Themes_free/Frozen/IceCover.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/CountUp.h"
#include "Utils/Text.h"
#include "Utils/Touch.h"
#include "core/Runtime.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

#include <cmath>

namespace casino::frozen {

namespace {

constexpr int kPanelZ = 3;
constexpr double kTick = 0.5;
constexpr int kRestartType = 1;
constexpr double kTipScale = 0.5, kTipStays = 5, kTipFade = 0.5;
/// A drop of at least this much counts down in steps; a smaller one is set at once.
constexpr Coins kSteppedDrop = 300;
constexpr int kDropSteps = 29;
constexpr double kDropTime = 1;

std::string poolText(Coins value) {
    return value == 0 ? "$0" : "$" + FONTS::format(value, NumberStyle::TwoDecimals);
}

}

Coins IceJackpot::baseValue() const {
    const auto& control = *theme.ctl;
    // A bet that the list does not hold gives an empty Bet instead of a failed lookup.
    const Bet bet = control.unlockBets.valueOr(control.bet, Bet{});
    return bet.times(control.payline * baseMultiple);
}

// Entry.

void IceJackpot::adjustTheme(Value& reply) {
    const Value data = reply["theme_data"];
    if (const Value pool = data["ice_jackpot_pool"]) {
        jackpotCoins = replyCoins(pool, "ice jackpot pool");
        leftTime = data["ice_jackpot_time_remain"].asDouble(0);
        baseMultiple = data["ice_jackpot_base_multiple"].asDouble(0);
        jackporDuration = data["ice_jackpot_duration"].asDouble(kDefaultDuration);
        // The time left is worked out against this moment, so startTime must change whenever
        // leftTime does: 100 s received and 30 s passed leave 70.
        startTime = preciseTime();
        if (!panel_) buildPanel();
    }
    if (panel_) showTipNode();
}

void IceJackpot::buildPanel() {
    panel_ = theme.add<Layout>({.z = kPanelZ}, theme.getPic("jackpot/jackpot"));
    const Ref<Node> xiao = panel_->child("xiao");
    timer_ = xiao->child<Label>("timer");
    coins_ = xiao->child<Label>("coins");
    // The pool is dereferenced only after showsBase() has ruled out an empty one.
    refreshJackpotCoins(showsBase() ? baseValue() : *jackpotCoins, false);
    refreshJackpotTimer();
    panel_->run(act::forever(act::sequence(act::delay(kTick), theme.call([this] { refreshJackpotTimer(); }))));
    quor::addClickEvent(xiao, theme.call([this] { showTipNode(); }));
}

void IceJackpot::refreshJackpotTimer() {
    const double left = leftTime - (preciseTime() - startTime);
    if (left <= 0) {
        timer_->setText("00:00:00");
        // The tick only raises the flag, and raises it again each half second until
        // restartJackpot() moves the clock on.
        isWaitReset_ = true;
        return;
    }
    // Rounding up keeps the last fraction of a second at one, so zero appears only when the time
    // has run out.
    timer_->setText(quor::parseTime(static_cast<std::int64_t>(std::ceil(left))));
}

void IceJackpot::showTipNode() {
    const std::string picture = theme.getPic("jackpot/tips.png");
    if (!files().exists(picture)) return;
    if (tip_) {
        // A tap while the tip is up drops its running fade and starts the five seconds afresh.
        tip_->stopAllActions();
        tip_->setOpacity(255);
    } else {
        // On the panel that it explains, so that the reels stay clear.
        tip_ = panel_->child("xiao")->add<Sprite>({.scale = kTipScale}, picture);
    }
    tip_->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
}

// The spin.

void IceJackpot::onSpinStart() {
    if (!panel_) return;
    // Reading and clearing the flag in one step makes one expiry send one request.
    if (std::exchange(isWaitReset_, false)) {
        sendRestart();
        theme.ctl->cleanCacheSpins();
        restartJackpot();
    } else if (restartSentAt_ && preciseTime() - *restartSentAt_ >= kReplyTimeout) {
        // The restart was lost, as one sent while the connection was down: ask again.
        sendRestart();
    }
    ice_.adjustIceStatus();
    // Full opacity means that the fade has not begun; a tip already fading is left to finish.
    if (tip_ && tip_->opacity() == 255) tip_->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
}

void IceJackpot::sendRestart() {
    theme.sendJpCmdReq(Value::map({{"type", kRestartType}, {"theme_id", theme.themeid}}));
    // A repeated request sets the time anew, so the next one is again at least 15 s away.
    restartSentAt_ = preciseTime();
}

void IceJackpot::dealThemeJpCmd(const Value&) {
    restartSentAt_.reset();
}

void IceJackpot::restartJackpot() {
    if (!panel_) return;
    leftTime = jackporDuration;
    startTime = preciseTime();
    // A negative pool makes showsBase() true, so the label follows the bet again until a result
    // arrives.
    jackpotCoins = -1;
    ice_.refreeze();
    refreshJackpotCoins(baseValue(), false);
    refreshJackpotTimer();
}

void IceJackpot::onSpinStop(Value& rets) {
    if (theme.inFreeSpins() || !panel_) return;
    jackpotCoins = replyCoins(rets["ice_jackpot_pool"], "ice jackpot pool");
    // If the result gives no pool, the label rolls to the base value.
    refreshJackpotCoins(jackpotCoins.value_or(baseValue()), true);
}

void IceJackpot::dealAboutBetChange() {
    if (panel_ && showsBase()) refreshJackpotCoins(baseValue(), false);
}

void IceJackpot::enterFreeSpin() {
    if (panel_) panel_->setVisible(false);
}

void IceJackpot::hideFreeSpinNode() {
    if (!panel_) return;
    const bool wasShown = panel_->isVisible();
    panel_->setVisible(true);
    // Free spins taken up again at entry hid the panel while the widgets beside the reels found their room.
    if (!wasShown) theme.after(0, [&machine = theme] { keepSideWidgetsClearOfShownPanels(machine); });
}

// The pool label.

void IceJackpot::refreshJackpotCoins(Coins value, bool roll) {
    if (!roll) {
        // A count still running would write over the text set next.
        coins_->clearUpdate();
        setCollectValue(value);
        return;
    }
    // The target is stored at once, so a refresh during a count starts from the earlier target and
    // not from the figure on the label.
    const Coins from = std::exchange(shown_, value);
    if (value == from) return;
    const NumberFormatter text = theme.call([](Coins amount) { return poolText(amount); });
    if (value > from) return LABEL::update(coins_, from, value - from, {.text = text});
    // A fall from 1000 to 800 is set at once; one from 1000 to 700 reaches 300 and counts down for
    // a second.
    if (from - value < kSteppedDrop) {
        coins_->clearUpdate();
        coins_->setText(poolText(value));
        return;
    }
    LABEL::update(coins_, from, value - from,
                  {.duration = kDropTime, .text = text, .steps = quor::getSubSteps(value - from, kDropSteps)});
}

void IceJackpot::setCollectValue(Coins value) {
    shown_ = value;
    coins_->setText(poolText(value));
}

}
