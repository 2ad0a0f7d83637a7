/*
 * Leads the player through two wheels on one timeline: a free spin, then a golden one that must be
 * bought. Both go through armSpin and showResult, which take the frames to play and the step that
 * follows collecting. Between them changeTurn swaps nowPanel_ and wheel_, so later callbacks act
 * on the golden wheel. A purchase goes from buy through the receipt to onVerified, which alone
 * enables the golden spin, while paySuc_ and isHiding keep late answers from reopening a finished
 * step. Timers sit on node, so stopping its actions drops whatever step is pending.
 */
#include "UI/Footer/PayWheelDialog.h"

#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Footer/PayWheelPanel.h"
#include "UI/Screen.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

using Splunk_Def::pay_wheel::areYouSure;
using Splunk_Def::pay_wheel::goldenWheel;

// The values of the two keys above.
constexpr int kShown = 1, kPaid = 2, kDeclined = 3;
// Tags the timer that reopens the way out, so that a new hold can replace the old one.
constexpr int kCloseTimer = 1;
/// After this long without an answer to the receipt, the player may leave; the coins then come without the spin.
constexpr double kPatience = 10;
/// The middle of the stamp badge's panel, in the offer's units: under the wheel's sign, left of the wheel. The
/// double-stamp days' tag stands below and left of it, above the prize bar; a tablet, which cuts the panel's sides,
/// shows both.
constexpr Vec2 kStampPanelAt{426, 318};

}

PayWheelDialog::PayWheelDialog(PayWheelData data, Price price, HeldCoins freeWin)
    : LayoutNode("pay_wheel/res/MainScene"), data_(std::move(data)), price_(price), freeWin_(freeWin) {}

void PayWheelDialog::loadControls() {
    const double zoom = quor::padScaleY().value_or(1);
    // The scaled art must stay centred, so the offset uses the same zoom: with a zoom of 1.2 and a
    // centre at x 480, 576 is taken off the layout's centre.
    node->place({.position = quor::layoutCenter() - quor::resSize.center() * zoom, .scale = kLargeArtScale * zoom});
    blockBackKey();
    setShown("Panel_2", false);
    setShown("shadow_Copy", false);
    for (const char* bubble : {"di_1_Copy", "di_1"})
        runOnTouchElsewhere(*control(bubble), act::sequence(act::fadeOut(1), act::hide()));
}

// Collecting the free wheel takes the coins out of freeWin_ first, so something is left here only
// if the dialog goes before that.
void PayWheelDialog::onExit() {
    LayoutNode::onExit();
    // The scene has been replaced under the free wheel. A new login would have brought the win itself.
    if (const Coins unpaid = freeWin_.take()) User::getInstance().addCoins(unpaid, ShowCoins::Later);
}

void PayWheelDialog::show() {
    for (const char* effect : {"da_jiasu", "da", "btn_spin", "win_big", "win_nor", "result"})
        quor::loadMusic(effect, "pay_wheel/audio/");
    playPayWheelSound("bgm_1");
    addToScene();
    nowPanel_ = control("Panel_1");
    wheel_ = nowPanel_->add<PayWheelPanel>(nowPanel_, PayWheelPanel::Kind::Free, data_);
    runTimeLine(1, 180);
    // The button answers only after 2 seconds, while the opening frames play. The spin runs frames
    // 200 to 240 and the result 250 to 360.
    node->after(2, call([this] { armSpin({200, 240, 250, 360}, call([this] { collectFreeWheel(); })); }));
}

// Sets up one whole turn: the press disables the button, the wheel reports when it stops, and the
// result follows 1.5 seconds after the win effects. The callbacks read wheel_ when they run, so it
// must not be replaced during a turn.
void PayWheelDialog::armSpin(Frames frames, Callback<> onCollect) {
    const auto button = wheel_->spinButton().as<Control>();
    const auto spin = [this, button, frames, onCollect] {
        runTimeLine(frames.spinFrom, frames.spinTo);
        button->setEnabled(false);
        wheel_->spin(call([this, frames, onCollect] {
            wheel_->playWinMusicAndEffect();
            node->after(1.5, call([this, frames, onCollect] { showResult(frames, onCollect); }));
        }));
    };
    quor::addBtnClickEvent(button, call(spin), {.click_music = call([] { playPayWheelSound("btn_spin"); })});
}

