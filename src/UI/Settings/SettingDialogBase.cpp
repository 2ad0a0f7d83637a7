/*
 * Keeps the state of the switches and runs the buttons that both settings screens share. A tap on
 * a bar or a move of a knob ends in one toggle, which updates the picture and then tells the
 * subclass through onSwitch. A switch stays dead until setSwitchButton has given it a first state.
 * The rest opens the rating box, swaps the login picture and handles the fan-page reward and
 * badge.
 */
#include "UI/Settings/SettingDialogBase.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Settings/SettingControl.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Settings/RateUsDailog.h"
#include "UI/Social/FacebookCollectCoin.h"

namespace casino {
namespace {

constexpr double kHalfSlide = 0.15;

}

std::string SettingDialogBase::art(std::string_view name) const {
    return fmt::format("{}{}.png", look_.folder, name);
}

// The switches.

void SettingDialogBase::bindSwitches() {
    for (const std::string key : {KEY_NOTIFICATION, KEY_SOUND, KEY_ANNOUNCEMENT}) {
        const auto bar = findControl(key + "_bar");
        // A missing bar or knob ends the whole loop, so the switches after it in the list stay
        // unbound as well.
        if (!bar) return;
        bindBar(key, *bar);
        const auto knob = findControl<Button>(key);
        if (!knob) return;
        bindKnob(key, *knob);
    }
}

void SettingDialogBase::bindBar(const std::string& key, Node& bar) {
    bar.addTapListener(call([this, key] {
        quor::playClickSound();
        toggle(key, /*animated=*/false);
    }));
}

void SettingDialogBase::bindKnob(const std::string& key, Button& knob) {
    knob.setTouchEnabled(false);
    const auto drag = call([this, key](const Touch& touch) {
        const double distance = touch.location.x - touch.start.x;
        const Switch& state = switches_[key];
        // Only a move towards the other side counts: left when on, right when off. The sliding
        // check keeps one long drag from toggling again while the knob moves.
        if (!state.isSliding && (state.on == true ? distance <= 0 : distance >= 0)) toggle(key, /*animated=*/true);
    });
    // A finger's tap moves a little and so toggles by the drag; a click that does not move at all toggles here.
    const auto tap = call([this, key](const Touch& touch) {
        if (touch.previous == touch.start && touch.location == touch.start) toggle(key, /*animated=*/true);
    });
    knob.addTouchListener({.moved = drag, .ended = tap, .insideOnly = true});
}

void SettingDialogBase::toggle(const std::string& key, bool animated) {
    const Switch& state = switches_[key];
    // The first test asks whether a state was ever set, not whether the switch is off; the value
    // itself is read on the next line.
    if (!state.on || state.isSliding) return;
    const bool on = !*state.on;
    if (animated)
        slideKnob(key, on);
    else
        setSwitchButton(key, on);
    // Called as the slide starts, so the setting changes before the knob arrives.
    onSwitch(key, on);
}

// Moves the knob in two halves and swaps its picture in the middle. With a travel of 100 it goes
// 50, changes, then goes 50 more, 0.3 seconds in all. The moves are relative, so the knob must
// start from its resting place.
void SettingDialogBase::slideKnob(const std::string& key, bool on) {
    switches_[key] = {.on = on, .isSliding = true};
    const Vec2 half{(on ? look_.knobTravel : -look_.knobTravel) / 2, 0};
    control(key)->run(
        act::sequence(act::moveBy(kHalfSlide, half), call([this, key, on] { loadButtonTextures(key, on); }),
                      act::moveBy(kHalfSlide, half), call([this, key] { switches_[key].isSliding = false; })));
}

void SettingDialogBase::setSwitchButton(std::string_view key, bool on) {
    // Recorded before the knob is looked up, so the state holds even in a layout without that
    // knob.
    switches_[std::string(key)].on = on;
    const auto knob = findControl<Button>(key);
    if (!knob) return;
    knob->setX(look_.knobOffX + (on ? look_.knobTravel : 0));
    loadButtonTextures(key, on);
}

void SettingDialogBase::loadButtonTextures(std::string_view key, bool on) {
    const std::string picture = art(on ? "on" : "off");
    control<Button>(key)->setPictures(picture, picture, picture);
}

// The buttons.

void SettingDialogBase::setFacebookStatus(bool loggedIn) {
    const std::string_view name = loggedIn ? "logout" : "connect";
    control<Button>(look_.connectButton)->setPictures(art(name), art(fmt::format("{}{}", name, look_.pressedSuffix)));
}

void SettingDialogBase::rate() {
    create<RateUsDailog>()->show();
    LoginControl::getInstance().addLog("K0K");
}

void SettingDialogBase::like(Coins reward) {
    create<FacebookCollectCoin>(reward)->show();
    hide();
    SettingControl::getInstance().openFacebookLikePage();
}

void SettingDialogBase::showFanBadge(std::string_view badge, std::string_view label) {
    const User& user = User::getInstance();
    setShown(badge,
             user.isFacebookGoldGet && SettingControl::getSettingStatus(KEY_NOTIFICATION) && user.facebookFanCount > 0);
    // The count is written even while the badge is hidden.
    setText(label, std::to_string(user.facebookFanCount));
}

void SettingDialogBase::visitFanPage(std::string_view badge) {
    User& user = User::getInstance();
    user.facebookFanCount = 0;
    setShown(badge, false);
    // Before the header looks, since its own badge counts from the last visit.
    SettingControl::getInstance().openFacebookFanPage();
    // There may be no header at the moment, and then there is nothing to refresh.
    if (const Ref<Header>& header = HeaderControl::getInstance().header) header->refreshSettingRedPoint();
}

}
