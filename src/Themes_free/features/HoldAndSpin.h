#pragma once

#include "Model/Theme/RespinGame.h"
#include "Themes_free/features/CollectQueue.h"
#include "Themes_free/features/GrandLock.h"
#include "Themes_free/features/JackpotPools.h"
#include "Themes_free/features/RespinDialog.h"

namespace platform {
class Button;
}

namespace casino {

/// The cash respin on the seventh model, from the first held symbol to the payment. The model counts and spins, this
/// holds and collects, and a machine's subclass draws: its intro, a held symbol, the counter and a flight.
class HoldAndSpin : public RespinGame {
public:
    enum class Grand {
        Remainder, ///< what the held symbols leave of the server's total
        Pool,      ///< the amount on the bar
    };

    struct Rules {
        RespinDialog::Config dialog;
        /// The game is saved and resumed, and its collect is reported to the server. Else the win came with the spin.
        bool saved = false;
        /// The result's `respin_total_win` counts into the total, beside its `total_win`.
        bool addsRespinWin = true;
        /// In free spins the total joins the round's win instead of going to the balance.
        bool joinsFreeSpinWin = true;
        /// What a full board brings while the grand is unlocked.
        Grand grand = Grand::Remainder;
        /// After its page a jackpot symbol flies like any other; else its button counts it up.
        bool jackpotsFly = false;
        /// A grand on a machine's own symbol counts on its page's button, even where other jackpots fly.
        bool grandFlies = true;
        /// A jackpot counts on its page's button; its flight, where it has one, only shows the way, and the next symbol
        /// waits the same whether it flies or not.
        bool countsJackpotAtTap = false;
        /// The footer counts from 0, and gets its earlier win back at the end.
        bool countsApart = false;
        /// Before the total's page the footer is brought to the server's total, whatever the symbols came to.
        bool topsUpFooter = false;
        /// Pictures "1.png" to "3.png" after this: a button over the spin button that cuts the collect short.
        std::string_view skipButton = {};
        /// While the game runs, cells that show any other key are tinted.
        SymbolSet bright = {"j"};
        Color dimmed = Color::grey(105);
    };

    HoldAndSpin(ThemeModel7& owner, const CashTable& cash, JackpotPools& pools, GrandLock& lock, Rules rules);
    /// For a machine whose jackpots and grand lock are its own: it answers `valueOf` and `isGrandUnlocked`.
    HoldAndSpin(ThemeModel7& owner, const CashTable& cash, Rules rules);

    /// In the order in which they landed.
    const List<HeldSymbol>& held() const { return held_; }

    CollectQueue queue;
    Ref<RespinDialog> jackpotGame;

protected:
    // What a machine draws, besides the counter (`setRespinCount`) and its reset (`showRespinResetEffect`).

    /// Gives its length. At some point it calls `holdBoard`; the model's `respinLayer` is there and empty.
    virtual double playIntro() = 0;
    virtual void addRespinLayerSymbol(const HeldSymbol& symbol) = 0;
    /// A symbol has begun to count: as it landed, or as a charged one landed on it.
    virtual void onCharged(CellPos) {}
    /// After the symbols of a reel have been held; `anyNew` when that has reset the counter.
    virtual void onReelHeld(int /*reel*/, bool /*anyNew*/) {}
    /// The last respin is over and the queue loaded. Gives the wait before its first step.
    virtual double beginCollect() = 0;
    /// Calls `queue.countUp` as the symbol arrives, and gives the time until the next one.
    virtual double fly(const HeldSymbol& symbol) = 0;
    /// The cash has been collected. True pauses before the total until `queue.resume`, which asks again. This is where
    /// feature symbols, which are never queued, have their turn.
    virtual bool pauseBeforeTotal() { return false; }
    /// The total is paid. Puts the scenery back and calls `finish`, which lets the spin go on.
    virtual void close(Callback<> finish) = 0;

    // Rules that some machines change.

    virtual Symbol keyAt(CellPos pos) const;
    /// How many symbols make a full board.
    virtual int fullBoard() const;
    /// What a symbol brings as it lands: its multiple of the total bet, or its jackpot on the bar.
    virtual Coins valueOf(const CashWorth& worth) const;
    virtual bool isGrandUnlocked() const { return lock_ && lock_->isUnlocked(); }
    /// Tells the server that the total has been collected.
    virtual void reportWin();

    /// Holds what is in view, on all reels or on one. That is no reset.
    void holdBoard(std::optional<int> onlyReel = {});
    /// Such a cell never holds, and a reel of them never spins.
    void block(CellPos pos);
    /// Tints the cells in view, as those that roll in are.
    void dimBoard();
    /// For a resumed game whose cash has been counted already.
    void dropCash();
    /// Where the footer's win lies under the middle reel, in the footer.
    Vec2 winPoint() const;

    const CashTable& cash;

private:
    double showRespinLayer() final;
    void prepareRespinCollectDialogs(Callback<> finish) final;
    void addToRecord(Value& record) const override;
    void takeFromRecord(const Value& record) override;
    bool collectResumedWin() override;
    void onReelStop(int reel) override;
    void afterSkin(ReelCell& cell, const CellSlot&) override;
    bool startsOn(const Value& rets) const override;

    bool holdReel(int reel);
    /// True when the cell has begun to count.
    bool holdCell(CellPos pos);
    void addGrand();
    void collect(const HeldSymbol& symbol);
    void addSkipButton();
    void skip();
    void showTotal(Callback<> ended);
    double pay(Node& button);

    JackpotPools* pools_ = nullptr;
    GrandLock* lock_ = nullptr;
    Rules rules_;
    List<HeldSymbol> held_;
    /// Until the board has been held, stopping reels hold nothing and nothing is tinted.
    bool holding_ = false;
    /// A resumed game was saved with the grand unlocked.
    bool allowableGrand_ = false;
    /// The total is collected at entry without a replay.
    bool collectsUnseen_ = false;
    Ref<Button> skipButton_;
};

}
