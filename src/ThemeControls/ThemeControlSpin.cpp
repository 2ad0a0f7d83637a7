// Starting a spin, asking the server for results, and putting one on the reels.

#include "Commands.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "Utils/Log.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"
#include "shell/Preferences.h"

#include <cmath>

namespace casino {
namespace {

// Takes payment for a spin, gets a result for it and hands that result to the reels. toSpin leads
// through the theme to spin, which pays, clears the last spin's state, asks for a result and
// starts the columns. Results wait in cacheSpins, from where setCacheRet passes the front one
// through toStop to stop, which fills rets and starts the stopping. If the reply brings nothing
// usable, abandonSpin undoes the payment and lands the reels on the board kept in spinStart_. An
// empty rets means that the current spin has no result yet, and spinSerial_ tells late callbacks
// which spin they belong to.
constexpr int kResultsPerRequest = 3;
constexpr const char* kShowResultTimer = "setCacheRet";

double now() {
    return Runtime::current().clock().elapsed();
}

/// A spin never brings more experience than it costs, nor more than a share of the current level.
double spinExpLimit(double totalBet) {
    const User& user = User::getInstance();
    const Economy& tables = economy();
    double cap = user.getDiamondLevel() - user.getDiamondLevel(user.level);
    // At level 1 both powers are 1, so the divisor is just SPIN_EXP_LIMIT_PARAM. At level 100 it
    // is about 25.1 - 6.3 = 18.8 plus that parameter, so the share shrinks as levels rise.
    if (tables.NUMBERICAL_VALUE_VERSION == 0)
        cap /= std::pow(user.level, 0.7) - std::pow(user.level, 0.4) + tables.SPIN_EXP_LIMIT_PARAM;
    return std::min(std::floor(totalBet), std::floor(cap));
}

SymbolMatrix boardOnShow(const Theme& theme) {
    SymbolMatrix board;
    for (const Ref<ReelColumn>& column : theme.spinLayer->spins) {
        board.push({});
        for (int row : range(1, theme.row)) {
            // A missing cell or key becomes Symbol(0), which keeps the later rows of the column in
            // their places.
            const Ref<ReelCell> cell = column->getRetCell(row);
            board.back().push(cell && cell->key ? cell->key : Symbol(0));
        }
    }
    return board;
}

std::string featureTag(const Value& result, bool freeSpinsLeft) {
    static constexpr std::pair<const char*, const char*> kWords[] = {{"bonus_game", "bonus"},
                                                                     {"event_list", "event"},
                                                                     {"levelup", "lvup"},
                                                                     {"spin_respin_list", "respin"},
                                                                     {"theme_jackpot_coins", "jackpot"}};
    // Each word brings its own underscore and the first is cut off at the end: a bonus game and a
    // level-up with free spins left give "bonus_lvup_freespin".
    std::string tag;
    for (const auto& [key, word] : kWords)
        if (result[key]) tag += fmt::format("_{}", word);
    if (freeSpinsLeft) tag += "_freespin";
    return tag.empty() ? "None" : tag.substr(1);
}

}

void ThemeControl::toSpin(SpinReason reason) {
    if (spinning || collecting_) return;
    const auto start = [this] {
        if (freewin) quor::keepScreenAwake(true);
        spin();
        ++spinCounter_;
    };
    // The theme receives the start as a callback, so spin checks for itself whether another spin
    // has begun by then.
    theme->spinControl(call(start), reason);
}

void ThemeControl::spin() {
    // From a login on the server answers no spin of this entry; the machine's new entry spins instead.
    if (spinning || LoginControl::getInstance().isLoggingIn()) return;
    if (entrySession_ && *entrySession_ != User::getInstance().session) return;
    // The server answers no spin without a bet; a fixed bet that came damaged stays unplayed.
    if (!(getCurBet() > Bet{})) return log::i("machine {} has no bet to spin with", theme->themeid);
    LevelUpControl::getInstance().g_levelupLimit = false;
    free_spins_cache_cnt = freewin ? free_spins_cache_cnt + 1 : 0;
    // Taken before payForSpin, which lowers freespin: on the last free spin the count is already 0
    // afterwards, and the spin would pass for a paid one.
    spinStart_ = {.board = boardOnShow(*theme), .wasFree = freespin > 0};
    spunInFreeRound_ = freespin > 0 || freewin.has_value();
    // A refused payment returns before cleanStatus, so the state of the last spin stays and
    // spinning is not set.
    if (!payForSpin()) return;
    spinStake_ = spinStart_.coins;
    if (const Ref<Header> header = getHeader()) header->checkCleanCoinsAdd();
    creditExperience();

    cleanStatus();
    theme->cleanItemListCheckCache();
    theme->playSpinBeginMusic();
    // This comes before requestSpin so that a theme that empties the queue here gets a fresh
    // request, with the require_index_ kept by cleanCacheSpins.
    theme->onSpinStart();
    requestSpin();
    startReels();

    preferences().setInt("login_spin_count", preferences().getInt("login_spin_count") + 1);
    logSpin("Make a Spin");
}

// Runs a spin without payForSpin and creditExperience: no coins, free spin or experience are used
// or given. Returns false when a spin is already running.
bool ThemeControl::spinUnpaid() {
    if (spinning) return false;
    spunInFreeRound_ = freespin > 0 || freewin.has_value();
    // Nothing was taken, so a refusal has nothing to give back; the last paid spin's stake is no part of this one.
    spinStart_ = {.board = boardOnShow(*theme)};
    spinStake_ = 0;
    cleanStatus();
    theme->cleanItemListCheckCache();
    requestSpin();
    startReels();
    return true;
}

// A free spin is used up before any coins are touched. For a paid spin the price is noted in
// spinStart_ first, so that abandonSpin gives back the same sum even if the bet has changed since.
bool ThemeControl::payForSpin() {
    if (freespin > 0) {
        --freespin;
        enterFreeSpin();
        return true;
    }
    if (ThemeRankControl::getInstance().checkThemeRankOnSpin()) return false;
    spinStart_.coins = getCurTotalBet();
    if (!User::getInstance().addCoins(-spinStart_.coins)) {
        out_of_coins();
        return false;
    }
    footer->countPaidSpin();
    return true;
}

// Experience is credited at the start, before the result is known, and the amount is kept for
// abandonSpin to take back. The test for a first spin has to come before addExp, as it relies on
// experience still being 0.
void ThemeControl::creditExperience() {
    User& user = User::getInstance();
    spinStart_.exp = theme->spinGivesExp() ? spinExpLimit(getCurBet().value() * (payline + featurelines)) : 0;
    if (user.exp == 0) logSpin("First Spin");
    user.addExp(spinStart_.exp, ExpFlight{});
}

void ThemeControl::logSpin(std::string_view event) const {
    AddLogControl::getInstance().addLog(
        LogTarget::Facebook, event,
        Value::map(
            {{"SLOT_ID", std::to_string(theme->themeid)}, {"BET", spinStart_.exp}, {"EVENT_VALUE", spinStart_.exp}}));
}

void ThemeControl::cleanStatus() {
    // Delayed calls that hold the old number, such as those of stopReelAfter and checkPlayNotify,
    // do nothing from here on.
    ++spinSerial_;
    stopCalls.clear();
    rets = {};
    specials = {};
    winRet.reset();
    winWays.clear();
    specialItemDelay_.reset();
    preLoadStatckedItems.clear();
    isProcessing = false;
    spinHeldForMission_ = false;
    resultSourced_ = false;
    shownAnswer_ = 0;

    clearAnimate();
    // During a free round the footer keeps its win, because the total runs on from spin to spin.
    if (!freewin) footer->setWinCoins();
    spinning = true;
    isFastStopped = false;
    footer->enableBtns(false, false, autoSpin);
    theme->cleanStatus(false);

    noSoundIndex_ = 0;
    lostCoinsTag_.clear();
    doed_over_this_spin_ = false;
}

void ThemeControl::startReels() {
    const double stepTime = theme->getDuration();
    for (int reel : theme->spinLayer->spins.indices()) {
        const auto start = [this, stepTime, column = theme->spinLayer->spins[reel]] {
            if (column) column->spin(stepTime, freewin.has_value());
        };
        // Without a delay from the theme, reel 1 starts at once, reel 2 after 0.1 and reel 5 after
        // 0.4 seconds.
        const double delay = theme->getSpinDelay(reel).value_or(0.1 * (reel - 1));
        if (delay > 0)
            later(delay, call(start));
        else
            start();
    }
}

void ThemeControl::requestSpin() {
    // From here cleanCacheSpins must leave the front result alone, since this spin depends on it.
    resultSourced_ = true;
    if (!cacheSpins.empty()) {
        if (!autoSpin) later(spinMinCD, call([this] { setFooterStopBtn(); }));
        // A queued result is there at once, so it is held back for spinCD to let the reels roll
        // for a while.
        TimerCallFunc::getInstance().addCallFunc(kShowResultTimer, call([this] { setCacheRet(); }), spinCD);
        return;
    }
    // One reply can serve three spins: this one and two more from the queue. The required index is
    // sent once and cleared in the same step.
    Value request = Value::map({{"count", kResultsPerRequest},
                                {"bet", getCurBet()},
                                {"bet_string", quor::int2String(getCurBet().value())},
                                {"lines", payline + featurelines},
                                {"free_spins", freespin},
                                {"require_index", std::exchange(require_index_, {})}});
    theme->dealSpinSendData(request);
    quor::potp().request("batch_spin", request);
    spinRequestTime_ = now();
    awaitingSpin_ = true;
}

void ThemeControl::oncmd(std::string_view cmd, const Value& data) {
    // A jackpot command without a theme counts as meant for this machine, while a free spin
    // command must name it. onBatchReply makes its own check of the theme.
    const bool isOurs = data["theme_id"].optInt() == theme->themeid;
    if (cmd == "batch_spin")
        onBatchReply(data);
    else if (cmd == "spin" && data.isMap())
        toStop(data);
    else if (cmd == THEME_FS_CMD && isOurs)
        theme->dealThemeFsCmd(data);
    else if (cmd == THEME_JP_CMD && (isOurs || !data["theme_id"]))
        theme->dealThemeJpCmd(data);
}

void ThemeControl::onBatchReply(const Value& reply) {
    if (!spinRequestTime_) return;
    awaitingSpin_ = false;
    const Value results = reply["list"];
    const Value first = results[1];
    if (first.isMap() && first["theme_id"].optInt() != theme->themeid) return;

    const double waited = now() - *spinRequestTime_;
    // Past this test a first entry that is a map must carry out_of_coins, which is why isMap alone
    // gives that flag below.
    if (!first.isMap() || first["out_of_coins"]) {
        const auto abandon = [this, serial = spinSerial_, outOfCoins = first.isMap()] {
            // By the time this runs the spin may be over, replaced by a new one or supplied with a
            // result; giving the stake back then would be wrong.
            if (serial == spinSerial_ && spinning && !rets) abandonSpin(outOfCoins);
        };
        return later(spinCD - waited, call(abandon));
    }

    if (cacheSpins.empty()) queuedAnswer_ = quor::potp().answering();
    for (const Value& result : results)
        if (result.isMap()) cacheSpins.push(result);
    log::d("results up to spin {}", results[results.size()]["spin_index"]);
    // The time spent waiting for the reply counts towards spinCD: if that were 2 seconds and the
    // reply took 0.5, the result would show after another 1.5.
    if (waited < spinCD)
        TimerCallFunc::getInstance().addCallFunc(kShowResultTimer, call([this] { setCacheRet(); }), spinCD - waited);
    else
        setCacheRet();
    if (!autoSpin) later(spinMinCD - waited, call([this] { setFooterStopBtn(); }));
}

// The reels land on what they showed before. The result has none of the usual keys, so nothing is paid or played.
void ThemeControl::abandonSpin(bool outOfCoins) {
    User& user = User::getInstance();
    user.addExp(-spinStart_.exp);
    HeaderControl::getInstance().setHeaderPercent();
    // A free spin is returned as a spin. When the server reports too few coins, the local balance
    // was too high, so the last balance it sent is restored; otherwise the price goes back.
    if (spinStart_.wasFree) {
        ++freespin;
        --free_spins_cache_cnt;
    } else if (outOfCoins) {
        user.setCoins(saveUserCoins_);
    } else {
        user.addCoins(spinStart_.coins);
    }
    if (autoSpin) enableAuto(false);

    // Filling rets also makes toStop turn away a result that comes in late for this spin.
    rets = Value::map({{"item_list", spinStart_.board}, {"no_payline_animate", true}});
    if (outOfCoins && !spinStart_.wasFree) rets.set("out_of_coins", true);
    isFastStopped = true;
    speedup_ = 0;
    for (int reel : theme->spinLayer->spins.indices())
        stopReel(reel, reel - 1);
}

void ThemeControl::setCacheRet() {
    if (cacheSpins.empty() || !spinning) return;
    // The result is only read here and leaves the queue once it has been applied, so one that the
    // theme holds back is not lost. saveSpinIndex has to run after stop, because it reads rets.
    const Value result = cacheSpins.front();
    toStop(result, call([this] {
               shownAnswer_ = queuedAnswer_;
               if (!cacheSpins.empty()) cacheSpins.popFront();
               saveSpinIndex();
               TimerCallFunc::getInstance().unscheduleFunc(kShowResultTimer);
           }));
}

void ThemeControl::setFooterStopBtn() {
    if (bExit || theme->noStopBtn || !spinning || isProcessing) return;
    if (theme->checkCanSetStopBtn(rets ? rets : cacheSpins.valueOr(1))) footer->setStopBtn();
}

// Returns false only if the spin already has its result. While the machine is being left, the
// result is dropped and the answer is still true.
bool ThemeControl::toStop(Value result, Callback<> applied) {
    if (rets) return false;
    if (bExit) return true;
    theme->stopControl(result, call([this, result, applied] {
                           // The gate may have been asked again while it held this result back.
                           if (rets) return;
                           stop(result);
                           applied();
                       }));
    return true;
}

void ThemeControl::stop(Value result) {
    rets = result;
    // The spin's balance and win, once bounded here, are what every later step reads.
    saveUserCoins_ = replyCoins(result["coins"], "the balance after a spin").value_or(saveUserCoins_);
    // The balance has the bonus of each level that the spin reached, which the level's dialog or tip pays later.
    LevelUpControl::getInstance().holdBonuses(result["levelup"]);
    const Coins win = replyCoins(result["total_win"], "the spin's win").value_or(0);
    result.set("setWinCoins", true).set("task_complete", true).set("total_win", win);
    LoginControl& login = LoginControl::getInstance();
    login.maxWinCoins = std::max(login.maxWinCoins, win);

    // The order matters: the shared adjustRecData builds win_pos_list between the theme's two
    // steps, so the second can already work with it.
    theme->proAdjustRecData(result);
    adjustRecData(result);
    theme->adjustRecData(result);
    theme->onSpinStop(result);
    checkLoadEffectRes(result);
    deal_with_sys(result);
    deal_with_betBar(result);

    result.set("control_add_delay", 0);
    stopReels(result);
    AddLogControl::getInstance().addLog(
        LogTarget::Facebook, "Get Spin Result",
        Value::map({{"SLOT_ID", theme->themeid}, {"BET", getCurTotalBet()}, {"WIN", result["total_win"]}}));
}

void ThemeControl::adjustRecData(Value& result) {
    if (result["jackpot_win"]) result.set("jackpot_deal_show", true);
    winWays.clear();
    if (!theme->isWayTheme || result["win_ways"].empty()) return;

    // winWays keeps each way apart, while win_pos_list names each cell once. Ways over (1,2),
    // (2,2) and (1,2), (3,1) give three cells.
    Cells winning;
    for (const Value& way : result["win_ways"]) {
        winWays.push(toCells(way["win_pos"]));
        for (CellPos pos : winWays.back())
            if (!winning.contains(pos)) winning.push(pos);
    }
    result.set("win_pos_list", toPairs(winning));
}

void ThemeControl::deal_with_sys(const Value& result) {
    ZuduzControl& piggyBank = ZuduzControl::getInstance();
    if (result["zuduzInfo"]) piggyBank.setData(result);
    for (const Value& record : result["levelup"]) {
        // A spin can pass several levels, so each record is compared with the opening level, and
        // the bank is asked for its data once.
        if (record["level"].asInt() != ZuduzControl::Open_Level) continue;
        piggyBank.open_lock = true;
        piggyBank.requestInfo();
        break;
    }
    lostCoinsTag_ = featureTag(result, freespin > 0);
}

void ThemeControl::saveSpinIndex() const {
    if (!rets["spin_index"]) return;
    LoginControl::getInstance().saveSpinIndex(
        Value::map({{"theme_id", theme->themeid}, {"spin_index", rets["spin_index"]}}));
}

void ThemeControl::cleanCacheSpins() {
    // A spin that waits for a queued result has been paid for, and would turn for ever without it. Before the spin
    // has chosen (from the machine's spin start) the whole queue goes, and the request that follows asks afresh.
    if (spinning && !rets && resultSourced_) return cleanUnusedCacheSpins();
    if (!cacheSpins.empty()) require_index_ = cacheSpins.front()["spin_index"];
    cacheSpins.clear();
}

void ThemeControl::cleanUnusedCacheSpins() {
    // Lists count from 1: entry 1 is the result the spin waits for and entry 2 the first unused
    // one. From spin indices 41, 42 and 43, 41 stays and 42 becomes the required index.
    if (cacheSpins.size() < 2) return;
    require_index_ = cacheSpins[2]["spin_index"];
    cacheSpins.resize(1);
}

SymbolMatrix ThemeControl::getRetMatrix() const {
    return toMatrix(rets["item_list"]);
}

}
