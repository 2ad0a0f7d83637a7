/*
 * Fills the egg pick's dialog for its start or its result and plays its timeline, until a tap on
 * the button plays the closing frames and takes it away.
 */
#include "UI/Bonus/BonusDialog.h"

#include "Model/Amounts.h"
#include "UI/Screen.h"

namespace casino {
namespace {

const std::string kFolder = "bonusDialog/startandback/";

}

BonusDialog::BonusDialog() : LayoutNode(kFolder + "bonus") {}

void BonusDialog::showStart(Callback<> closed) {
    setShown("beitu2", false);
    open(std::move(closed), "start", 106);
}

void BonusDialog::showResult(Callback<> closed, Coins coins, int multiplier) {
    setShown("beituo", false);
    setText("zi", COIN_PARSER(coins));
    setPicture("multi", fmt::format("{}{}.png", kFolder, multiplier));
    // The timeline runs on to frame 160, so the product replaces the plain coins part way: 500
    // with a multiplier of 3 turns into 1500 at frame 86.
    after(frameSeconds(86), [this, total = timesCoins(coins, multiplier)] { setText("zi", COIN_PARSER(total)); });
    open(std::move(closed), "back", 160);
}

void BonusDialog::open(Callback<> closed, std::string_view button, int lastFrame) {
    event = std::move(closed);
    onClick(button, [this] { hide(); });
    showMask();
    addToScene();
    runTimeLine(0, lastFrame);
}

void BonusDialog::hide() {
    // A second tap during the closing frames ends here.
    if (!beginHiding()) return;
    stopTimeLines();
    hideMask(runTimeLine(210, 220));
    after(0.2, [this] { LayoutNode::hide(); });
}

}
