/*
 * Plays three stretches of one timeline in a row: the balance appears, counts up while coins fly
 * in, and closes. show() starts the chain, and the seconds that runTimeLine() gives set when the
 * next part begins. The prize is paid at the end of hide(), after the last stretch.
 */
#include "UI/Vip/DoubleCoinAction.h"

#include "Controllers/Header/HeaderControl.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr int kShown = 155, kCounted = 375, kGone = 415;
constexpr double kMaskTime = 1.0 / 6;
/// A larger balance needs a smaller label.
constexpr Coins kLongBalance = 10'000'000'000'000;

}

DoubleCoinAction::DoubleCoinAction(Coins balance, HeldCoins prize)
    : LayoutNode("vipsystem/doubleup/doubleup"), balance_(balance), prize_(prize) {}

void DoubleCoinAction::loadControls() {
    setText("label_coin", FONTS::formatFull(balance_));
    control("label_coin")->setScale(1.3);
    blockBackKey();
}

void DoubleCoinAction::show() {
    addToScene();
    showMask(kMaskTime);
    after(runTimeLine(0, kShown), [this] { showRuningCoins(); });
}

void DoubleCoinAction::showRuningCoins() {
    const auto label = control<Label>("label_coin");
    if (balance_ > kLongBalance) label->setScale(1);
    // Counting starts at the balance and adds it once more, so 500 ends at 1,000; a balance of 0
    // is not counted.
    if (balance_ > 0) LABEL::update(label, balance_, balance_, {.duration = 2.5, .text = FONTS::formatFull});
    after(runTimeLine(kShown, kCounted), [this] { hide(); });
    for (const Vec2 from : {Vec2{0, 450}, Vec2{0, 225}, Vec2{225, 0}, Vec2{225, 450}})
        flyCoins(from);
}

void DoubleCoinAction::flyCoins(Vec2 from) {
    const Vec2 start = toLocal(from), end = quor::toNodePos(*this, *control("coin"));
    if (files().exists("newcoins/1.png")) {
        ANIMATE::bezierForNewCoins(this, start, end,
                                   {.count = 15, .image = "newcoins/%d.png", .scale = 0.7, .interval = 0.24});
    } else {
        // Fetched for a later time; this flight makes do with the plain coin. Either kind spans
        // the same 3.6 seconds: 15 * 0.24 or 30 * 0.12.
        quor::downloadZip("newcoins", "res/newcoins");
        ANIMATE::bezier(this, start, end, {.count = 30, .image = "coin.png", .scale = 0.7, .interval = 0.12});
    }
    quor::playMusic("game3");
}

void DoubleCoinAction::hide() {
    if (!beginHiding()) return;
    hideMask(kMaskTime);
    after(runTimeLine(kCounted, kGone), [this] {
        User& user = User::getInstance();
        // beginHiding() has turned away repeated calls, so the prize is taken once. The header, if
        // there is one, then gets the new total.
        user.addCoins(prize_.take(), ShowCoins::Later);
        if (const Ref<Header>& header = HeaderControl::getInstance().header) header->addCoins(user.coins, 0);
        LayoutNode::hide();
    });
}

}
