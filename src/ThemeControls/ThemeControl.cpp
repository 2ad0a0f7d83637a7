// The visit: setting up, applying the entry reply, resuming what was left unfinished, and leaving.

#include "ThemeControls/ThemeControl.h"

#include "Commands.h"
#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Controllers/Bonus/BonusFrame.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Settings/BindEmailControl.h"
#include "Controllers/Settings/NewRateUsControl.h"
#include "Controllers/Slot/JackpotControl.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/FreeSpinCount.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Login/LoadingView.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/JackpotBetDialog.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "Utils/Log.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"
#include "plugins/Facebook.h"
#include "plugins/Splunk.h"

#include <algorithm>

namespace casino {
namespace {

/// The server has played a spin whose answer comes after the machine has gone: its balance, wins and rewards with it,
/// is the player's all the same. Only the first result was paid for here; the rest are dropped, as queued results are
/// when a machine is left. The one taken counts as shown, or the next login would tell the server to take it back.
/// Once only; the next machine's own handler takes the command over.
void takeLateSpinBalance(int themeId) {
    quor::potp().registerCmds({"batch_spin"}, User::getInstance().call([themeId](std::string_view, const Value& reply) {
        quor::potp().unregisterCmd("batch_spin");
        const Value first = reply["list"][1];
        if (first["theme_id"].optInt() != themeId) return;
        // A machine spins again only once its answer has come, so the answer is its own spin's.
        if (const auto coins = first["coins"].optInt64())
            User::getInstance().checkCoins(*coins, quor::potp().answering());
        if (first["spin_index"] && !first["out_of_coins"])
            LoginControl::getInstance().saveSpinIndex(
                Value::map({{"theme_id", themeId}, {"spin_index", first["spin_index"]}}));
    }));
}

/// The bet that an entry starts at. It only picks one of the listed bets, which are bounded, so it needs no bound.
std::optional<Bet> startBet(const Value& number) {
    return number.optDouble() ? std::optional(Bet::of(number.asDouble())) : std::nullopt;
}

bool rotatesOffers() {
    return edition().IS_NEW_COINS && economy().PROMOTION_LOGIC_VERSION == 0;
}

void revealJackpotTip(ThemeControl& control) {
    control.theme->setJackpotVisible(true);
    control.showJackpotTip();
}

void showFirstSpinPointer() {
    const Owned<Instruction> pointer = create<Instruction>();
    pointer->setPosition(640, -30 - quor::winFixY());
    pointer->show();
}

}

ThemeControl::ThemeControl(Theme& machine)
    : theme(machine), payline(machine.lines.size()), featurelines(machine.featurelines) {}

ThemeControl::~ThemeControl() = default;

void ThemeControl::init() {
    initBet();
    steps_ = getHandleProcess();
    for (const std::string& key : theme->stepKeys()) {
        if (std::none_of(steps_.begin(), steps_.end(), [&](const ResultStep& step) { return step.key == key; }))
            reportError(ErrorReport{fmt::format("the step \"{}\" has no place in the result pipeline", key)});
    }
    listenToServer();

    EventIconControl::getInstance().onEnterTheme();
    EventControl::getInstance().onEnterTheme(this);
    NewRateUsControl::getInstance().onEnterTheme();
    BindEmailControl::getInstance().onEnterTheme();
    ZuduzControl::getInstance().onEnterTheme();
}

void ThemeControl::listenToServer() {
    quor::potp().registerCmds(getCmds(), call([this](std::string_view cmd, const Value& data) { oncmd(cmd, data); }));
}

std::vector<std::string_view> ThemeControl::getCmds() const {
    return {"spin", "batch_spin", "batch_spin_once", THEME_FS_CMD, THEME_JP_CMD, THEME_BIBEI_CMD};
}

Ref<Header> ThemeControl::getHeader() const {
    return HeaderControl::getInstance().header;
}

void ThemeControl::later(double seconds, Callback<> callback) {
    TimerCallFunc::getInstance().addCallFunc(std::move(callback), std::max(seconds, 0.0));
}

void ThemeControl::onReels(double seconds, Callback<> callback) {
    theme->spinLayer->after(seconds, std::move(callback));
}

void ThemeControl::keepBonusControl(Owned<Object> control) {
    bonusControl_ = std::move(control);
}

void ThemeControl::onEnter() {
    // Back from a scene that was pushed over the machine.
    if (std::exchange(bExit, false)) listenToServer();
    // The entry's placing waits for the reply and then for the rank board, a second or more: the star keeps off the
    // reels and the machine's panels from the first frame.
    keepStarBesideReels(*theme);
    keepStarClearOfMachinePanels(*theme);
    // So do the footer's widgets and the house prize, which stand there already.
    lookAgainAtSideWidgets(*theme);
    LevelUpControl::getInstance().onEnterTheme(*this);
    if (rotatesOffers()) PromotionControl::getInstance().onEnterTheme();
    theme->loadAllThemeMusics();
    theme->loadAllFrameMusics();
}

void ThemeControl::onExit() {
    reportVisit();
    theme->unloadThemeMusics();
    theme->unloadFrameMusics();
    theme->unloadRes();

    EventIconControl::getInstance().onExitTheme();
    EventControl::getInstance().onExitTheme();
    JackpotControl::getInstance().onExitTheme();
    HousePrizeControl::getInstance().onExitTheme();
    LevelUpControl::getInstance().onExitTheme();
    BlastController::getInstance().onExitTheme();
    quor::keepScreenAwake(false);
    if (rotatesOffers()) PromotionControl::getInstance().onExitTheme();

    bExit = true;
    for (std::string_view cmd : getCmds())
        quor::potp().unregisterCmd(cmd);
    if (std::exchange(awaitingSpin_, false)) takeLateSpinBalance(theme->themeid);
}

void ThemeControl::reportVisit() {
    SceneControl& scenes = SceneControl::getInstance();
    const Value totals = Value::map({{"spin", std::to_string(std::exchange(spinCounter_, 0))},
                                     {"revenue", std::to_string(std::exchange(allrevenue_, 0))},
                                     {"cost", std::to_string(std::exchange(allcost_, 0))}});
    AddLogControl::getInstance().addLog(
        {{LogTarget::Mixpanel, "10OUT_THEME"}, {LogTarget::Facebook, "Leave Slot"}},
        Value::map({{"levellimit", scenes.needlevel}, {"SLOT_ID", theme->themeid}}).merge(totals));

    const std::int64_t duration = unixTime() - std::exchange(scenes.enterThemeTime, {}).value_or(0);
    LoginControl::getInstance().addLog("K0G",
                                       Value::map({{"themeid", theme->themeid}, {"duration", duration}}).merge(totals));
}

void ThemeControl::reportBug(std::string_view action, int type, std::int64_t server, std::int64_t client) const {
    quor::potp().send(BUG, Value::map({{"action", action},
                                       {"type", type},
                                       {"scene", fmt::format("theme{}", theme->themeid)},
                                       {"user", User::getInstance().user_id},
                                       {"desc", fmt::format("back{}_front{}", server, client)}}));
}

void ThemeControl::onEnterGame(Value reply) {
    AdsTreasureBoxControl::getInstance().showAdsBox();
    Splunk::checkLoading(Splunk::Loading::enter_theme);
    if (const auto chosen = SceneControl::getInstance().enterThemeTime)
        Facebook::getInstance().logEvent("enter_theme_delay", static_cast<double>(unixTime() - *chosen));

    // A round with no spin left has been paid already. Resuming it would start a paid spin unasked.
    if (freeSpinCount(reply["free_spins"]).value_or(0) < 1) reply.erase("free_spins");
    if (reply["request_theme_id"].optInt() != -1) applyEntryBalance(reply);
    ThemeRankControl::getInstance().onEntryBalance();
    if (reply["jackpot_bet"]) applyEntryJackpot(reply);
    JackpotControl::getInstance().onEnterTheme(theme->themeid,
                                               replyCoins(reply["jackpot_total_coins"], "the machine's jackpot pool"));
    theme->adjustTheme(reply);
    theme->tryAdjustWithCommonJackpot();

    const bool resumesFreeSpins = static_cast<bool>(reply["free_spins"]);
    if (resumesFreeSpins) {
        restoreFreeSpins(reply);
    } else {
        initBet(startBet(reply["default_bet"]), replyBets(reply["bet_per_line"], "an entry's bet"));
        theme->dealAboutBetChange();
    }
    theme->loadMusic("n3");
    theme->loadMusic("n4");
    if (reply["theme_reels"]) {
        theme_reels = reply["theme_reels"];
        theme->modifyThemeReels(theme_reels);
        resetCurrentReels();
    }

    const Ref<LoadingView> loading = theme->parent()->findChild<LoadingView>("loading");
    const double covered = loading ? loading->getEndTime() : 0;
    if (loading) loading->hideOnTime(covered);
    quor::stopBackgroundMusic();
    const EntryAnswer answer = theme->onEnterTheme(reply);
    // The panels that the reply brought are there by the next frame, while the loading view fades and before the
    // entry places the widgets beside the reels, or while the machine holds its entry back for a pick of its own: the
    // widgets find their room around them now, and again when the entry comes.
    lookAgainAtSideWidgets(*theme);
    if (answer == EntryAnswer::Ignore) return;

    if (GuideControl& guide = GuideControl::getInstance(); guide.isOpen()) {
        guide.setTypeParent(GuideType::NewUserTask, theme);
        guide.notify(GuideMsg::EnterTheme);
    }
    if (loading) {
        later(covered, call([this, reply] { onEnterTheme(reply); }));
        if (!resumesFreeSpins) {
            theme->loadMusic("n1");
            later(covered - 0.9, call([this] { theme->playMusic("n1"); }));
        }
    } else {
        onEnterTheme(reply);
        if (!resumesFreeSpins) theme->playMusic("n1");
    }
    if (edition().GAME_ID == 2) rankCurNumber_ = reply["theme_leaderboard"]["rank"].asInt(rankCurNumber_);
}

void ThemeControl::applyEntryBalance(const Value& reply) {
    dialogCallbackStack_.clear();
    BigWinMultiControl::getInstance().setSuperStarDatas(reply["super_stars"]);
    if (theme->star) theme->star->setData(reply["super_stars"]);
    if (std::exchange(entryBalanceTaken_, false)) return;
    // A reply kept for a controller that was not there yet as it came is handed on long after its answer.
    const std::uint64_t handed = ThemeRankControl::getInstance().handedEntry();
    setEntryBalance(reply, handed != 0 ? handed : quor::potp().answering());
}

void ThemeControl::takeEntryBalance(const Value& reply) {
    if (reply["request_theme_id"].optInt() == -1) return;
    setEntryBalance(reply, quor::potp().answering());
    entryBalanceTaken_ = true;
    ThemeRankControl::getInstance().onEntryBalance();
}

void ThemeControl::setEntryBalance(const Value& reply, std::uint64_t answers) {
    User& user = User::getInstance();
    const std::optional<Coins> balance = replyCoins(reply["coins"], "the balance at an entry");
    // A prize claimed while the entry was asked for is paid by the server after it. A tournament's entry answers no
    // request (0), and is taken as it stands.
    saveUserCoins_ = balance ? user.withPaidAhead(*balance, answers) : user.coins;
    if (saveUserCoins_ != user.coins) reportBug("enter_theme", 1, saveUserCoins_, user.coins);
    user.setCoins(saveUserCoins_);
    // Only a balance taken from the server holds what dialogs hold of the last one.
    if (balance) user.beginSession(answers);
    entrySession_ = user.session;
    entrySerial_ = balance ? std::optional(spinSerial_) : std::nullopt;
}

bool ThemeControl::restsOnEntryBalance() const {
    return entrySession_ == User::getInstance().session && entrySerial_ == spinSerial_ && !spinning && !awaitingSpin_ &&
           cacheSpins.empty() && freespin == 0;
}

Coins ThemeControl::balanceOnItsWay() const {
    const auto winOf = [](const Value& result) {
        return std::clamp<Coins>(result["total_win"].asInt64(), 0, Value::kLargestAmount);
    };
    Coins gap = freewin.value_or(0);
    // The server has the spin's request still to come, or has paid a win that is yet to be paid here.
    if (awaitingSpin_)
        gap += spinStake_;
    else if (spinning && !rets && !cacheSpins.empty())
        gap += winOf(cacheSpins.front());
    else if (spinning && rets && !winRet)
        gap += winOf(rets);
    return gap + queuedBeyondShown();
}

// The server played each queued result as it sent it, so their stakes and wins are in its balance already. The running
// spin's own result is counted by its win above; the balance moves over the rest from that result's, or else from the
// last one shown.
Coins ThemeControl::queuedBeyondShown() const {
    const auto balanceOf = [](const Value& result) -> std::optional<Coins> {
        const auto coins = result["coins"].optInt64();
        if (!coins || *coins < 0 || *coins > Value::kLargestAmount) return std::nullopt;
        return *coins;
    };
    const bool frontIsRunning = spinning && !rets;
    if (cacheSpins.size() <= (frontIsRunning ? 1 : 0)) return 0;
    const auto last = balanceOf(cacheSpins.back());
    const auto from = frontIsRunning ? balanceOf(cacheSpins.front()) : std::optional<Coins>(saveUserCoins_);
    return last && from ? *last - *from : 0;
}

Coins ThemeControl::largestReplyBet() const {
    return kLargestBet;
}

void ThemeControl::applyEntryJackpot(Value& reply) {
    jackpot_target = reply["jackpot_target"].optInt64();
    const Value bets = reply["jackpot_bet"];
    const std::optional<Bet> qualifying =
        replyBet(bets[bets.size() == 3 ? 1 : 4], "the jackpot's bet", largestReplyBet());
    if (!qualifying || unlockBets.back() < *qualifying) {
        reply.erase("jackpot_bet");
        reply.erase("jackpot_total_coins");
    } else if (theme->isSpecialJackpot) {
        reply.erase("jackpot_bet");
    } else {
        jackpot_bet = qualifying;
        theme->showJackpot(qualifying->times(payline + featurelines));
        theme->setJackpotVisible(false);
    }
}

void ThemeControl::restoreFreeSpins(Value& reply) {
    if (reply["theme_troy_scatter_count"]) theme_troy_scatter_count = reply["theme_troy_scatter_count"];
    // The round may run at a bet that only this machine offers.
    const std::optional<Bet> roundBet = replyBet(reply["bet"], "the round's bet", largestReplyBet());
    const std::optional<List<Bet>> offered = replyBets(reply["bet_per_line"], "an entry's bet");
    if (roundBet && !unlockBets.contains(*roundBet) && offered && offered->contains(*roundBet))
        initBet(roundBet, offered);
    applyBetChange(getBetIndex(roundBet));

    freespin = reply["free_spins"].asInt();
    freewin = 0;
    rets = Value::map();
    theme->loadMusic("s0");
    theme->adjustFreespin(reply);
    enterThemeFreeSpinBet = roundBet;
}

void ThemeControl::onEnterTheme(Value reply) {
    if (EventControl29::getInstance().isActTheme(theme->themeid))
        EventControl29::getInstance().afterEnterTheme(theme->themeid);
    else if (EventControl27::getInstance().isActTheme(theme->themeid))
        EventControl27::getInstance().afterEnterTheme(theme->themeid);
    keepStarBesideReels(*theme);
    // The machine's own panels that the entry brings are there by the next frame.
    theme->after(0, [machine = theme] {
        if (machine) placeSideWidgets(*machine);
    });
    if (reply["hp_data"]) {
        HousePrizeControl::getInstance().onEnterTheme(reply["hp_data"], *this);
        HousePrizeControl::getInstance().showHousePrizeIcon(*theme);
    }
    if (!theme->close_rank) ThemeRankControl::getInstance().showThemeMissionUI(*theme);
    if (reply["theme_jackpot_symbol_target"]) {
        theme->initCollectJackpot(reply);
        // The meter shows in this very frame, over the column where the mission icon's bar stands: the bar keeps under
        // it now rather than a frame later, when the entry places the widgets.
        keepMissionIconBesideReels(*theme);
    }

    resumeFeature(reply);

    // A spin begun within the half second has already done what the hint asks for.
    if (User::getInstance().exp == 0 && Instruction::canShow())
        later(0.5, call([this] {
                  if (!spinning) showFirstSpinPointer();
              }));
    if (rotatesOffers()) PromotionControl::getInstance().onEnterTheme();
    if (Footer::isDownloadHighBetRes() && Footer::isHighBetUnlock()) {
        footer->initBetBar();
        footer->showBetBarFirstTime();
    }
    footer->showBlastEntry();
}

void ThemeControl::resumeFeature(const Value& reply) {
    // The tip waits for the bet dialog, which such an entry does not show.
    if (reply["bonus_game_id"] || reply["respin_all_win"] || reply["free_spins"]) revealJackpotTip(*this);

    if (reply["bonus_game_id"]) {
        applyBetChange(bet);
        open_old_bonus_game(reply);
    } else if (reply["respin_all_win"]) {
        if (theme->tryResumeRespinGame(reply, call([this] { goOnAfterResume(); }))) return;
        log::i("machine {} has no respin to resume", theme->themeid);
        goOnAfterResume();
    } else if (reply["free_spins"]) {
        theme->enterThemeByFreespin(call([this] { toSpin(); }), reply);
    } else {
        if (reply["jackpot_bet"]) showJackpotBetDialog(reply["jackpot_bet"]);
        // The machine may have a feature of its own to finish, or have started it under the loading screen.
        if (!spinning && theme->allowSpinButton()) footer->enableBtns(true);
    }
}

void ThemeControl::open_old_bonus_game(const Value& reply) {
    resumeBonusGame(*this, reply["bonus_game_id"], reply["bonus_game_coins"].optInt64(),
                    call([this](Coins) { goOnAfterResume(); }));
}

void ThemeControl::goOnAfterResume() {
    if (freespin > 0)
        toSpin();
    else
        footer->enableBtns(true);
}

void ThemeControl::showJackpotBetDialog(const Value& bets) {
    if (const auto dialog =
            JackpotBetDialog::tryCreate(*this, replyBets(bets, "a jackpot bet").value_or(List<Bet>{}), jackpot_target))
        dialog->show();
    else
        revealJackpotTip(*this);
}

}
