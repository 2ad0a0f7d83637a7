/*
 * Connects the slot model to two helpers, one for jackpot symbols and one for the pick before free
 * spins. Pool values arrive with the theme reply and again with spin results, land in
 * theme_jackpot_pool and reach the labels through showPools. A result passes the jackpot helper
 * first, then the scatter scan, the machine's own hook and last the base model. init has to run
 * before a free-spin dialog is made, because it fills freeSpinConfig.
 */
#include "Themes_free/features/TierJackpotFamily.h"

#include "ThemeControls/ThemeControl.h"
#include "Utils/Sound.h"

namespace casino {

namespace {

constexpr Coins kWinFullUpTo = 100'000'000'000;

}

// The helpers take their looks from family_, since the parameter has been moved from by then. This
// relies on family_ being declared before them.
TierJackpotFamily::TierJackpotFamily(Family family)
    : family_(std::move(family)), jackpots(*this, family_.jackpots), freeGame(*this, family_.pick) {}

void TierJackpotFamily::init() {
    up_pic = {"s"};
    specials_pic = {"s"};
    specials_rate = {{"s", 10}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
    isNewBonusGame = true;
    featurelines = 25;
    cellSpriteScale = 0.3125;
    showsFastSpeed = blinksWinners = true;
    blinksScatters = false;
    ThemeModel7::init({.id = family_.id,
                       .count = 11,
                       .lines = 25,
                       .grid = {.col = 5, .row = 3, .cellw = family_.cellWidth, .cellh = 65.4},
                       .specialKeys = {"w", "s", "j", "jw"},
                       .lineTable = tierJackpotLines(),
                       .paytablePages = 4});
    openNewScatterEffect();
    // Works from cellw and cellh, so it follows the base init that receives the grid.
    fitTierJackpotEffects(*this);
    freeSpinsDealy = 0;
    freeSpinConfig = tierJackpotFreeSpinConfig(*this);
}

Coins TierJackpotFamily::totalBet() const {
    return ctl ? ctl->getCurTotalBet() : 0;
}

void TierJackpotFamily::openExtrasPick() {
    // The pick's data stays in rets while the pick is open and is erased before handOn moves the
    // spin on.
    freeGame.open(ctl->rets["theme_free_spin_game"], call([this] {
                      ctl->rets.erase("theme_free_spin_game");
                      handOn();
                  }));
}

void TierJackpotFamily::readPools(const Value& pools) {
    // A list shorter than five leaves the later tiers as they were: zero after adjustTheme, their
    // last value after a spin.
    for (int index = 1; index <= std::min(kTierCount, pools.size()); ++index)
        theme_jackpot_pool[index] = pools[index].asInt64();
}

void TierJackpotFamily::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    theme_jackpot_pool = List<Coins>::filled(kTierCount, 0);
    readPools(reply["theme_jackpot_pool"]);
    showPools(false);
}

void TierJackpotFamily::onSpinStop(Value& rets) {
    // Goes first because it may raise total_win and turns "v" into "jw", which the later steps
    // rely on.
    jackpots.onSpinStop(rets);
    if (rets.has("theme_jackpot_pool")) {
        readPools(rets.take("theme_jackpot_pool"));
        showPools(true);
    }
    bList = {};
    const Value matrix = rets["item_list"];
    for (int reel = 1; reel <= matrix.size(); ++reel)
        for (int row = 1; row <= matrix[reel].size(); ++row)
            if (matrix[reel][row] == "s") bList.push({reel, row});
    readSpinResult(rets);
    ThemeModel7::onSpinStop(rets);
}

void TierJackpotFamily::jackpotDealShow(Value& rets) {
    jackpots.jackpotDealShow(rets, call([this](int count) { tierWon(count); }));
}

void TierJackpotFamily::stopTheItemAllNotify(int reel, Symbol key) {
    stopMusic("b1");
    AnticipatingModel::stopTheItemAllNotify(reel, key);
}

void TierJackpotFamily::stopAllItemNotifyWithFinalCol(int reel) {
    stopMusic("b1");
    AnticipatingModel::stopAllItemNotifyWithFinalCol(reel);
}

DialogAnswer TierJackpotFamily::getFreeSpinStartDialog(const FreeSpinData& data) {
    playMusic("s2");
    return ThemeModel7::getFreeSpinStartDialog(data);
}

DialogAnswer TierJackpotFamily::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog(smallWinCollectScreen(*this, data, totalBet(), kWinFullUpTo), FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

Owned<BaseFreespinDialog> TierJackpotFamily::makeFreeSpinDialog() {
    return create<ExtrasFreeSpinDialog>(*ctl, freeSpinConfig.value(), extrasStartNode(freeGame.outcome()));
}

}
