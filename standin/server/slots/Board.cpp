/*
 * Lists cells reel by reel, each from the bottom up; asking for the absent key gives the cells
 * still unfilled.
 */
#include "server/slots/Board.h"

namespace standin {

List<Cell> Board::cells() const {
    List<Cell> all;
    for (int reel : range(1, reels()))
        for (int row : range(1, rows()))
            all.push({reel, row});
    return all;
}

List<Cell> Board::cellsOf(const Value& key) const {
    List<Cell> found = cells();
    found.removeIf([&](Cell cell) { return (*this)[cell] != key; });
    return found;
}

}
