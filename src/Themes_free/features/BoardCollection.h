#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/CollectBoard.h"

namespace casino {

/// A free-spin series in which one symbol is collected on a board of marks in groups of three, each full group
/// making another symbol from 0 wild. The server counts them in `theme_troy_scatter_count`; the step
/// "theme_deal_show" sends the symbols to the board, turns symbols wild and adds won spins. Where the machines differ
/// (where the board goes, how a symbol leaves its cell, how symbols turn, how won spins are told) is a hook.
class BoardCollection : public ThemeFeature {
public:
    struct Rules {
        /// The symbol that is collected.
        Symbol key;
        CollectBoardLook look;
    };

    BoardCollection(Theme& owner, Rules rules);
    ~BoardCollection() override;

    void onInit() override;
    void enterFreeSpin() override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;

    /// Nothing when the board is there already.
    void drawBonusBoard(int count, bool fade = false);

protected:
    /// The last symbol that so many collected ones make wild, -1 for none.
    int lastWildAt(int count) const;

    /// Puts a new board on the scene.
    virtual Ref<CollectBoard> placeBoard(Owned<CollectBoard> board) = 0;
    /// The series has its board, with what a resumed one carried over.
    virtual void enteredSeries(int /*carried*/) {}
    virtual void leftSeries() {}
    /// Sends the symbol of a cell to the board, and gives the time the step waits for it.
    virtual double collect(CellPos pos);
    /// After this result's symbols are sent off.
    virtual void collected() {}
    /// Symbols `first` to `last` turn wild after `delay`; gives how much longer the step waits.
    virtual double turnWild(int first, int last, double delay) = 0;
    /// Spins won in the step, after `delay`; gives how much longer the step waits.
    virtual double addFreespinCnt(int count, double delay) = 0;

    const Rules rules_;
    Ref<CollectBoard> bonusBoard;
    /// Symbols up to this one are wild.
    int nowChangedWild = -1;

private:
    void removeBonusBoard();
    void theme_deal_show(Value& rets);
    double handleThemeTroyScatter(int count);
};

/// The landing sound of a scatter on the middle reels follows only an unbroken chain of them from the second reel, and
/// the outer reels have none: the answer to `checkNotifyMusicState` of the machines on a board.
bool mutesUnchainedScatter(const Theme& theme, int reel);

}
