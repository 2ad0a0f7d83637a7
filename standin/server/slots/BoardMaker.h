#pragma once

#include "server/slots/Spin.h"

namespace standin {

/// The length of the reel strips that a machine with `strips` is sent.
inline constexpr int kStripLength = 60;

/// Draws the symbols of the cells that nothing was placed on, from entries such as "0..3 tall 4" and
/// "w reels 2-4 weight 0.5".
class Filler {
public:
    Filler(const Play& play, const Value& entries);

    /// A stretch of a reel. A stack may be cut at either end.
    List<Value> strip(int reel, int length) const;
    /// A symbol that can stand alone.
    Value single(int reel) const;

private:
    struct Run {
        List<Value> keys;
        List<int> reels;
        double weight;
    };

    const Run& draw(int reel, bool singleOnly) const;

    platform::Random& random_;
    List<Run> runs_;
};

/// Puts symbols on a board by phrases such as "3 s reels 1-3" (docs/stand-in.md).
class BoardMaker {
public:
    /// The cells that `start` has filled are taken.
    BoardMaker(const Play& play, Board start);
    /// For changes to a finished board: a phrase may replace any plain symbol, or those that it names with `over`.
    static BoardMaker overPlainSymbols(const Play& play, Board board);

    /// One phrase or a list of them. Gives the cells placed; what finds no room is left out.
    List<Cell> place(const Value& phrases);
    /// Rows of keys as they are seen, top row first, with "." for a cell left to chance.
    void paint(const Value& rows);

    const Board& board() const { return board_; }
    Board filled(const Filler& filler) const;

private:
    struct Phrase;

    bool isOpen(Cell cell, const Phrase& phrase) const;
    void put(Cell bottom, const List<Value>& keys);
    void placeEverywhere(const Phrase& phrase);
    void placeOnLine(const Phrase& phrase);
    void placeSpread(const Phrase& phrase);
    bool placeOnReel(int reel, const Phrase& phrase);

    friend class Filler;

    const Play& play_;
    Board board_;
    bool replacesPlain_ = false;
    List<Cell> placed_;
};

}
