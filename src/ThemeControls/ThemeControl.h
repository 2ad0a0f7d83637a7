#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Model/Theme/SlotTypes.h"
#include "ThemeControls/CoinDrift.h"

#include <cstdint>
#include <set>
#include <vector>

namespace casino {

class Footer;
class Header;
class ReelCell;
class Theme;

/// A step of the result pipeline. One without a handler is the machine's, and is looked up when its turn comes.
struct ResultStep {
    std::string_view key;
    Callback<void(Value&)> handler = {};
};

/// A spin's win, once it has been credited.
struct WinRecord {
    WinLines lines;
    Coins total = 0;
};

/// A win line's number and count pick a payline and its cells: a damaged one is no win line.
std::optional<WinLine> winLineOf(const Value& win);

/// The spin controller of one visit to a machine: it owns the bet, the requests and their queued results, the order
/// in which the reels stop, and the pipeline that pays and celebrates a result. The play scene holds it.
///
/// A machine may swap its reel layer and its grid between spins, so neither is ever kept here.
class ThemeControl : public Object {
public:
    explicit ThemeControl(Theme& machine);
    ~ThemeControl() override;

    Ref<Theme> theme;
    /// Empty until `setFooter`, which follows the machine's `setControl`.
    Ref<Footer> footer;
    Ref<Theme> getCurTheme() const { return theme; }
    Ref<Footer> getFooter() const { return footer; }
    Ref<Header> getHeader() const;

    // The visit.

    bool bExit = false;
    virtual void setFooter(Footer& bar);
    /// As the play scene enters and exits.
    virtual void onEnter();
    virtual void onExit();
    /// Applies the "enter_theme" reply.
    virtual void onEnterGame(Value reply);
    /// Takes on the entry's balance as its answer arrives, which may be a while before `onEnterGame`: what is paid
    /// in between is not in it.
    void takeEntryBalance(const Value& reply);
    /// The entry step: resumes whatever was left unfinished, or enables the buttons.
    virtual void onEnterTheme(Value reply);
    virtual std::vector<std::string_view> getCmds() const;
    virtual void oncmd(std::string_view cmd, const Value& data);
    Value theme_troy_scatter_count;

    // Bets.

    /// Per line, ascending, and the index of the chosen one.
    List<Bet> unlockBets;
    int bet = 1;
    int payline = 0;
    int featurelines = 0;
    bool isMaxBetState = false;
    /// The least bet per line that plays for the jackpot.
    std::optional<Bet> jackpot_bet;
    std::optional<Coins> jackpot_target;

    Bet getCurBet() const;
    Coins getCurTotalBet() const;
    int getPayLine() const { return payline; }
    int getBetIndexNum() const { return bet; }
    virtual int getBetIndex(std::optional<Bet> value, int fallback = 1) const;
    /// The most that an entry reply can make the round's or the jackpot's bet here; more is a damaged figure.
    virtual Coins largestReplyBet() const;
    virtual void initBet(std::optional<Bet> defaultBet = {}, std::optional<List<Bet>> bets = {});
    /// A level-up has unlocked bets.
    virtual void updateUnlockBets(const List<Bet>& added);
    /// These three pass through the machine's `guardBetChange`. Without an index: one bet up, and round to the first.
    void changeBet(std::optional<int> index = {});
    void minusBet();
    void triggerMaxBet();
    /// Chooses the highest bet that the balance pays; false when it pays none.
    bool triggerUsefulBet();
    /// The wanted bet, or a lower one at which the balance pays ten spins.
    Bet makeSure10BetForPoorUser(Bet wanted) const;
    void changePaylineNoDraw(int lines);
    void showJackpotTip();
    void updateDiamondExp();
    /// For the footer, as it enables or disables its buttons.
    void setMaxBetBtnState(bool enabled);
    void setMaxSpriteState(bool disabled);

    // The spin button.

    bool autoSpin = false;
    /// Holds the next automatic spin back while the daily-mission dialog is open.
    bool inMissionDlg = false;
    /// The mission dialog has closed: the spin that it held back goes on, and no other.
    void resumeAfterMissionDialog();
    void touchSpinBtnBegan(Node& button);
    void touchSpinBtnEnded();
    void enableAuto(bool on);
    void outAuto();
    /// For the first-generation footer, as its button changes.
    virtual void changeToStopBtn() {}
    virtual void changeToSpinBtn() {}
    virtual void setSpinBtnStatus(bool /*enabled*/) {}

    // A spin and its result.

    /// From the start of a spin to the end of its pipeline.
    bool spinning = false;
    /// The result on the reels; absent from the start of a spin until the next is applied.
    Value rets;
    /// The machine's scan of `rets`.
    Specials specials;
    /// The results that have arrived and not been shown, oldest first.
    List<Value> cacheSpins;

