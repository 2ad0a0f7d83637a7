/*
 * Leads the player through a survey whose pages are loaded one at a time into the "panel" node,
 * each page's handler opening the next. The reward is requested and held after the second
 * comparison, and reward_ then moves from Due through Collecting to Collected, which decides when
 * the box, the last button and hide() may act. The number of stars picks the last page's button,
 * and that button's action waits in closingAction_ until the coins have flown.
 */
#include "UI/Settings/NewRateUsDialog.h"

#include "Controllers/Settings/NewRateUsControl.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/common/Display.h"
#include "Utils/Nodes.h"
#include "Utils/ShaderUtil.h"

namespace casino {
namespace {

// The numbers are part of the names of the layouts (page_1) and of the progress marks (r_1, a_1),
// so the order must follow the art.
enum Page { Welcome = 1, Stars, Question, FirstComparison, SecondComparison, Thanks };

constexpr int kMostStars = 5;
constexpr int kAnswers = 3;
constexpr double kStarsPause = 0.6;
constexpr double kBoxFps = 24;
constexpr double kPauseAfterCollecting = 0.2;
constexpr const char* kFont = "rate/Giacomo_Bold.ttf";

NewRateUsControl& survey() {
    return NewRateUsControl::getInstance();
}

}

void NewRateUsDialog::loadControls() {
    for (const int page : range(Welcome, Thanks)) {
        setShown(fmt::format("r_{}", page), false);
        setShown(fmt::format("a_{}", page), false);
    }
    setShown("light", false);
    setTouchable("btn_box", false);
    // The state is tested as well as the touch, so a box that is already opening or open does not
    // pay again.
    onRelease("btn_box", [this] {
        if (reward_ == Reward::Due) collect();
    });
    onClick("btn_close", [this] { hide(); });
    showWelcome();
}

void NewRateUsDialog::hide() {
    // The delayed steps of collect() still change the state and the buttons, so the dialog stays
    // until they have run.
    if (reward_ != Reward::Collecting) popOut();
}

void NewRateUsDialog::turnTo(int page) {
    const auto host = control("panel");
    // The old page goes first because pages share names: both the stars and the question have
    // btn_1 to btn_3, and handlers are bound by name.
    host->removeAllChildren();
    host->add<Layout>(fmt::format("rate/page_{}", page));
    setShown("btn_close", page == Welcome);
    showProgressMark(page);
}

// Earlier marks are left showing, so the row fills up: on page 3 the marks 1 to 3 stand.
void NewRateUsDialog::showProgressMark(int page) {
    const auto grow = [] { return act::scaleTo(0.3, 1).ease(ease::backOut); };
    const auto ring = control(fmt::format("r_{}", page));
    ring->setScale(0.1);
    ring->setVisible(true);
    ring->run(grow());

    const auto tick = control(fmt::format("a_{}", page));
    tick->setScale(0.1);
    tick->setOpacity(0);
    // The tick waits 0.3 seconds, the time its ring takes to grow. act::show() is needed because
    // loadControls() hid it.
    tick->run(act::sequence(act::delay(0.3), act::show(), act::spawn(act::fadeIn(0.25), grow())));
}

// The pages.

void NewRateUsDialog::showWelcome() {
    turnTo(Welcome);
    setText("label_coin", FONTS::formatFull(NewRateUsControl::getRewardCoin()));
    setText("name", "our slot games!");
    for (const char* name : {"text_thanks", "name", "text_desc"}) {
        const auto label = control<Label>(name);
        // Replaces the typeface and keeps the size the layout gave.
        label->setFont({kFont, label->font().size});
    }
    onClick("btn_start", [this] { showStars(); });
}

void NewRateUsDialog::showStars() {
    turnTo(Stars);
    for (const int count : range(1, kMostStars)) {
        setShown(fmt::format("star_{}", count), false);
        onRelease(fmt::format("btn_{}", count), [this, count] { chooseStars(count); });
    }
}

void NewRateUsDialog::chooseStars(int count) {
    // Zero means no choice yet. The page stays for another 0.6 seconds after the first one, and
    // later touches must not change it.
    if (stars_ != 0) return;
    quor::playClickSound();
    stars_ = count;
    for (const int star : range(1, count))
        setShown(fmt::format("star_{}", star), true);
    after(kStarsPause, [this] { showQuestion(); });
}

void NewRateUsDialog::showQuestion() {
    turnTo(Question);
    // The answers all lead on alike; which one was touched is not kept.
    for (const int answer : range(1, kAnswers))
        onClick(fmt::format("btn_{}", answer), [this] { showFirstComparison(); });
}

void NewRateUsDialog::showFirstComparison() {
    const auto [first, second] = survey().getCompareThemeId();
    showComparison(FirstComparison, first, second, call([this] { showSecondComparison(); }));
}

void NewRateUsDialog::showSecondComparison() {
    const auto [first, second] = survey().getCompareThemeId();
    // The pair is passed with its sides swapped: 12 and 7 would put 7 on the left.
    showComparison(SecondComparison, second, first, call([this] {
                       // Done before the last page opens, so that the coins are already held when
                       // its box can be touched.
                       survey().collectRewardCoins();
                       unpaid_.hold(NewRateUsControl::getRewardCoin(), User::collectMark());
                       showReward();
                   }));
}

void NewRateUsDialog::showComparison(int page, int leftTheme, int rightTheme, Callback<> next) {
    turnTo(page);
    setPicture("theme_1", survey().getThemeIcon(leftTheme));
    setPicture("theme_2", survey().getThemeIcon(rightTheme));
    onClick("btn_select_1", [next] { next(); });
    onClick("btn_select_2", [next] { next(); });
}

void NewRateUsDialog::showReward() {
    turnTo(Thanks);
    reward_ = Reward::Due;
    setText("label_coin", FONTS::formatFull(NewRateUsControl::getRewardCoin()));
    // Four stars or fewer show the contact button, five the rate button, never both.
    setShown("btn_contact", stars_ < kMostStars);
    setShown("btn_rate", stars_ == kMostStars);
    onClick("btn_contact", [this] { finishWith("btn_contact", call([] { survey().contactUs(); })); });
    onClick("btn_rate", [this] { finishWith("btn_rate", call([] { survey().rateUs(); })); });

    Display::playSelfFrameAnimation(control<Sprite>("box"), "rate/box/%d.png", {}, 60, kBoxFps,
                                    {.loop = true, .blend = Blend::Additive});
    setTouchable("btn_box", true);
}

// The reward.

void NewRateUsDialog::collect() {
    reward_ = Reward::Collecting;
    const auto box = control<Sprite>("box");
    // The looping frames must stop before the still picture is set, or the next frame would
    // replace it.
    box->stopAllActions();
    box->setBlend(Blend::Normal);
    setPicture("box", "rate/box.png");

    const double flight = quor::flyCoinsOnButton(control("btn_box"), unpaid_.take());
    const Vec2 middle{box->width() / 2, box->height() / 2};
    const double burst =
        Display::addSelfFrameAnimation(box, "rate/light/%d.png", middle, 29, kBoxFps, {.blend = Blend::Additive})
            .duration;

    // Waits for the longer of the two: a flight of 1.5 seconds and a burst of 1.2 turn the box
    // grey at 1.5 and finish at 1.7.
    const double seconds = std::max(flight, burst);
    after(seconds, [box] { ShaderUtil::setGreyShader(box); });
    after(seconds + kPauseAfterCollecting, [this] {
        reward_ = Reward::Collected;
        // After a touch on the box the dialog stays, now with its close button; after a touch on
        // the last button it leaves.
        setShown("btn_close", !closingAction_);
        if (closingAction_) leave();
    });
}

// The action is stored before collect() starts, since the end of the collecting looks for it. With
// the coins already collected, it runs at once.
void NewRateUsDialog::finishWith(std::string_view button, Callback<> action) {
    if (reward_ == Reward::Collecting) return;
    setShown("btn_close", false);
    setTouchable(button, false);
    closingAction_ = std::move(action);
    if (reward_ == Reward::Collected)
        leave();
    else
        collect();
}

void NewRateUsDialog::leave() {
    closingAction_();
    // Not refused here, because reward_ is Collected by the time leave() is called.
    hide();
}

}
