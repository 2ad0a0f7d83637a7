// Crediting a win and showing it on the footer and the reels.

#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "Utils/ServerTime.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

// setWinCoins asks this twice: to put off the credit until after the celebration, and to choose
// the win music.
bool isCelebrated(const Value& result) {
    return result["big_win"] || result["mega_win"] || result["super_win"];
}

}

// An absent number passes as 0, but one that replyInt refuses makes the whole line empty, and
// getWinLines leaves it out.
std::optional<WinLine> winLineOf(const Value& win) {
    // An absent number reads as 0, as it always has.
    const auto number = [&win](const char* key, std::string_view what) {
        const Value& field = win[key];
        return field.isAbsent() ? std::optional(0) : replyInt(field, 0, kLargestCount, what);
    };
    const auto line = number("line", "a win line's line");
    const auto count = number("count", "a win line's count");
    if (!line || !count) return std::nullopt;
    return WinLine{.line = *line,
                   .count = *count,
                   .symbol = Symbol::fromValue(win["symbol"]),
                   .reverse = static_cast<bool>(win["reverse"])};
}

WinRecord ThemeControl::getWinLines() {
    // The total comes from the reply and is not summed from the lines, so a line that is left out
    // does not change what is credited.
    WinRecord record{.total = rets["total_win"].asInt64()};
    for (const Value& win : rets["win_lines"])
        if (const std::optional<WinLine> line = winLineOf(win)) record.lines.push(*line);
    return record;
}

// Decides when the win is credited. A celebrated win or five of a kind waits in fixWinCoinsFunc_
// until checkAdjustWin runs it; other wins are credited at once. The music is held back in either
// case, for playPendingWinSound.
void ThemeControl::setWinCoins(Value& result, bool footerDone) {
    result.erase("setWinCoins");
    // Drops a credit left from an earlier spin, so that checkAdjustWin can't run it for this one.
    fixWinCoinsFunc_ = nullptr;
    if (isCelebrated(result) || result["5ofakind"])
        fixWinCoinsFunc_ = call([this, footerDone] { setWinCoins_noHandle(footerDone, true); });
    else
        setWinCoins_noHandle(footerDone);

    // The result is captured by value, since the sound is played after this method has returned.
    playWinMusicFunc_ = call([this, result] {
        const Coins win = result["total_win"].asInt64();
        if (win <= 0) return;
        if (isCelebrated(result))
            quor::playMusic("win1", {.folder = "commonEffect/win_2/audio/"});
        else
            playWinSound(win);
    });
    handleResult();
}

void ThemeControl::setWinCoins_noHandle(bool footerDone, bool totalOnly) {
    rets.erase("setWinCoins");
    // winRet marks the spin as credited: once it is set, a second call returns here, and neither
    // the totals nor the balance count the win twice.
    if (!rets["item_list"] || winRet) return;
    winRet = getWinLines();
    const Coins win = winRet->total;
    allrevenue_ += win;
    allcost_ += getCurTotalBet();

    // The footer is set before creditWin, which adds the win to freewin. With 500 won so far and a
    // win of 200 it gets 0 and 700 for a total only, or else 200 and 500; after the credit,
    // freewin would already hold 700.
    if (!footerDone && totalOnly)
        footer->setWinCoins(0, freewin.value_or(0) + win);
    else if (!footerDone)
        footer->setWinCoins(win, freewin.value_or(0), getCurTotalBet());
    creditWin(win, false);
}

// A win goes to one of three places: the running free round's total, the amount held for a spin
// that awards free spins, or the balance. With addToHeld a held 200 and a win of 50 make 250;
// without it the 50 replaces the 200.
void ThemeControl::creditWin(Coins win, bool addToHeld) {
    if (freewin)
        *freewin += win;
    else if (rets["free_spins"])
        scatter_spin_winCoins = (addToHeld ? scatter_spin_winCoins.value_or(0) : 0) + win;
    else
        User::getInstance().addCoins(win);
}

// Runs the credit that setWinCoins put off for a celebration.
void ThemeControl::checkAdjustWin() {
    fixWinCoinsFunc_.take()();
}

void ThemeControl::singleAddWinCoins(Coins amount) {
    creditWin(amount, true);
    footer->onlyAddCoins(amount, getCurTotalBet());
}

// Shows an amount without crediting it; zero or less leaves the footer as it is.
void ThemeControl::addWinCoins_onlyFooter(Coins amount, Coins base, bool silent) {
    if (amount <= 0) return;
    footer->setWinCoins(amount, base + freewin.value_or(0), getCurTotalBet());
    if (!silent) playWinSound(amount);
}

void ThemeControl::playWinSound(Coins win) {
    // The bound itself counts as large: at a ratio of 3 and a total bet of 100, a win of 300 plays
    // n7 and 299 plays n6.
    const bool large = static_cast<double>(win) >= theme->winSoundRatio() * static_cast<double>(getCurTotalBet());
    theme->playMusic(large ? "n7" : "n6");
}

void ThemeControl::playPendingWinSound() {
    playWinMusicFunc_.take()();
}

// Without a notify pattern the length stays 0 and the next step follows with no wait. With
// noContinue the caller has to hand on itself, and can use the returned length for that.
double ThemeControl::playWinNotify(Value& result, bool noContinue) {
    result.erase("play_win_notify");
    double length = 0;
    if (const auto pattern = theme->checkTheNotifyRes())
        length = theme->drawAllWinItemsNotifyShell(toCells(result["win_pos_list"]), {.pattern = *pattern});
    playPendingWinSound();
    if (!noContinue) theme->after(length, handOn());
    return length;
}