    /// Starts a spin through the machine's gate. It is a free one while `freespin` is above 0.
    void toSpin(SpinReason reason = SpinReason::None);
    virtual void spin();
    /// The parts of `spin`, for machines that run spins of their own.
    virtual void cleanStatus();
    void requestSpin();
    void startReels();
    /// A spin that a machine starts itself to play what a feature won: no bet, no experience, no `onSpinStart`, and no
    /// free spin used. False while a spin runs.
    bool spinUnpaid();
    /// Applies a result through the machine's gate; false while another is on the reels.
    bool toStop(Value result, Callback<> applied = {});
    virtual void stop(Value result);
    /// The least time from the start of a spin until its result is applied.
    void setSpinCD(double seconds) { spinCD = seconds; }
    /// Drops the queued results, or all but the first; the next request says where to go on.
    void cleanCacheSpins();
    void cleanUnusedCacheSpins();
    /// The player's balance is the entry's, and what was paid here since: no spin has started since the server's
    /// balance at the entry was taken, so no win is on its way.
    bool restsOnEntryBalance() const;
    /// How far the player's balance stands below the server's (above it, when negative) for what this machine is yet to
    /// settle: the stake of a spin whose answer has not come, the win of one whose answer has, and the wins of a
    /// free-spin round still to be paid, and what the queued results took and paid. A feature's own payouts are not
    /// counted.
    Coins balanceOnItsWay() const;
    /// A copy of the result's `item_list`; empty without a result.
    SymbolMatrix getRetMatrix() const;
    virtual void genSpecials();

    // What rolls by.

    /// The reel strips by name, as the server or the machine gave them; absent without any.
    Value theme_reels;
    /// The strips in use, empty without any, and the entry that each reel showed last.
    SymbolMatrix currentReels;
    List<int> currentReelsIndex;
    /// By reel, the random keys still to come, and under the "vb" controller those that go before even the strip.
    std::map<int, SymbolList> caches, stopCaches;

    virtual void resetCurrentReels(bool free = false);
    /// Lets a reel go on from a fresh place that splits no stack or bar.
    virtual void resetTheCurReelIndex(int reel);
    void setCurrentReelIndex(int reel, int index);
    /// `board`: the step is for a result cell that a new column lays out.
    virtual void addCurrentReelIndex(int reel, bool board = false);
    virtual Symbol getNextSprite(int reel);
    Owned<ReelCell> createCellSprite(int reel, int index);
    void updateCellSprite(int reel, ReelCell& cell, int index = CellSlot::kRolling);

    // The reels stop.

    bool isFastStopped = false;
    /// Gives a reel its part of the result. `stopIndex` is its place in a fast stop.
    void stopReel(int reel, std::optional<int> stopIndex = {});
    virtual void fastStop();
    /// A column tells that its bounce begins; `landing` plays its landing sound, if it was given one.
    virtual void specialItemAnimationPro(int reel, Callback<> landing);
    /// A column tells that it has stopped.
    virtual void stopCallback(int reel);
    /// For a classic column of an `isStacked` machine: the result's bottom key, and how often it has been rolled.
    struct StackedPreRoll {
        Symbol key;
        int count = 0;
    };
    std::map<int, StackedPreRoll> preLoadStatckedItems;

    // The result pipeline.

    bool isProcessing = false;
    /// Runs the first step whose key is set, or ends the spin. Every step hands on by calling this.
    virtual void handleResult();
    /// Schedules the next automatic or free spin; later when the result has won.
    virtual void setNextSpin(const Value& result = {});
    /// What is to be shown only after the spin, or after the free spins. Each calls `handleDialogCallback` when done.
    void pushEventIntoStack(Callback<> continuation);
    void handleDialogCallback();
    /// The machine's animation of a cell, with the feature's sound.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play = true);

    // Wins.

    std::optional<WinRecord> winRet;
    WinWays winWays;
    /// Credits the result's win, or leaves that to its celebration, and hands on. `footerDone`: it is shown already.
    void setWinCoins(Value& result, bool footerDone = false);
    void setWinCoins_noHandle(bool footerDone = false, bool totalOnly = false);
    /// Credits a win that was left to a celebration, if that has not happened yet.
    void checkAdjustWin();
    /// Credits a further win and adds it on the footer.
    void singleAddWinCoins(Coins amount);
    /// Shows a win on the footer without crediting it.
    void addWinCoins_onlyFooter(Coins amount, Coins base = 0, bool silent = false);
    /// Gives the length of the sweep.
    double playWinNotify(Value& result, bool noContinue = false);
    void clearAnimate();
    void drawAnimate();
    /// Ends the spin with the offer of coins.
    void out_of_coins();

