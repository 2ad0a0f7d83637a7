/*
 * Finds the jackpot symbols of a result, decides how their win is paid and plays the show for it.
 * onSpinStop records the cells and the amount, and sets a flag in the result when the server paid;
 * jackpotDealShow later clears that flag and reads what was recorded. Both use kLeastForPage to
 * split small wins from tiers, so the crediting and the show agree. The free functions below give
 * the tier machines their lines, effect scales and free-spin pages.
 */
#include "Themes_free/features/TierJackpotSymbols.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Sound.h"
#include "dataconfig/Economy.h"

namespace casino {

namespace {

constexpr double kPageAfter = 3;
constexpr double kEffectCellWidth = 120, kEffectCellHeight = 110, kSpeedUpSqueeze = 0.6;

}

TierJackpotSymbols::TierJackpotSymbols(Theme& owner, TierJackpotLook look) : theme_(owner), look_(std::move(look)) {}

void TierJackpotSymbols::onSpinStop(Value& rets) {
    Value matrix = rets["item_list"];
    // Both are cleared before the early returns below, so a spin without a jackpot cannot show the
    // last one's cells or amount.
    jackpotList = {};
    jackpotWin.reset();
    for (int reel = 1; reel <= matrix.size(); ++reel) {
        Value column = matrix[reel];
        for (int row = 1; row <= column.size(); ++row) {
            // Rewritten before the test on the next line, so a "v" is counted as a "jw".
            if (column[row] == "v") column.set(row, "jw");
            if (column[row] == "j" || column[row] == "jw") jackpotList.push({reel, row});
        }
    }
    if (!rets.has("win_pos_list")) rets.set("win_pos_list", Value::list());
    if (!rets.has("theme_jackpot_coins")) return;
    rets.set("jackpot_deal_show", true);
    const std::optional<Coins> coins = replyCoins(rets["theme_jackpot_coins"], "the tier jackpot's coins");
    // The show flag is already set here, so without an amount the symbols still animate, and the
    // show takes the small branch.
    if (!coins) return;
    // A small count is shown and credited with the line wins; a tier is paid by its page.
    if (jackpotList.size() < kLeastForPage)
        rets.set("total_win", rets["total_win"].asInt64() + *coins);
    else
        jackpotWin = coins;
}

void TierJackpotSymbols::jackpotDealShow(Value& rets, Callback<void(int)> won) {
    rets.erase("jackpot_deal_show");
    for (CellPos pos : jackpotList) {
        // The sprite, not the cell: the reset before the next spin shows sprites again, and a hidden cell would
        // come round empty.
        theme_.retCell(pos)->sprite->setVisible(false);
        addThemeClip(theme_, theme_.animateNode(), theme_.retSymbol(pos).text(),
                     {.position = theme_.getCellPos(pos), .end = ClipEnd::Loop});
    }
    const int count = jackpotList.size();
    if (count < kLeastForPage || !jackpotWin) {
        theme_.playMusic(look_.smallSound, true);
        return theme_.handOn();
    }
    quor::stopBackgroundMusic();
    theme_.playMusic(look_.fireSound);
    // Count and coins are captured by value, because the members they come from are rewritten by
    // the next onSpinStop.
    theme_.after(kPageAfter, [this, count, coins = *jackpotWin, won = std::move(won)]() mutable {
        showJackpotWinLayer(theme_, look_.page, count, coins,
                            theme_.call([this, count, won = std::move(won)]() mutable {
                                // The spin moves on before the machine hears of the win, and the
                                // music is chosen last, by the free-spin state that both leave
                                // behind.
                                theme_.handOn();
                                if (won) won(count);
                                theme_.playMusic(theme_.inFreeSpins() ? "s0" : "s4");
                            }));
    });
}

FreeSpinScreen smallWinCollectScreen(Theme& theme, const FreeSpinData& data, Coins totalBet, Coins fullUpTo) {
    const List<int>& ratios = economy().FREESPIN_WIN_RATIO;
    // Lists count from 1, so this is the first ratio. With a ratio of 5 and a bet of 1,000, a win
    // of 4,999 is small and one of 5,000 is not. A bet of zero or an empty list never counts as
    // small.
    const bool small = !ratios.empty() && totalBet > 0 && static_cast<double>(data.coins) / totalBet < ratios[1];
    return {.coins = data.coins,
            .sum_count = data.sum_count,
            .parseCoins = theme.call([fullUpTo](Coins win) { return amountText(win, fullUpTo); }),
            .click_event = data.event,
            .end_event = theme.call([&theme, small] {
                if (small) theme.playMusic("s4");
            })};
}

// Each line holds a row from 0 to 2 for each of the five reels. The position in the table is the
// line's number, so the order matters.
PayLines tierJackpotLines() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
            {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 1, 2, 1},
            {1, 2, 1, 0, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
            {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
            {2, 0, 0, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}};
}

void fitTierJackpotEffects(Theme& theme) {
    // A cell 60 wide gives 0.5. A height of 65.4 gives about 0.595, and about 0.357 for the
    // speed-up.
    theme.speedUpScaleX = theme.notifyScaleX = theme.winCellScaleX = theme.cellw / kEffectCellWidth;
    theme.notifyScaleY = theme.winCellScaleY = theme.cellh / kEffectCellHeight;
    theme.speedUpScaleY = theme.cellh / kEffectCellHeight * kSpeedUpSqueeze;
}

FreeSpinConfig tierJackpotFreeSpinConfig(const Theme& theme) {
    const FreeSpinFrames frames{.in = {0, 110}, .inTime = 2, .out = {120, 130}, .outTime = 1.0 / 6};
    FreeSpinFrames more = frames;
    more.closeTime = 2.5;
    return {.gen_path = theme.getPic("csb/"),
            .csb_file = theme.getPic("csb/freespin"),
            .start = frames,
            .more = more,
            .collect = frames};
}

}