void ThemeControl::clearAnimate() {
    theme->clearAnimate();
}

void ThemeControl::drawAnimate() {
    theme->beforeDrawAnimate();
    if (theme->isWayTheme) {
        // A machine that pays by ways draws nothing here when no way has won, while a line machine
        // falls back to its drawing without lines.
        if (!winWays.empty()) theme->drawWaysThemeAnimate(winWays);
    } else if (winRet && !winRet->lines.empty()) {
        theme->drawAnimate(winRet->lines);
    } else {
        theme->drawAnimateWithNoLine();
    }
}

void ThemeControl::updateHousePrizeUI(Value& result) {
    const Value record = result.take("hp_data");
    // A celebration that plays over the following steps credits the win after this one; the reward that the server
    // has paid with the record is the player's all the same. The record of a free spin is dropped: what counts is the
    // spin, as a machine's own round may have opened in an earlier step of the spin that won it.
    const Coins win = winRet ? winRet->total : result["total_win"].asInt64();
    if (!spunInFreeRound_) HousePrizeControl::getInstance().updateData(record, win > 0);
    handleResult();
}

void ThemeControl::updateThemeRankUI(Value& result) {
    const Value record = result.take("theme_leaderboard");
    const Value mission = record["tlb_completed_info"];
    ThemeRankControl& ranking = ThemeRankControl::getInstance();
    // The cups are brought up to date even when no mission was completed or the ranking is closed.
    ranking.updateCupsProgress(record);
    if (!mission || theme->close_rank || !ranking.isOpenInLevel()) return handleResult();

    ranking.setMissionRankData(mission);
    if (bExit || edition().GAME_ID != 2) return handleResult();

    // Half of the players see every completed mission, the others only now and then.
    bool shown = true;
    // An even user id, or a missing one, which counts as 0, skips the test below and sees the
    // mission.
    if (User::getInstance().user_id.value_or(0) % 2 != 0) {
        const std::int64_t now = quor::getServerTimeStamp();
        // The time is stored even if nothing is shown, so passed counts from the last completed
        // mission that got here, not from the last one shown.
        const std::int64_t passed = now - std::exchange(rankCurCupsTime_, now);
        const bool rankChanged = std::exchange(rankCurNumber_, mission["rank"].asInt()) != mission["rank"].asInt();
        // With a changed rank and 31 cups, 61 units of server time are enough; with 30 cups it
        // takes more than 300.
        shown = passed > 300 || (mission["cups"].asInt() > 30 && rankChanged && passed > 60);
    }
    if (shown)
        ranking.showThemeMissionUI(*theme);
    else
        ranking.onCloseMissionUI();
    handleResult();
}

// Cells that can't be found add no experience: 50 per diamond and three cells found give 150. If
// the amount is refused, the symbols still flip and the next step still follows.
void ThemeControl::diamond_exp(Value& result) {
    // An amount like coins: at a high level's bet it runs far past a billion, as the diamond's label allows for.
    const std::optional<std::int64_t> perDiamond =
        replyCoins(result.take("diamond_exp"), "the experience of a diamond");
    ExpFlight flight;
    for (CellPos pos : specials.d.cells()) {
        const Ref<ReelCell> cell = theme->retCell(pos);
        if (!cell) continue;
        cell->sprite->run(act::flip(0.5, 0, 360));
        flight.from.push(cell->worldPosition());
    }
    if (perDiamond && !flight.from.empty())
        User::getInstance().addExp(static_cast<double>(*perDiamond) * flight.from.size(), flight);
    quor::playMusic("main3");
    handleResult();
}

void ThemeControl::check_lostCoins() {
    if (!rets["coins"]) return;
    User& user = User::getInstance();
    // A damaged balance was logged as the result was applied, and settles nothing.
    if (const auto server = rets["coins"].optInt64(); server && *server >= 0 && *server <= Value::kLargestAmount)
        user.settleAtRest(*server - freewin.value_or(0), shownAnswer_);
    // The server's balance is compared with coins plus freewin, since the winnings of a running
    // free round are not in the player's coins yet.
    const Coins balance = user.coins + freewin.value_or(0);
    const auto report = [&](int kind, Coins difference, const Value& detail) {
        Splunk::send(Value::map({{"vs", 3},
                                 {"c_bug", kind},
                                 {"sid", theme->themeid},
                                 {"c_diff", difference},
                                 {"spin_idx", rets["spin_index"]},
                                 {"auto", autoSpin ? Value(1) : Value()},
                                 {"tg", lostCoinsTag_}})
                         .merge(detail));
    };

    // A negative server balance counts as 0. With coins at 790, freewin at 200 and a server
    // balance of 1000 the difference is -10.
    const Coins difference = balance - std::max<Coins>(rets["coins"].asInt64(), 0);
    const CoinDrift::Verdict verdict = drift_.note(difference);
    // Giving up also ends the check of the header below.
    if (verdict == CoinDrift::Verdict::GivenUp) return;
    if (verdict == CoinDrift::Verdict::Report) report(1, difference, Value::map({{"N", drift_.repeats()}}));

    const Ref<Header> header = getHeader();
    if (!header || !header->endCoins) return;
    const Coins shown = *header->endCoins;
    // The header may show the balance with or without the free round's winnings; it is reported
    // when neither reading fits.
    if (shown != balance && shown + freewin.value_or(0) != balance)
        report(2, balance - shown, Value::map({{"head", shown}}));
}

}
