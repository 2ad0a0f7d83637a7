/*
 * Builds the parts of the footer that both art generations share and runs its spin button, win
 * amount and coin flights. make picks the generation from FooterArt::current and hands that same
 * art to the new footer, whose init builds the layout from it. Spin touches go on to the
 * ThemeControl, while win amounts arrive through setWinCoins. The win's objString holds the total
 * last set, even while the label still counts towards it.
 */
#include "UI/Slot/Footer.h"

#include "Controllers/Stamps/StampControl.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "UI/Slot/FirstGenFooter.h"
#include "UI/Slot/PaytableView.h"
#include "UI/Slot/SecondGenFooter.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr int kHighBetLevel = 3;
constexpr Color kPressedTint{100, 100, 100};
constexpr Color kNoTint{255, 255, 255};
constexpr Vec2 kCoinTarget{510, 50};

}

Owned<Footer> Footer::make(ThemeControl& ctl) {
    const FooterArt art = FooterArt::current();
    if (art.isSecondGeneration) return create<SecondGenFooter>(ctl, art);
    return create<FirstGenFooter>(ctl, art);
}

std::optional<double> Footer::eventPanel0OffsetY() {
    if (!FooterArt::current().isSecondGeneration) return std::nullopt;
    return -20;
}

bool Footer::isHighBetOpen() {
    return StampControl::getInstance().isActive();
}

bool Footer::isHighBetUnlock() {
    return User::getInstance().level >= kHighBetLevel && isHighBetOpen();
}

bool Footer::isDownloadHighBetRes() {
    return FooterArt::current().isSecondGeneration && quor::getResVerion("highbet") == "20181029";
}

Footer::Footer(ThemeControl& control, FooterArt footerArt) : ctl(control), art(std::move(footerArt)) {}

// Neither win nor betBtn is set here. A generation has to fill them before setWinCoins or
// canChangeBet runs, since both use them without a check.
void Footer::init() {
    Layer::init();
    setName("footer");
    node = add<Layout>(art.layout());
    art.adjustLayout(*node);
    bgSprite = node->child<Sprite>("Sprite_1");
    betLabel = art.addBetLabel(*node);
    totalBet = art.addTotalBetLabel(*node);

    paytable = node->child<Button>("paytable");
    paytable->onClick(call([this] { PaytableView::open(*ctl); }));
    spin = node->child<Button>("spin");
    spin->onTouch(call([this](TouchPhase phase) {
        // A move must be dropped: down is true for Began alone, so a finger sliding on the button
        // would count as a release.
        if (phase == TouchPhase::Moved) return;
        const bool down = phase == TouchPhase::Began;
        spin->setColor(down ? kPressedTint : kNoTint);
        onSpinTouch(down);
        if (down) ctl->touchSpinBtnBegan(*spin);
        if (phase == TouchPhase::Ended) ctl->touchSpinBtnEnded();
    }));
}

Ref<Button> Footer::bindButton(std::string_view name, Callback<> action) {
    Ref<Button> button = node->child<Button>(name);
    button->onClick(call([action] {
        quor::playClickSound();
        action();
    }));
    return button;
}

void Footer::showSpinLook(SpinLook look) {
    setSpinLook(*spin, art.buttonFolder(), look);
}

bool Footer::canChangeBet() const {
    return betBtn->isTouchEnabled();
}

void Footer::setWinCoins(Coins add, Coins base, Coins bet) {
    win->stopAllActions();
    // With nothing to show, the old total fades out. checkCleanCoinsAdd still reads the previous
    // objString, say 500, and the last line of this method then records 0. Storing the new sum
    // first would turn the label to 0 before it fades.
    if (add == 0 && base == 0) {
        checkCleanCoinsAdd();
    } else if (add > 0 && bet > 0) {
        win->setOpacity(255);
        win->countUp(base, add);
    } else {
        win->setOpacity(255);
        win->stopCounting();
        win->setSelfString(base + add);
    }
    win->objString = base + add;
}

// With 500 recorded, adding 200 counts up from 500 and records 700 at once, so a second call
// during the count starts from 700.
void Footer::onlyAddCoins(Coins add, Coins bet) {
    setWinCoins(add, win->objString, bet);
}

void Footer::checkCleanCoinsAdd() {
    win->stopCounting();
    win->setSelfString(win->objString);
    win->fadeAway();
}

void Footer::adjustWinScale(double factor) {
    win->setScale(win->baseScale * factor);
}

void Footer::addWinSyncLabel(Ref<Label> label) {
    win->addSyncLabel(label);
}

double Footer::onlyflyCoins(Vec2 worldPos, Ref<Node> parent, double coinScale) {
    constexpr double kStagger = 0.12;
    if (!parent) parent = this;
    quor::playMusic("game3");
    const Vec2 from = parent->toLocal(worldPos);
    // The target is a point of the footer, so it passes through world space to fit whichever
    // parent carries the coins.
    const Vec2 to = parent->toLocal(toWorld(kCoinTarget));
    if (files().exists("newcoins/1.png"))
        return ANIMATE::bezierForNewCoins(parent, from, to,
                                          {.image = "newcoins/%d.png", .scale = coinScale, .interval = kStagger});
    // The download serves later flights. This one uses the single coin picture at a fixed scale,
    // and coinScale has no effect on it.
    quor::downloadZip("newcoins", "res/newcoins");
    return ANIMATE::bezier(parent, from, to, {.image = "coin.png", .scale = 0.7, .interval = kStagger});
}

void Footer::setNodeVisible(bool visible) {
    node->setVisible(visible);
}

Vec2 Footer::getBetLabelScenePos() const {
    return betLabel->worldPosition();
}

}
