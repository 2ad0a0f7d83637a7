#pragma once

// The small records that pass between a machine, its spin controller and its reels.

#include "Model/Theme/Symbols.h"
#include "engine/Action.h"

#include <map>

namespace casino {

/// For each column, the row that the line crosses, counted from 0 at the bottom.
using PayLine = List<int>;
using PayLines = List<PayLine>;
/// What 1, 2, 3... of a kind pay, 0 for nothing. The row of "s" counts free spins.
using PayTable = std::map<Symbol, List<int>>;

struct ReelStrips {
    SymbolMatrix main_reel;
    SymbolMatrix free_reel;
};

/// Which cell is being dressed.
struct CellSlot {
    static constexpr int kRolling = 0;
    /// The first and second cell above the result. A classic column dresses the second as its bounce ends, and that
    /// cell has lain just below the window until then.
    static constexpr int kAbove = -1, kSecondAbove = -2;

    int col = 0;
    /// A result row, one of the constants above, or lower still. For an initial cell: its place in the column.
    int index = kRolling;
    bool free = false;
    /// The column is being built.
    bool initial = false;
    /// The matrix that is being put back, when it is not the current result's.
    const SymbolMatrix* matrix = nullptr;

    bool isResult() const { return !initial && index > 0; }
};

struct WinLine {
    int line = 0;
    int count = 0;
    Symbol symbol = {};
    /// Counted from the rightmost column.
    bool reverse = false;
};
using WinLines = List<WinLine>;
/// The cells of each winning way.
using WinWays = List<Cells>;

enum class WinStage {
    Plain,
    Forever, ///< the opening with all cells, where animations loop
    Skip,    ///< the short steps after it, which leave those loops alone
};

enum class LineMode { Both, OnlyLine, NoLine };

/// The step of the win presentation that a cell is drawn for.
struct WinShow {
    bool allAtOnce = false;
    bool cycling = false;
    WinStage stage = WinStage::Plain;
    LineMode lineMode = LineMode::Both;
    /// The symbol of the line on show, if one is.
    Symbol symbol = {};
};

/// What a winning symbol does. An action converts by itself, and then runs on the whole cell.
struct ItemAnimation {
    ItemAnimation() = default;
    ItemAnimation(Action animation, Ref<Node> part = {}) : action(std::move(animation)), target(std::move(part)) {}

    Action action;
    Ref<Node> target;
};

/// One pass of the win-notify sweep.
struct Sweep {
    /// Empty for the machine's own frames.
    std::string pattern = {};
    double startDelay = 0;
    Ref<Node> parent = {};
    bool reverse = false;
    bool dim = true;
    bool restore = true;
};

/// How a feature symbol stands as a column lands, from its count on the earlier columns.
enum class ItemState {
    CanComplete = 1, ///< short, and this column can complete it
    Reachable,       ///< short, but this and the later columns together can
    OutOfReach,
    Closed,       ///< reached, and no column can add to it
    CanGrowLater, ///< reached; only a later column can add to it
    CanGrow,      ///< reached; this column can add to it
};

struct ItemCheck {
    ItemState state = ItemState::OutOfReach;
    Cells pos_list;
};

/// The anticipation tables of a result, by column. A column that has nothing to say has no entry.
using ItemsState = std::map<int, std::map<Symbol, ItemCheck>>;
using NotifyState = std::map<int, std::map<Symbol, Cells>>;
using SpeedUpState = std::map<int, SymbolSet>;
/// Ends one anticipation effect; told whether the last column has landed. Empty when there is no effect.
using HideSelf = Callback<void(bool)>;

/// The two columns that stop after a given one.
struct NextCols {
    static constexpr int kNone = 100;
    int next = kNone;
    int afterNext = kNone;
};

/// What `getSpeedup` answers when no further column is sped up.
inline constexpr int kNoSpeedUp = -1;

enum class ControlVersion { Plain, VA, VB };
enum class SpinReason { None, NewFreeSpin, AddFreeSpin };
/// The plus, minus and max buttons, and a bet chosen by its index.
enum class BetChange { Next, Previous, Max, Index };

enum class EntryAnswer {
    GoOn,
    Ignore, ///< the machine calls the controller's `onEnterTheme` itself when it is ready
};

/// The slots of the tablet side bar, from the top.
enum class PadBarItem { Star = 1, AdsBox, RankIcon, HappyHourIcon, Event24Hour, EventIcon, Max };

/// The pages are "01.png", "02.png"... in the folder.
struct PaytablePages {
    int count = 0;
    std::string folder;
};

}
