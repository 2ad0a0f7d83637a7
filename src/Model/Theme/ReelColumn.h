#pragma once

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SlotTypes.h"

namespace casino {

class Theme;

/// How a column is to land, beyond its symbols.
struct ColumnStop {
    /// The landing sound that takes the place of the plain stop sound.
    std::string noSound = {};
    /// The column's place in a fast stop, from 0.
    std::optional<int> stopIndex = {};
    /// Where on the strip the result's bottom row lies.
    std::optional<int> reel_position = {};
};

/// A fixed pool of cells that scrolls down through the window, each cell going back to the top with a new symbol as
/// it leaves. It keeps its own time, so stopping actions never strands it half-way.
class ReelColumn : public Node {
public:
    /// Starts to roll, a cell each `stepTime`; ignored while it runs. `onStopped` takes the place of the controller's
    /// `stopCallback`, for a machine that drives the column itself.
    void spin(double stepTime, bool free = false, Callback<> onStopped = {});
    /// Gives the column the rows to stop on, from the bottom up.
    virtual void setRet(SymbolList items, const ColumnStop& how = {});
    void removeRet();
    /// Asks for another speed from the next step on. The result always rolls in at the speed given to `spin`.
    void setDuration(double stepTime) { pendingStepTime_ = stepTime; }

    /// The cell of a window row, or of one above the window. From the start of the bounce on it is the cell that
    /// comes to rest there, on either kind of column.
    Ref<ReelCell> getRetCell(int row) const;

    const int colid;
    /// From `spin` until the stop is reported.
    bool running = false;
    /// The result has begun to roll in.
    bool begStopTag = false;
    std::optional<SymbolList> ret;
    /// The scrolling parent of the cells.
    Ref<Node> spinNode;
    /// In the order in which they were made, which is no longer their order on the reel.
    List<Ref<ReelCell>> cells;

protected:
    /// One stretch of the scroll, upward for a positive distance.
    struct Leg {
        double distance = 0;
        double seconds = 0;
        Easing easing = {};
        Callback<> done = {};
    };

    ReelColumn(int col, Theme& theme);
    void buildCells(int below, int total);

    /// After each free step: either begins the stop or leaves the column rolling.
    virtual void checkStop() = 0;

    void queue(Leg leg);
    /// Queues one cell's roll, after which the bottom cell has gone to the top and is handed to `recycled`.
    void queueStep(double seconds, Callback<void(ReelCell&)> recycled);
    /// Moves the bottom cell to the top and gives it.
    ReelCell& recycle();
    /// Dresses a cell with the strip's next symbol, or with a given one.
    void dressFromStrip(ReelCell& cell, int index);
    void dress(ReelCell& cell, Symbol key, int index);
    /// Tells the controller that the bounce begins.
    void beginBounce();
    void report();
    bool isLast() const;

    Ref<Theme> theme_;
    const double pitch_;
    const int rows_;
    ColumnStop how_;
    double baseStepTime_ = 0;
    double stepTime_ = 0;
    std::optional<double> pendingStepTime_;
    /// Cells below the window, counting one that waits there to be recycled.
    int cellsBelow_ = 0;

private:
    void onStep(double seconds) override;
    void rollOn();
    void settle();

    bool free_ = false;
    Callback<> onStopped_;
    /// The index in `cells` of the lowest cell.
    int bottom_ = 1;
    List<Leg> legs_;
    double legStart_ = 0;
    double legTime_ = 0;
};

/// The classic column: the result comes in one cell a step, and the stop is reported after the bounce.
class SpinCol final : public ReelColumn {
public:
    SpinCol(int col, Theme& theme) : ReelColumn(col, theme) {}
    void setRet(SymbolList items, const ColumnStop& how = {}) override;

private:
    void init() override;
    void checkStop() override;
    double leadInStepTime(double wanted);
    bool preRollsStack();
    void beginStop();
    void queueBounce();
    void scheduleStopSound();

    int reel_buffer = 0;
};

/// The newer column: the whole result is laid out above the window and rolls in at once, and the stop is reported as
/// the bounce starts.
class SpinColNew final : public ReelColumn {
public:
    SpinColNew(int col, Theme& theme) : ReelColumn(col, theme) {}
    /// Dropped unless the column runs.
    void setRet(SymbolList items, const ColumnStop& how = {}) override;

private:
    void init() override;
    void checkStop() override;
    void layOutResult(int leadIn);
    void land();
    void bounceBackOut();
    void bounceSine();
};

}
