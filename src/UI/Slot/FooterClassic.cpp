#include "UI/Slot/FooterClassic.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/WinLabel.h"

namespace casino {

FooterClassic::FooterClassic(ThemeControl& control, std::string spinFolder, std::string stopFolder)
    : ctl_(control), art_(FooterArt::current()), spinBtnGenPath_(std::move(spinFolder)),
      stopBtnGenPath_(std::move(stopFolder)) {
    if (spinBtnGenPath_.empty()) spinBtnGenPath_ = art_.buttonFolder();
    if (stopBtnGenPath_.empty()) stopBtnGenPath_ = art_.buttonFolder();
}

void FooterClassic::init() {
    Layer::init();
    setName("classicFooter");
    node = add<Layout>(art_.layout());
    art_.adjustLayout(*node);
    bgSprite = node->child<Sprite>("Sprite_1");
    spin = node->child<Button>("spin");
    totalBet = art_.addTotalBetLabel(*node);
    if (art_.isSecondGeneration)
        initSecondGeneration();
    else
        win = node->add<WinLabel>({.position = {527, 48}}, 5, 1);
    spinLight_ = art_.addSpinLight(*spin);
    // Called directly because state_ already is NoTouchSpin, and setSpinBtnState would ignore an
    // equal state. The light must exist by now, or it would stay lit on the grey button.
    showSpinState();
    listenToSpinButton();
}

void FooterClassic::initSecondGeneration() {
    // The bar stands in only while a classic game plays itself out: its bet and pay-table buttons take no touch.
    for (const char* name : {"jiaBet", "jianBet", "maxBet", "paytable"})
        node->child<Button>(name)->setEnabled(false);
    totalBet->setString("111");
    win = node->add<WinLabel>({.position = {397, 50}}, 2, 1.8);
}

void FooterClassic::listenToSpinButton() {
    spin->onTouch(call([this](TouchPhase phase) {
        if (phase == TouchPhase::Moved) return;
        showLight(phase != TouchPhase::Began);
        // On a release the light comes back first, and the change to NoTouchSpin then puts it out
        // again.
        if (phase == TouchPhase::Ended) setSpinBtnState(SpinState::NoTouchSpin);
    }));
}

void FooterClassic::setBet(Coins total) {
    totalBet->setString(total);
}

// With btn_grey_time 1, roll_time 3 and show_ending_time 2, the button offers the spin at 0 s, the
// stop at 1 s and greys at 3 s; the next cycle starts at 5 s. roll_time must not be less than
// btn_grey_time, or the second delay turns negative.
void FooterClassic::runByData(const Timing& timing) {
    const auto enter = [this](SpinState state) { return call([this, state] { setSpinBtnState(state); }); };
    Action cycle = act::sequence(enter(SpinState::TouchSpin), act::delay(timing.btn_grey_time),
                                 enter(SpinState::TouchStop), act::delay(timing.roll_time - timing.btn_grey_time),
                                 enter(SpinState::NoTouchSpin), act::delay(timing.show_ending_time));
    run(act::repeat(std::move(cycle), timing.times));
}

void FooterClassic::setSpinBtnState(SpinState state) {
    // After a touch has greyed the button, the script's pending TouchStop is refused. The button
    // so stays grey until the next cycle brings TouchSpin.
    if (state == state_ || (state == SpinState::TouchStop && state_ == SpinState::NoTouchSpin)) return;
    state_ = state;
    showSpinState();
}

void FooterClassic::showSpinState() {
    if (state_ == SpinState::TouchStop)
        setSpinLook(*spin, stopBtnGenPath_, SpinLook::Stop);
    else
        setSpinLook(*spin, spinBtnGenPath_, SpinLook::Spin);
    spin->setEnabled(state_ != SpinState::NoTouchSpin);
    showLight(state_ == SpinState::TouchSpin);
}

void FooterClassic::showLight(bool shown) {
    if (spinLight_) spinLight_->setVisible(shown);
}

void FooterClassic::addWinCoins(Coins amount) {
    win->stopAllActions();
    if (amount == 0 && coins_ == 0) {
        win->stopCounting();
        win->fadeAway();
        return;
    }
    if (win->opacity() < 255) win->run(act::fadeIn(0.2));
    // The count starts from the total before this win: with coins_ at 300, an amount of 200 counts
    // from 300 to 500. coins_ must therefore grow afterwards.
    win->countUp(coins_, amount);
    coins_ += amount;
}

void FooterClassic::resetStatus() {
    coins_ = 0;
    // Running actions end first, so that a fade still under way cannot change the opacity set
    // below.
    win->stopAllActions();
    win->stopCounting();
    win->setOpacity(0);
    win->setString("");
}

}