void PayWheelDialog::showResult(Frames frames, Callback<> onCollect) {
    runTimeLine(frames.resultFrom, frames.resultTo);
    if (quor::padScaleY()) nowPanel_->descendant("vip")->run(act::moveBy(1, {-380, 0}));
    bindBubbles(*nowPanel_);
    const auto button = nowPanel_->descendant<Control>("btn_collect");
    // Disabled before onCollect, so that a second tap cannot start the collection again.
    quor::addBtnClickEvent(button, call([button, onCollect] {
                               button->setEnabled(false);
                               onCollect();
                           }));
}

// Each button opens its own bubble and hides the other. Earlier actions are stopped and the
// opacity restored, because a bubble tapped again while fading would otherwise stay half
// transparent or be hidden too early. Untouched, it is gone after 3.5 seconds.
void PayWheelDialog::bindBubbles(Node& panel) {
    const auto bind = [&](std::string_view button, Ref<Node> bubble, Ref<Node> other) {
        quor::addBtnClickEvent(panel.descendant<Control>(button),
                               call(
                                   [bubble, other] {
                                       other->setVisible(false);
                                       bubble->stopAllActions();
                                       bubble->setVisible(true);
                                       bubble->setOpacity(255);
                                       bubble->run(act::sequence(act::delay(2.5), act::fadeOut(1), act::hide()));
                                   },
                                   other));
    };
    bind("Panel_9", control("di_1_Copy"), control("di_1"));
    bind("Panel_9_Copy", control("di_1"), control("di_1_Copy"));
}

// The next step waits until the coins have landed. Where quor::isReveVir() holds, the dialog
// closes here and the golden wheel is not offered.
void PayWheelDialog::collectFreeWheel() {
    const double flight = quor::flyCoinsOnButton(nowPanel_->descendant("btn_collect"), freeWin_.take());
    node->after(flight, call([this] {
                    if (quor::isReveVir()) return fadeAway(0.5, 0.5);
                    runTimeLine(380, 410);
                    node->after(0.6, call([this] { changeTurn(); }));
                }));
}

/// The coins themselves come with the purchase, which is applied as the screen closes.
void PayWheelDialog::collectGoldenWheel() {
    node->after(quor::flyCoinsOnButton(nowPanel_->descendant("btn_collect"), 0), call([this] { fadeAway(0.25, 0.3); }));
}

void PayWheelDialog::changeTurn() {
    logStep(goldenWheel, kShown);
    playPayWheelSound("bgm_2");
    // Must come before wheel_ is replaced below, since the old panel holds the list of its
    // effects.
    wheel_->removeEffects();
    nowPanel_->setVisible(false);
    nowPanel_ = control("Panel_2");
    nowPanel_->setVisible(true);
    setShown("shadow_Copy", true);

    wheel_ = nowPanel_->add<PayWheelPanel>(nowPanel_, PayWheelPanel::Kind::Golden, data_);
    // The golden wheel is in view before it is paid for; onVerified turns this button on.
    wheel_->spinButton().as<Control>()->setEnabled(false);
    setText("BitmapFontLabel_16_Copy_0_Copy_Copy_Copy", "FOR $" + price_.text());
    addStampBadge();
    btn_close_ = onClick("Button_9", [this] {
                     // Disabled before the confirmation opens, because showAreYouSure points
                     // btn_close_ at its own refusal button.
                     btn_close_->setEnabled(false);
                     logStep(goldenWheel, kDeclined);
                     showAreYouSure();
                 }).as<Control>();

    runTimeLine(1, 80);
    const auto button = control<Control>("Button_12");
    node->after(1, call([this, button] { wheel_->addSpine("guang-shan", button); }));
    node->after(2, call([this, button] { armBuy(button, false); }));
}

// A price without a badge simply shows none. Otherwise the badge is shifted back by its panel's
// scaled offset: a panel at (100, 50) in a badge of scale 2 puts the badge at (226, 218).
void PayWheelDialog::addStampBadge() {
    const Ref<Node> badge =
        StampControl::getInstance().addPurchaseNode(*nowPanel_, quor::stampRewardOf(price_), 1.95, {}, 1);
    if (!badge) return;
    // The badge's art puts its panel where the centred offers leave room; here it stands under the wheel's sign.
    badge->setPosition(kStampPanelAt - badge->descendant("Panel_1")->position() * badge->scale());
    badge->setOpacity(0);
    badge->run(act::sequence(act::delay(1), act::fadeIn(1)));
}

