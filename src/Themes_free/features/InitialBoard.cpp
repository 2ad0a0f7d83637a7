/*
 * Draws the opening screen by weight and puts it in place of the keys that the initial cells were
 * given. The first filterKey for a window cell fills the whole board, reel by reel, and later
 * calls read that same board, so a cell keeps its answer.
 */
#include "Themes_free/features/InitialBoard.h"

#include "Model/Theme/Machine.h"

namespace casino {

InitialBoard::InitialBoard(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

const InitialBoard::Weights& InitialBoard::weightsOf(int reel) const {
    return rules_.byReel.size() == 1 ? rules_.byReel[1] : rules_.byReel[reel];
}

Symbol InitialBoard::getInitialRandomKey(int reel) {
    while (itemRandomList.size() < reel) {
        const Weights& weights = weightsOf(itemRandomList.size() + 1);
        List<int> draws;
        SymbolList keys;
        for (const Weight& entry : weights) {
            keys.push(entry.key);
            // Weights 2 and 1 give the draws {1, 1, 2}: an even pick among them finds the first
            // key two times in three, and a weight of 0 leaves its key out.
            for (int copy = 0; copy < entry.weight; ++copy)
                draws.push(keys.size());
        }
        itemRandomList.push(std::move(draws));
        itemIndexKeyList.push(std::move(keys));
    }
    return itemIndexKeyList[reel][rng().pick(itemRandomList[reel])];
}

const SymbolMatrix& InitialBoard::getEnterThemeItemList() {
    if (initialItemList.empty())
        for (int reel : range(1, theme.col)) {
            SymbolList column;
            for (int row = 1; row <= theme.row; ++row)
                column.push(getInitialRandomKey(reel));
            initialItemList.push(std::move(column));
        }
    return initialItemList;
}

Symbol InitialBoard::filterKey(Symbol key, const CellSlot& slot) {
    if (!slot.initial || slot.index < 1 || slot.index > theme.row) return key;
    return getEnterThemeItemList()[slot.col][slot.index];
}

}
