/*
 * Judges reel by reel whether special items can still reach the count that their rule asks for,
 * and lets reels speed up and landed items be marked accordingly. The first checkSpeedUp after a
 * reset fills three shared caches for all reels, and cleanItemListCheckCache must empty them
 * before other symbols are judged. Effects started for landed items leave their hide callbacks in
 * notifyEffectList, by item and reel, until they are hidden for one item or for all. Cell art is
 * rescaled whenever a cell is made or changes its symbol.
 */
#include "Model/Theme/AnticipatingModel.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel3.h"
#include "Model/Theme/ThemeModel4.h"
#include "ThemeControls/ThemeControl.h"
#include "engine/layout/Layout.h"

namespace casino {

namespace {

/// The diamond's picture and label are shared art, drawn for cells of this width.
constexpr double kDiamondCellWidth = 114;

// `reached` means that earlier reels already hold enough. It only splits each case in two: whether
// this reel could complete the count comes first, then whether this reel and the later ones
// together could.
ItemState stateOf(bool reached, bool canComplete, bool reachable) {
    if (canComplete) return reached ? ItemState::CanGrow : ItemState::CanComplete;
    if (reachable) return reached ? ItemState::CanGrowLater : ItemState::Reachable;
    return reached ? ItemState::Closed : ItemState::OutOfReach;
}

void hideEffects(const std::map<int, List<HideSelf>>& byReel, bool afterLastReel) {
    for (const auto& [reel, effects] : byReel)
        for (const HideSelf& hideSelf : effects)
            hideSelf(afterLastReel);
}

}

template <class Base>
AnticipatingModel<Base>::AnticipatingModel() {
    this->roundLightIndex = 4;
    this->ctrVersion = ControlVersion::VA;
    this->keepsCellScales = true;
    this->symbolFrames = 54;
}

template <class Base>
AnticipatingModel<Base>::~AnticipatingModel() = default;

template <class Base>
void AnticipatingModel<Base>::init(ThemeSpec numbers) {
    this->isShowSlowWinEffect = true;
    Grid& grid = numbers.grid;
    // Zero counts as not given. The defaults are filled in before the base takes the numbers over,
    // and the height depends on the rows: 73 for four or an unset count, 98 otherwise.
    if (grid.cellw == 0) grid.cellw = 109;
    if (grid.cellh == 0) grid.cellh = grid.row == 0 || grid.row == 4 ? 73 : 98;
    Base::init(std::move(numbers));
}

template <class Base>
void AnticipatingModel<Base>::initCellSize() {
    Base::initCellSize();
    this->fitEffectsToCells();
}

template <class Base>
Owned<ReelCell> AnticipatingModel<Base>::createCellSprite(Symbol key, const CellSlot& slot) {
    Owned<ReelCell> cell = Base::createCellSprite(key, slot);
    scaleCell(*cell);
    return cell;
}

template <class Base>
void AnticipatingModel<Base>::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The qualified name pins the call to this class's version, even where a subclass has its own.
    AnticipatingModel::updateCellSprite_2(cell, key, slot);
}

template <class Base>
void AnticipatingModel<Base>::updateCellSprite_2(ReelCell& cell, Symbol key, const CellSlot& slot) {
    Base::updateCellSprite_2(cell, key, slot);
    scaleCell(cell);
}

template <class Base>
void AnticipatingModel<Base>::scaleCell(ReelCell& cell) const {
    // A diamond scales the whole cell, so its label follows the picture: a cell 109 wide gets 109
    // / 114, about 0.956. Other symbols scale only the sprite. Both scales are set each time,
    // because a cell that changes its symbol still carries the previous ones.
    const bool isDiamond = cell.key == "d";
    cell.setScale(isDiamond ? this->cellw / kDiamondCellWidth : 1);
    cell.sprite->setScale(isDiamond ? 1 : cellSpriteScale);
}

template <class Base>
std::optional<double> AnticipatingModel<Base>::animateItem(Symbol kind, CellPos pos, bool play) {
    // Any returned time means that the feature handled the call, even 0 seconds; only an empty
    // result falls through to the plain frames.
    if (auto seconds = this->featureAnimateItem(kind, pos, play)) return seconds;
    return play ? this->playFeatureFrames(kind, pos, true) : 0;
}

template <class Base>
void AnticipatingModel<Base>::playNotifyPro(Symbol kind, CellPos pos) {
    const LandingNotify notify =
        playLayoutNotify(this->addAnimateNode(this->retCell(pos)), this->getPic(fmt::format("i_{}.png", kind.text())));
    if (notify.layout.node) notify.layout.node->setScale(cellSpriteScale);
}