// The last chance to buy after the golden wheel is declined. From here holdClose guards the
// refusal button, as btn_close_ now refers to it.
void PayWheelDialog::showAreYouSure() {
    if (paySuc_) return;
    confirmation_ = node->add<Layout>({.name = "areYouSure"}, "pay_wheel/res/Scene");
    confirmation_->play(0, 35);
    confirmation_->descendant<Label>("BitmapFontLabel_1")->setText("$" + price_.text());
    confirmation_->descendant<Label>("BitmapFontLabel_1_Copy")
        ->setText(payWheelAmount(timesCoins(data_.prizes.front(), data_.goldenMultiple), 12));
    confirmation_->after(0.5, call([this] { armBuy(confirmation_->descendant<Control>("Button_1_Copy"), true); }));

    btn_close_ = confirmation_->descendant<Control>("Button_1");
    quor::addBtnClickEvent(btn_close_, call([this] {
                               btn_close_->setEnabled(false);
                               logStep(areYouSure, kDeclined);
                               fadeAway(0.25, 0.3);
                           }));
}

void PayWheelDialog::armBuy(Ref<Control> button, bool isSecondChance) {
    quor::addBtnClickEvent(button, call([this, button, isSecondChance] { buy(button, isSecondChance); }));
}

// Closing is held for 1 second as the purchase starts, then for kPatience once it is paid, and is
// released at once on a refusal. Payment and verification are separate steps: the first only
// disables the button and logs, the second unlocks the spin.
void PayWheelDialog::buy(Ref<Control> button, bool isSecondChance) {
    if (isHiding) return;
    const auto paid = [this, button] {
        if (button) button->setEnabled(false);
        holdClose(kPatience);
        logStep(goldenWheel, kPaid);
    };
    const auto verified = [this, isSecondChance] {
        if (isSecondChance) logStep(areYouSure, kPaid);
        onVerified();
    };
    holdClose(1);
    // The product id joins the prefix, the golden total and the price in cents: a total of 2000000
    // at 499 cents ends in 2000000.499.
    PurchaseControl::getInstance().buy({
        .productId = fmt::format("{}{}.{}", edition().PURCHASE_ITEM_PREFIX, data_.golden.total, price_.cents),
        .callback = call(paid),
        .afterCalback = call(verified),
        // The buy button stays off: the receipt may yet be verified, and the spin is not to be sold twice.
        .onRefused = call([this] { holdClose(0); }),
        .buyTag = "pay_wheel",
        .whereTag = "lobby_mega_bonus",
        .otherFlags = FollowUp::PayWheel,
    });
}

// The newest hold wins: the 10 seconds after payment replace what is left of the first second. The
// timer checks isHiding as it fires, so a closing dialog does not get its button back, and after
// verification a hold does nothing.
void PayWheelDialog::holdClose(double seconds) {
    if (paySuc_) return;
    btn_close_->setEnabled(false);
    node->stopActionsByTag(kCloseTimer);
    node->after(seconds, call([this] { btn_close_->setEnabled(!isHiding); }), kCloseTimer);
}

void PayWheelDialog::onVerified() {
    // The exchange lets one verification through. If the dialog is already closing, paySuc_ stays
    // false and no spin is set up.
    if (isHiding || std::exchange(paySuc_, true)) return;
    control<Control>("Button_12")->setEnabled(false);
    control<Control>("Button_9")->setEnabled(false);
    wheel_->spinButton().as<Control>()->setEnabled(true);
    if (confirmation_) confirmation_->removeFromParent();
    // Drops the pending close timer, which would turn the way out on again. The two timers below
    // must be started after this, or they would be lost too.
    node->stopAllActions();

    node->after(0.1, call([this] {
                    runTimeLine(140, 235);
                    wheel_->addSpine("guang-huanrao", wheel_->spinButton())->setRotation(120);
                }));
    node->after(2.1, call([this] { armSpin({250, 290, 295, 400}, call([this] { collectGoldenWheel(); })); }));
}

// Callers give a hideDelay no shorter than fadeTime (0.5 and 0.5, or 0.25 and 0.3), so the fade
// can finish before hide.
void PayWheelDialog::fadeAway(double fadeTime, double hideDelay) {
    if (!beginHiding()) return;
    node->run(act::fadeOut(fadeTime));
    wheel_->removeEffects();
    after(hideDelay, [this] { hide(); });
}

void PayWheelDialog::hide() {
    LayoutNode::hide();
    quor::playBackgroundMusic();
    engine().textures().releaseUnused();
}

// Sends the step under the key with the price beside it: a refusal at 4.99 gives the key 3 and p
// 4.99.
void PayWheelDialog::logStep(const char* key, int step) const {
    Splunk::send(Value::map({{key, step}, {"p", price_.dollars()}}));
}

}