    // Free spins.

    int freespin = 0;
    /// The round's win so far. It is there exactly while a round runs, also when it is 0.
    std::optional<Coins> freewin;
    /// The win of the spin that awarded the round, which joins its total.
    std::optional<Coins> scatter_spin_winCoins;
    /// The matrix that is put back when the round ends.
    std::optional<SymbolMatrix> freeItem;
    int free_spins_cache_cnt = 0;
    std::optional<Bet> enterThemeFreeSpinBet;

    struct FreeSpinStanding {
        Coins win = 0;
        int left = 0;
    };
    int getFreeSpinPlayCnt() const { return free_spins_cache_cnt; }
    FreeSpinStanding getCurFreeSpinData() const;
    /// Switches the reels' backgrounds and strips.
    void changeFreeBack(bool free);
    void refreshFreeItem(const SymbolMatrix& matrix, bool free, bool noRedraw = false);
    void collectFreeSpin();
    /// For a machine that plays the end of a round itself: none of the controller's own ending runs, while the steps
    /// that other features pushed during the round stay for its end.
    void dropFreeSpinEnding();
    /// After a dialog that had music of its own: the free-spin music again, if a round runs.
    void onFinishBonusGameDialog();
    void onFinishSuperBigWinDialog() { onFinishBonusGameDialog(); }

    /// Keeps a bonus controller alive until the next one, or the end of the visit.
    void keepBonusControl(Owned<Object> control);

protected:
    void init() override;
    /// The result that decides the pause before the next automatic spin.
    virtual Value pacingResult() const { return rets; }

    /// A bet change that the machine has let through.
    virtual void applyBetChange(std::optional<int> index);
    /// Starts the stop schedule of an applied result.
    virtual void stopReels(Value& result);
    virtual bool specialItemMusic(int reel);
    virtual double specialItemAnimation(int reel);
    virtual WinRecord getWinLines();
    /// The steps in their order. Asked once, by `init`.
    virtual std::vector<ResultStep> getHandleProcess();

    // The steps that variants replace.
    virtual void mega_win(Value& result);
    virtual void big_win(Value& result);
    virtual void fiveofakind(Value& result);
    virtual void winJackpot(Value& result);
    virtual void bonus_game(Value& result);
    virtual void free_spins(Value& result);

    /// Shows the bet that has just been chosen and drops the results that were drawn for the old one.
    void showBetChange();
    /// The plus button: one index up, which may lie past the end.
    void stepBetUp();
    void cancelHold();
    void setCacheRet();
    /// A call on the scene's timer, and one among the reel layer's actions, which a fast stop cancels.
    void later(double seconds, Callback<> callback);
    void onReels(double seconds, Callback<> callback);
    /// Hands on to the next step.
    Callback<> handOn();
    /// The reel at a place in the order of stopping.
    int reelAt(int place) const;
    void beginStopping();
    void findFirstSpeedUp();
    void stopReelAfter(int reel, double seconds);
    /// Stops the reels that still turn, from the left, and gives the first that the machine refuses.
    std::optional<int> stopAllowedReels();
    void stopCallbackWithOrder(int reel);
    /// Notes a landing, and tells whether it was the last.
    bool noteLanding(int reel);
    Symbol nextRandomKey(int reel);
    /// Empty without strips.
    Symbol nextStripKey(int reel);
    void chooseStrips(bool free);

    double spinCD = 0.6;
    double spinMinCD = 0.15;
    /// The reels that have landed.
    std::set<int> stopCalls;

private:
    struct Celebration;

    void listenToServer();
    void applyEntryBalance(const Value& reply);
    /// `answers`: the number of the request that the reply answered, or 0.
    void setEntryBalance(const Value& reply, std::uint64_t answers);
    void applyEntryJackpot(Value& reply);
    void restoreFreeSpins(Value& reply);
    void resumeFeature(const Value& reply);
    void open_old_bonus_game(const Value& reply);
    void goOnAfterResume();
    void showJackpotBetDialog(const Value& bets);
    void reportVisit();
    void reportBug(std::string_view action, int type, std::int64_t server, std::int64_t client) const;

    std::optional<int> highestAffordableBet() const;
    void reopenMaxBet();
    void deal_with_betBar(const Value& result);

    bool payForSpin();
    void creditExperience();
    void logSpin(std::string_view event) const;
    void onBatchReply(const Value& reply);
    void abandonSpin(bool outOfCoins);
    void setFooterStopBtn();
    void adjustRecData(Value& result);
    void deal_with_sys(const Value& result);
    void saveSpinIndex() const;