template <class Base>
bool AnticipatingModel<Base>::checkSpeedUp(int reel) const {
    // An empty cache means that nothing has been judged yet. Building reads the symbols of all
    // reels, so the whole result must be known by the first call.
    if (this->checkItemsState.empty())
        for (const auto& [key, rule] : specialItemConfig)
            buildItemStates(key, rule);
    return this->speedUpState.contains(reel);
}

template <class Base>
void AnticipatingModel<Base>::buildItemStates(Symbol key, const SpecialItemRule& rule) const {
    // Say five reels can each hold one item and three are needed. With items on reels 1 and 2,
    // reel 3 could complete the count and speeds up; if it delivers, reels 4 and 5 can only grow
    // it, and if it misses, reel 4 gets the next chance. With none on the first three reels, reel
    // 4 is out of reach, as 0 + 2 is below 3.
    int landed = 0;
    for (int reel : range(1, this->col)) {
        const int here = rule.colSet.valueOr(reel);
        int fromHere = 0;
        for (int later : range(reel, this->col))
            fromHere += rule.colSet.valueOr(later);
        const bool canComplete = here > 0 && landed + here >= rule.minCnt;
        const bool reachable = fromHere > 0 && landed + fromHere >= rule.minCnt;

        Cells cells;
        for (int place : range(rule.firstRow.value_or(1), rule.lastRow.value_or(this->row)))
            if (this->retSymbol({reel, place}) == key) cells.push({reel, place});

        // Indexing creates the entry, and checkSpeedUp asks only whether one exists, so a reel
        // that cannot complete any item must not be touched here.
        if (canComplete) this->speedUpState[reel].insert(key);
        // Items that landed are left unmarked once the count is out of reach.
        if (here > 0 && reachable && !cells.empty()) this->notifyState[reel][key] = cells;
        this->checkItemsState[reel][key] = {stateOf(landed >= rule.minCnt, canComplete, reachable), cells};
        // Added last, because the reel's state describes the count before it stops; earlier, its
        // own items would count twice.
        landed += cells.size();
    }
}

template <class Base>
int AnticipatingModel<Base>::getSpeedup(int reel) const {
    return this->checkSpeedUp(reel) ? reel : kNoSpeedUp;
}

template <class Base>
void AnticipatingModel<Base>::cleanItemListCheckCache() {
    this->checkItemsState.clear();
    this->speedUpState.clear();
    this->notifyState.clear();
    // The callbacks are dropped without being run, so effects still on show can no longer be
    // hidden through this list.
    notifyEffectList.clear();
}

template <class Base>
void AnticipatingModel<Base>::playTheItemColNotify(int reel, Symbol key, const Cells& cells, ItemState state) {
    // Only effects with a hide callback are kept, since hideEffects calls each one without a test.
    List<HideSelf> effects;
    for (CellPos pos : cells)
        if (const HideSelf effect = this->playTheItemNotifyEffect(key, pos, state)) effects.push(effect);
    notifyEffectList[key][reel] = effects;
}

template <class Base>
void AnticipatingModel<Base>::stopTheItemAllNotify(int, Symbol key) {
    hideNotifyEffects(key, 0);
}

template <class Base>
void AnticipatingModel<Base>::stopAllItemNotifyWithFinalCol(int) {
    hideAllNotifyEffects(0);
}

template <class Base>
void AnticipatingModel<Base>::hideNotifyEffects(Symbol key, double delay) {
    this->after(delay, [this, key] {
        // The entry leaves the map before its callbacks run, so a second stop for the same item
        // finds nothing to hide.
        if (const auto entry = notifyEffectList.extract(key)) hideEffects(entry.mapped(), false);
    });
}

template <class Base>
void AnticipatingModel<Base>::hideAllNotifyEffects(double delay) {
    this->after(delay, [this] {
        // The list is emptied first, so each effect is hidden once. The flag tells the callbacks
        // that this is the stop after the last reel, not that of a single item.
        for (const auto& [key, byReel] : std::exchange(notifyEffectList, {}))
            hideEffects(byReel, true);
    });
}

// The member definitions are in this source file, so each base in use needs its instantiation
// here, or its users fail to link.
template class AnticipatingModel<ThemeModel3>;
template class AnticipatingModel<ThemeModel4>;
template class AnticipatingModel<NewColumnModel>;

}
