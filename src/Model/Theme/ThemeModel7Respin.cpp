// The seventh model's hold-and-respin game, and its resume after a restart.

#include "Model/Theme/ThemeModel7.h"

#include "Commands.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/RespinGame.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeFeature.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Utils/CoinFlight.h"
#include "Utils/NumberText.h"
#include "Utils/Socket.h"

namespace casino {

namespace {

// The count that a new game starts from and that a RESET returns to. Without a reset at most this
// many respins play: the number left goes 2, 1, 0, and the step that makes it -1 ends the game.
constexpr int kRespins = 3;
constexpr double kRespinPause = 1.5;
// The first must stay below the second. The state is back at PLAY after 1 s, and
// `spin_respin_list` drops a respin that comes due, here after 2.5 s, in any other state.
constexpr double kResetShowsAfter = 1, kResetPause = 2.5;
constexpr double kStartStagger = 0.1;
constexpr double kFirstStopAfter = 1.5, kStopStagger = 0.3;

}

// Creating the game also switches the machine's respins on, and the pointer lets the hooks below
// forward to it. Without a game they do nothing unless the machine overrides them.
RespinGame::RespinGame(ThemeModel7& owner) : ThemeFeature(owner), machine(owner) {
    owner.isElectricLink = true;
    owner.respinGame_ = this;
}

double ThemeModel7::showRespinLayer() {
    return respinGame_ ? respinGame_->showRespinLayer() : 0;
}

void ThemeModel7::setRespinCount(int left) {
    if (respinGame_) respinGame_->setRespinCount(left);
}

void ThemeModel7::showRespinResetEffect() {
    if (respinGame_) respinGame_->showRespinResetEffect();
}

// `finish` has to run once the win is collected, because it leads to `finishRespinGame`, which
// hands the spin on.
void ThemeModel7::prepareRespinCollectDialogs(Callback<> finish) {
    if (respinGame_) respinGame_->prepareRespinCollectDialogs(finish);
}

// The game is set up first, so that the base class already finds `total_win` at 0 and the respin
// step in the result.
void ThemeModel7::onSpinStop(Value& rets) {
    if (isElectricLink && rets["theme_respin"] && (!respinGame_ || respinGame_->startsOn(rets))) startRespinGame(rets);
    AnticipatingModel::onSpinStop(rets);
}

/// The base spin shows no win of its own: all of it is paid when the game is collected.
void ThemeModel7::startRespinGame(Value& rets) {
    if (!rets["win_lines"]) rets.set("win_lines", Value::list());
    const auto amount = [&rets](const char* key) { return replyCoins(rets[key], key).value_or(0); };
    const Coins respinWin = respinAddsRespinWin ? amount("respin_total_win") : 0;
    // Read before the fields are zeroed below. With 100 in `total_win`, 50 in `respin_total_win`
    // and 200 jackpot coins the game is worth 350, or 300 when `respinAddsRespinWin` is off. A
    // `respin_all_win` in the result replaces the sum.
    const Coins sum = amount("total_win") + respinWin + amount("theme_jackpot_coins");
    respinWinCoins = replyCoins(rets["respin_all_win"], "respin_all_win").value_or(sum);
    rets.set("total_win", 0);
    if (respinAddsRespinWin && rets["respin_total_win"]) rets.set("respin_total_win", 0);
    rets.erase("big_win");
    rets.erase("mega_win");

    // The record shares the result's list, and so loses each respin as it is played.
    respinData = Value::map({{"allowableGrand", false},
                             {"respinCount", kRespins},
                             {"theme_respin", rets["theme_respin"]},
                             {"item_list", rets["item_list"]},
                             {"bet", ctl->bet},
                             {"jackpotPool", Value::map()}});
    saveRespinData();
    respinState = RESPIN_STATE::START;
    rets.set("spin_respin_list", true);
}

// One turn of the game's loop. When a wait comes back, `respin` follows it, and the last reel to
// stop calls this again; without a wait nothing more is scheduled here.
void ThemeModel7::spin_respin_list(Value& rets) {
    const std::optional<double> wait = dealRespinState();
    if (!wait) return;
    after(*wait, [this, rets]() mutable {
        if (respinState != RESPIN_STATE::PLAY) return;
        if (respinGame_) respinGame_->onRespin();
        setRespinCount(respinCount.value_or(0));
        respin(rets);
    });
}

std::optional<double> ThemeModel7::dealRespinState() {
    switch (respinState) {
    case RESPIN_STATE::START: {
        // Takes off the respin about to play, so a fresh game goes from 3 to 2. This relies on
        // `finishRespinGame` having cleared the count of the game before.
        respinCount = respinCount.value_or(kRespins) - 1;
        initRespinLayer();
        respinState = RESPIN_STATE::PLAY;
        const double intro = showRespinLayer();
        if (intro < 0) break;
        return intro + kRespinPause;
    }
    case RESPIN_STATE::RESET:
        respinCount = kRespins;
        after(kResetShowsAfter, [this] {
            // The display shows 3 from here until the next respin begins 1.5 s later and shows the
            // 2 set below.
            setRespinCount(kRespins);
            respinState = RESPIN_STATE::PLAY;
            respinCount = kRespins - 1;
            showRespinResetEffect();
        });
        return kResetPause;
    case RESPIN_STATE::PLAY:
        respinCount = respinCount.value_or(0) - 1;
        if (*respinCount >= 0) return kRespinPause;
        respinState = RESPIN_STATE::END;
        // No reel is turning that could call the next step, so the END branch is entered directly.
        spin_respin_list(ctl->rets);
        break;
    case RESPIN_STATE::END:
        setRespinCount(0);
        // Only the step is removed here. The spin itself is handed on after the collect dialogs,
        // in `finishRespinGame`.
        ctl->rets.erase("spin_respin_list");
        respinState = RESPIN_STATE::NONE;
        hideRespinLayer();
        break;
    case RESPIN_STATE::NONE:
        // The key has come without a game, which must not hold the spin up.
        if (ctl->rets.take("spin_respin_list")) handOn();
        break;
    }
    return std::nullopt;
}

ThemeModel7::HeldCells ThemeModel7::getRespinList() {
    return HeldCells::filled(col, {});
}

void ThemeModel7::initRespinLayer() {
    respinList = getRespinList();
    respinLayer = spinLayer->add<Layer>({.z = animateNode().zOrder() + 1, .name = "respinLayer"});
    clearAnimate();
    showAllItem();
}

void ThemeModel7::dealRespinResult(const SymbolMatrix& matrix) {
    for (ThemeFeature* feature : features())
        feature->dealRespinResult(matrix);
}

void ThemeModel7::respin(Value& rets) {
    // Saved with the respin that is about to play, so that a resume plays it again.
    saveRespinData();
    needSpinList.clear();
    // Takes the next board off the list, whose places count from 1. An exhausted list gives none,
    // so `needSpinList` stays empty and the game ends even if the count has respins left.
    const Value board = rets["theme_respin"].removeAt(1);
    if (board) {
        rets.set("item_list", board);
        respinData.set("item_list", board);
        barPosCache.clear();
        ctl->genSpecials();
        dealRespinResult(toMatrix(board));
        for (int reel : range(1, col))
            if (isAddToNeedSpinList(reel)) needSpinList.push(reel);
    }
    // The board is read from the result again, since `dealRespinResult` may have changed it.
    if (!needSpinList.empty()) return respinReel(toMatrix(rets["item_list"]));
    respinState = RESPIN_STATE::END;
    spin_respin_list(rets);
}

// A reel spins while it has a free row: with `row` at 3, two held symbols still let it spin and
// three do not. When no reel qualifies, `respin` ends the game.
bool ThemeModel7::isAddToNeedSpinList(int reel) {
    return std::ssize(respinList.valueOr(reel)) < row;
}

void ThemeModel7::respinReel(const SymbolMatrix& matrix) {
    // The third waiting reel starts after 0.2 s and gets its result after 1.5 + 0.6 = 2.1 s. The
    // last in the list gets its result last, so its stop stands for the whole respin and brings
    // the next step.
    for (int place : needSpinList.indices()) {
        const int reel = needSpinList[place];
        const Ref<ReelColumn> column = spinLayer->spins[reel];
        const Callback<> stopped = call([this, isLast = place == needSpinList.size()] {
            if (isLast) spin_respin_list(ctl->rets);
        });
        after(
            kStartStagger * (place - 1),
            [this, column, stopped] { column->spin(respinDuration, inFreeSpins(), stopped); }, column);
        after(
            kFirstStopAfter + kStopStagger * (place - 1),
            [column, result = matrix.valueOr(reel)] { column->setRet(result); }, column);
    }
}

void ThemeModel7::hideRespinLayer() {
    stopMusic("rb1");
    ctl->rets.erase("theme_respin");
    saveRespinData();
    prepareRespinCollectDialogs(call([this] { finishRespinGame(); }));
}

void ThemeModel7::finishRespinGame() {
    for (const auto& column : spinLayer->spins)
        for (const auto& cell : column->cells)
            cell->sprite->setColor(Color::white());
    if (respinLayer) respinLayer->removeFromParent();
    respinCount.reset();
    playMusic(inFreeSpins() ? "s0" : "s4");
    // Must come before the callback, which clears `respinResumeState` after a resume. A resumed
    // game has no spin to hand on.
    if (!respinResumeState) handOn();
    respinCallback.take()();
}

void ThemeModel7::saveRespinData() {
    if (!savesRespin) return;
    if (respinGame_) respinGame_->addToRecord(respinData);
    // The count is -1 once the last respin is over, and is saved as 0. While it is absent, the
    // record keeps the number it was created with.
    if (respinCount) respinData.set("respinCount", std::max(*respinCount, 0));
    LoginControl::getInstance().saveRespinData(themeid, respinData);
}

void ThemeModel7::sendRespinWin() const {
    quor::potp().send(COLLECT_RESPIN_WIN,
                      Value::map({{"theme_id", themeid}, {"str_respin_win", quor::int2String(respinWinCoins)}}));
}

double ThemeModel7::flyRespinCoinsOnButton(Node& button) {
    sendRespinWin();
    const double flight = quor::flyCoinsOnButton(button, respinWinCoins);
    User::getInstance().notePaidAhead(respinWinCoins);
    return flight;
}

bool ThemeModel7::tryResumeRespinGame(const Value& reply, Callback<> done) {
    respinWinCoins = replyCoins(reply["respin_all_win"], "respin_all_win").value_or(0);
    respinCallback = call([this, done] {
        respinResumeState = false;
        done();
    });
    respinResumeState = true;
    // With saving off the record is empty, so the base `prepareResumedRespin` declines and the win
    // is paid at once.
    respinData = savesRespin ? LoginControl::getInstance().getRespinData(themeid) : Value();
    if (reply["free_spins"]) {
        ++ctl->free_spins_cache_cnt;
        showFreeSpinNode(reply["free_spins"].asInt(), true);
    }
    if (prepareResumedRespin(reply))
        resumeRespinGame();
    else
        directCollectRespinResumeCoins();
    return true;
}

bool ThemeModel7::prepareResumedRespin(const Value&) {
    return !respinData["theme_respin"].empty() && respinData["bet"];
}

void ThemeModel7::resumeRespinGame() {
    if (respinGame_) respinGame_->takeFromRecord(respinData);
    // A saved bet that is not among the unlocked ones is ignored, and the game resumes at the
    // current bet.
    if (const int saved = respinData["bet"].asInt(); ctl->unlockBets.has(saved)) ctl->changeBet(saved);
    ctl->rets.set("theme_respin", respinData["theme_respin"]).set("item_list", respinData["item_list"]);
    const int savedCount = respinData["respinCount"].asInt(kRespins);
    respinState = RESPIN_STATE::START;
    spin_respin_list(ctl->rets);
    // Overwrites what the START step has just counted down. A record saved as a respin began
    // already holds the number left after it, so a saved 2 must stay 2 when that respin is played
    // again.
    respinCount = savedCount;
    setRespinCount(savedCount);
}

void ThemeModel7::directCollectRespinResumeCoins() {
    // A game that answers true has taken over the payment, the report to the server and the
    // running of `respinCallback`, as all three are skipped here.
    if (respinGame_ && respinGame_->collectResumedWin()) return;
    User::getInstance().addCoins(respinWinCoins);
    sendRespinWin();
    respinCallback.take()();
}

}