    void stopOldReels();
    void stopNewReels();
    void speedUpReel(int reel, int following);
    void staggeredFastStop();
    bool canReachThree(Symbol kind, int reel) const;
    void checkPlayNotify(Symbol kind, int reel, bool allowed, const Callback<>& landing);

    void finshSpin();
    void on_over_this_spin();
    template <class Quest>
    void handOverQuest(Quest& quest, Value& heldStep);
    void control_add_delay(Value& result);
    void creditWin(Coins win, bool addToHeld);
    void playWinSound(Coins win);
    void playPendingWinSound();
    void updateHousePrizeUI(Value& result);
    void updateThemeRankUI(Value& result);
    void diamond_exp(Value& result);
    void check_lostCoins();

    void checkLoadEffectRes(const Value& result);
    double tryShowSpecialEffect(const Celebration& celebration);
    void showSpecialEffect(const Celebration& celebration);
    void logWin(std::string_view code, Coins coins) const;
    void offerAdAfterBigWin(Coins win);

    void announceFreeSpins(FreeSpinData data);
    void enterFreeSpin();
    void pushFreeSpinEnding(const Callback<>& collected);
    void announceCollect(const Callback<>& collected);

    void saveLevelup(Value& result);
    void showLevelup();
    void addBonusWin(Coins win);
    void refreshExp(Value& result);
    void showGetNewStamp(Value& result);
    void handleBlast(Value& result);
    void event_game(Value& result);

    std::vector<ResultStep> steps_;
    struct DialogStep {
        Callback<> run;
        /// Pushed by the controller's own free-spin ending, which a machine may take over.
        bool ownEnding = false;
    };
    std::vector<DialogStep> dialogCallbackStack_;
    Owned<Object> bonusControl_;
    ActionHandle autoSpinAction_;

    /// Counts the spins started, so that a late timer can tell that its own is over.
    int spinSerial_ = 0;
    std::optional<double> spinRequestTime_;
    /// How far the server's balance moved over the queued results that are yet to be shown, beyond the running spin's.
    Coins queuedBeyondShown() const;
    /// A "batch_spin" has been sent and its answer has not come.
    bool awaitingSpin_ = false;
    /// What the running spin took from the balance.
    Coins spinStake_ = 0;
    /// The request that the queued results answer, and that of the result shown; 0 for none, or for a result that
    /// the server pushed.
    std::uint64_t queuedAnswer_ = 0;
    std::uint64_t shownAnswer_ = 0;
    /// The next spin came due while the mission dialog was open.
    bool spinHeldForMission_ = false;
    /// The running spin has chosen where its result comes from: the queue or a request.
    bool resultSourced_ = false;
    Value require_index_;
    /// The server's balance as of the entry or the last result.
    Coins saveUserCoins_ = 0;
    /// `takeEntryBalance` has set it for the entry to come.
    bool entryBalanceTaken_ = false;
    /// The player's session as the entry left it: a login since then ends the machine's part on the server, and a
    /// new entry follows.
    std::optional<int> entrySession_;
    /// `spinSerial_` as the entry's balance was taken.
    std::optional<int> entrySerial_;
    /// What it takes to undo a spin that the server refuses.
    struct {
        SymbolMatrix board;
        Coins coins = 0;
        double exp = 0;
        bool wasFree = false;
    } spinStart_;
    /// The spin whose result is being shown is one of a free-spin round. A machine may open its own round while the
    /// spin that won it is still being shown, so the round's state then tells nothing of that spin.
    bool spunInFreeRound_ = false;

    /// The reel that is sped up when the one before it lands; 0 for none yet, `kNoSpeedUp` when that is over.
    int speedup_ = 0;
    int stopCol_ = 0;
    int noSoundIndex_ = 0;
    /// Until when the wilds of the landed reels are animating.
    std::optional<double> specialItemDelay_;

    Callback<> fixWinCoinsFunc_;
    Callback<> playWinMusicFunc_;
    bool doed_over_this_spin_ = false;
    /// From the end of the last free spin until the round's win is credited.
    bool collecting_ = false;
    /// Keeps an announcement of free spins from starting them twice.
    bool isDeal_ = false;
    bool hasBeenOutOfCoins_ = false;
    Value levelup_ = Value::list();
    /// Quest steps that were completed during free spins.
    Value evt27_over_, evt29_over_;
    std::int64_t rankCurCupsTime_ = 0;
    int rankCurNumber_ = 0;

    CoinDrift drift_;
    std::string lostCoinsTag_;
    int spinCounter_ = 0;
    Coins allrevenue_ = 0, allcost_ = 0;
};

}
