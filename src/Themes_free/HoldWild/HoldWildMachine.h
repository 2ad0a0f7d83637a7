#pragma once

// The 6 x 4 machines whose scatters turn into held wilds in free spins. Each reel of the scatter run from the first
// reel waits for the next, coin symbols fly into a jackpot bar over the reels, and a pick game comes with the
// server's record.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/HeldWilds.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"

#include <set>

namespace platform {
class Label;
}

namespace casino::hold_wild {

inline constexpr int kReels = 6, kRows = 4;
inline const Symbol kCoin = "c";

/// The 80 lines that the twins share, rows from 0 at the bottom.
PayLines holdWildLines();
/// Strips for reels 1 to 6. Reel 1 runs through one sequence nine times, each time followed by 22 of one key.
SymbolMatrix holdWildStrips(bool free);
/// The numbers that the twins share: ten plain symbols on 80 lines of 6 x 4, and the special keys' pictures.
ThemeSpec holdWildSpec(int themeId, double cellWidth, double cellHeight);

/// The scatters of a board ("s1", "s2" and "s3"), and the run of reels from the first that each show one.
struct ScatterRun {
    struct Scatter {
        CellPos pos;
        Symbol key;
    };
    List<Scatter> s_list;
    /// The reels that show one.
    List<int> find_col;
    int link_to = 0;

    /// Reels 2 to `link_to` + 1, once the run covers the first two.
    List<int> waitedReels(int reels) const;
};
ScatterRun scatterRunOf(const SymbolMatrix& board);
bool isScatter(Symbol key);
/// What a coin's label shows for a share of the line bet: short above 100.
std::string coinLabelText(Bet bet, double share);

/// How the twins differ in what they draw.
struct HoldWildLook {
    /// Notes of landed scatters: how far they are raised, and whether they loop or stop on their last frame.
    double notifyLift = 0;
    bool notifyLoops = true;
    /// The wild's win clip. One skeleton with the two animations, or one skeleton of each name.
    std::string wildClip = "wild";
    bool wildClipPerKind = false;
    int wildDepth = 5;
    std::string wildSound = "w1";
    double heldHiddenFor = 2.1;
    int plainDepth = 5;
    /// Coins and held wilds never stand on the first board.
    bool calmsFirstBoard = false;
    /// A coin's label shows this share of the line bet, "$" first; none without it.
    std::optional<double> coinLabelShare = {};

    /// The scatters' celebration when free spins are won.
    double restartWait = 1.2;
    double celebration = 3;
    bool celebratesS3 = false;
    /// Within a reel, from the top row down.
    bool topRowFirst = false;
    int celebrationDepth = 5;
    std::string celebrationSound = "s1";
    bool celebrationStopsMusic = false;
    /// Coins on the board fly before the celebration starts.
    double coinsFirst = 0;

    /// How long the retrigger dialog shows before it closes, and the start's sound beside "s2".
    double moreShownFor = 3;
    std::string startSound;
    /// The collect dialog writes wins above this short.
    Coins shortAbove = 100'000'000;
    std::vector<std::string> collectSounds = {"s3"};
};

/// A tip over the machine: it fades in, stays 8 s and fades out; a tap while it shows, or a spin once it is fully
/// in, sends it away.
class FadingTip {
public:
    bool shown() const { return shown_; }
    /// Runs the tip's life on a node that its maker has just placed.
    void show(const Ref<Node>& tip);
    void hide();
    /// At a spin: only a tip that has faded in fully.
    void hideIfOpaque();

private:
    Ref<Node> tip_;
    bool shown_ = false;
};

/// A pool label that moves towards its target once every sixth of a second, "$" before the number.
class PoolCounter {
public:
    void attach(const Ref<Label>& label, std::string (*text)(Coins));
    /// Counts there in about this long.
    void countTo(Coins value, double seconds);
    /// Shows it at the next tick.
    void jumpTo(Coins value);
    Coins shown() const { return shown_; }

private:
    void tick();

    Ref<Label> label_;
    std::string (*text_)(Coins) = nullptr;
    Coins shown_ = 0, target_ = 0, step_ = 0;
};

class HoldWildMachine;

/// The dialogs of the twins' free spins: the start turns the listed scatters wild before it ends, and the retrigger
/// dialog is run by the machine so that it can wait for the changes.
class HoldWildDialog final : public BaseFreespinDialog {
public:
    HoldWildDialog(ThemeControl& control, FreeSpinConfig config, HoldWildMachine& machine);

    /// Shows the retrigger screen without closing it by itself.
    void openMore(const FreeSpinScreen& screen);
    /// The closing frames, with the dialog left up.
    void playClosingFrames();
    /// The ending calls, then the dialog goes.
    void finish();

private:
    void initStartLayout() override;
    void initMoreLayout() override;
    void initCollectLayout() override;
    void startFreespin() override;

    HoldWildMachine& machine_;
    bool finished_ = false;
};

class HoldWildMachine : public ThemeModel7 {
public:
    HoldWildMachine(HeldWilds::CellRules rules, HoldWildLook look);

    HeldWilds held;
    const HoldWildLook look;

    /// The coin cells of the result.
    const Cells& coinCells() const { return c_list; }
    /// The free-spin dialog of that kind has shown its layout.
    virtual void onDialogShown(FreeSpinKind /*kind*/, HoldWildDialog& /*dialog*/) {}

protected:
    using ThemeModel7::init;
    void init(ThemeSpec numbers);

    /// A plain symbol's win clip: its skeleton and animation.
    virtual std::pair<std::string, std::string> plainClip(int key) const = 0;
    /// A plain symbol's win clip has started.
    virtual void onPlainWin(int /*key*/, CellPos /*pos*/) {}
    /// What the machine restores of a series at an entry, beside the held wilds.
    virtual void enterWithFreeSpins(const Value& /*reply*/) {}

    std::optional<ReelStrips> getLocalReels() override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void genSpecials() override;
    bool checkSpeedUp(int reel) const override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void showAllItem(bool drawing) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;

    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;

    /// The cells of the celebration, in its order.
    Cells celebrated() const;
    /// The skeleton of a scatter's celebration.
    static std::string celebrationClip(Symbol key) { return key == "s1" ? "s1" : "s2"; }
    Symbol keyAt(CellPos pos) const;
    /// The scatter run of a result and the reels that it makes wait.
    void deal_s_notify(const Value& rets);

private:
    void celebrate();

    Cells c_list;
    ScatterRun run_;
    /// The reels that wait, until the first question about them after a result.
    mutable std::optional<List<int>> mySpeedUp;
    std::set<CellPos> canPlayNorData;
    /// The reels that have shown their one scatter on the first board.
    std::set<int> firstScatters_;
    Owned<BaseFreespinDialog> moreDialog_;
};

}
