// The first model's layout, cells and animations.

#include "Model/Theme/ThemeModel1.h"

#include "Model/Theme/CutLikeTheCells.h"
#include "Model/Theme/Machine.h"

namespace casino {

namespace {

// A cell's z is its band less a small index, so a band stays above the next lower one only while
// the index is smaller than the gap: a bar in place 5 has 10 and a plain cell in place 1 has 9,
// but a bar in place 6 would tie with it.
constexpr int kPlainBand = 10, kBarBand = 15, kOnBand = 20, kBigBand = 30, kUpBand = 40;
constexpr int kSymbolFrames = 36;
/// After a win with a symbol animation, so that the next spin lets it finish.
constexpr double kLongPause = 2.9;
constexpr int kScattersBeforeSpeedUp = 4;

// Any kind other than "s" and "b" falls through to the last folder.
std::string_view featureFolder(Symbol kind) {
    return kind == "s" ? "scatter" : kind == "b" ? "bonus" : "jackpop_a";
}

// The base of "0_2" comes back as the number 0 and not as the text "0", while a base that is no
// number stays text.
Symbol numberOrText(const std::string& text) {
    const auto number = parseNumber(text);
    return number ? Symbol(Value(*number).asInt()) : Symbol(text);
}

}

ThemeModel1::ThemeModel1() {
    flip_pic = {};
}

ThemeModel1::~ThemeModel1() = default;

// Defaults fill only what the machine left at zero or empty, and they must be in place before the
// spec is moved into Theme::init.
void ThemeModel1::init(ThemeSpec numbers) {
    if (numbers.grid.row == 0) numbers.grid.row = 4;
    if (numbers.grid.cellh == 0) numbers.grid.cellh = 83;
    if (numbers.specialKeys.empty()) numbers.specialKeys = {"w", "s"};
    Theme::init(std::move(numbers));
    preLoadResAsync();
}

// Parts count from 1 at the bottom. Key 0 with three anchors gets length 3 and the parts 0_1, 0_2
// and 0_3, each with its own anchor.
void ThemeModel1::addBar(Symbol key, const List<double>& anchors) {
    bar_pic.insert(key);
    bar_len[key] = anchors.size();
    for (int index : anchors.indices()) {
        bar_list.insert(barPartKey(key, index));
        bar_anthor[barPartKey(key, index)] = anchors[index];
    }
}

void ThemeModel1::addStack(Symbol key, int length) {
    stacked_pic.insert(key);
    stacked_len[key] = length;
}

Symbol ThemeModel1::barPartKey(Symbol base, int index) {
    return fmt::format("{}_{}", base.text(), index);
}

BarPart ThemeModel1::tranItemKey(Symbol key) const {
    // Only a declared part is split, so a key that merely contains an underscore comes back whole
    // and without an index.
    if (!bar_list.contains(key)) return {key};
    const std::string text = key.text();
    // The last underscore is the one that barPartKey put in, so a base may hold others.
    const std::size_t underscore = text.rfind('_');
    return {numberOrText(text.substr(0, underscore)), numberOrText(text.substr(underscore + 1)).number()};
}

void ThemeModel1::initLayout() {
    Theme::initLayout();
    if (!bgIsBottom) return;
    left->setZOrder(-1);
    right->setZOrder(-1);
}

void ThemeModel1::initLayout_fc() {
    // The qualified call matters: ThemeModel2 overrides initLayout and calls this method from it,
    // so a virtual call would never end.
    ThemeModel1::initLayout();
    left->setVisible(false);
    right->setVisible(false);
    // Kept so that a caller can add a background where the hidden side pictures hang.
    backParent = left->parent();
}

void ThemeModel1::setControl_fc(ThemeControl& control) {
    Theme::setControl(control);
    addSidePictures(*spinLayer, spinLayer->position(), 1);
}

// The order of the tests settles a key that is in several classes: one in both big_pic and up_pic
// gets 30, not 40. Without bars, a bar key is judged by its other classes alone.
int ThemeModel1::bandOf(Symbol key, bool withBars) const {
    if (withBars && bar_pic.contains(key)) return kBarBand;
    if (on_pic.contains(key)) return kOnBand;
    if (big_pic.contains(key)) return kBigBand;
    return up_pic.contains(key) ? kUpBand : kPlainBand;
}

double ThemeModel1::anchorOf(Symbol part) const {
    return bar_anthor.contains(part) ? bar_anthor.at(part) : 0.5;
}

Owned<ReelCell> ThemeModel1::createCellSprite(Symbol key, const CellSlot& slot) {
    const Symbol base = tranItemKey(key).base;
    Owned<ReelCell> cell = Theme::createCellSprite(base, slot);
    // The cell may come back with another key than the one asked for. The part's anchor would not
    // fit that picture, so it hangs at its centre.
    cell->setAnthor(cell->key == base ? anchorOf(key) : 0.5);
    cell->setZOrder(bandOf(cell->key, true) - slot.index);
    return cell;
}

void ThemeModel1::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The copy has to be taken before reskin, which overwrites the key, anchor and scale that it
    // repeats.
    if (auto copy = retainedCopy(cell, slot)) {
        copy->setPosition(getCellPos({slot.col, 0}));
        const auto holder = spinLayer->add<CutLikeTheCells>({.z = commonZorder}, spinLayer->node);
        holder->addChild(std::move(copy));
        // The holder is remembered and not the copy, so removing it takes both away.
        belowItem[slot.col] = holder;
    }
    reskin(cell, key, slot, true);
}

void ThemeModel1::updateCellSprite_2(ReelCell& cell, Symbol key, const CellSlot& slot) {
    if (auto copy = retainedCopy(cell, slot)) {
        // The cell already stands at its new place above the window, so the copy goes row + 2
        // cells lower: with 4 rows of 83 that is 498.
        copy->setPosition(cell.x(), cell.y() - (row + 2) * cellh);
        belowItem[slot.col] = cell.parent()->addChild(std::move(copy), bandOf(cell.key, false));
    }
    reskin(cell, key, slot, false);
}

// A null answer leaves an earlier copy of the reel where it is; a new one replaces it, so a reel
// shows one at a time.
Owned<ReelCell> ThemeModel1::retainedCopy(const ReelCell& cell, const CellSlot& slot) {
    if (slot.index != CellSlot::kSecondAbove || !retain_pic.contains(cell.key)) return nullptr;
    // Any lower part of a bar is drawn by the parts above it, which are in the window.
    if (bar_pic.contains(cell.key) && cell.anthor != anchorOf(barPartKey(cell.key, bar_len.at(cell.key))))
        return nullptr;
    removeBelowItem(slot.col);
    Owned<ReelCell> copy = createPlainCell(cell.key, 0);
    copy->setAnthor(cell.anthor);
    copy->sprite->setScale(cell.sprite->scale());
    return copy;
}

void ThemeModel1::reskin(ReelCell& cell, Symbol key, const CellSlot& slot, bool withBars) {
    const Symbol base = tranItemKey(key).base;
    // The old part must go first, or a cell that no longer shows a bar would keep it.
    cell.wPos.reset();
    if (bar_pic.contains(key) && slot.isResult()) {
        // A matrix handed over with the slot goes before the controller's result.
        const SymbolList result = slot.matrix ? slot.matrix->valueOr(slot.col) : ctl->getRetMatrix().valueOr(slot.col);
        if (!result.empty()) cell.wPos = getBarPos(result, {slot.col, slot.index}, key);
    }
    Theme::updateCellSprite(cell, base, slot);
    // Bar 0 on a row with part 2 hangs by the anchor of 0_2. A row without a part has -1, which
    // names no declared part and so gives 0.5.
    cell.setAnthor(cell.key != base ? 0.5 : anchorOf(cell.wPos ? barPartKey(key, *cell.wPos) : key));

    // The two slots above the window are not numbered like the rows, so their index is first
    // turned into a distance counted from row.
    const bool isJustAbove = slot.index == CellSlot::kAbove || slot.index == CellSlot::kSecondAbove;
    cell.setZOrder(bandOf(cell.key, withBars) - (isJustAbove ? row - slot.index : slot.index));
}

void ThemeModel1::dealTopItemsWithOutFreespin() {
    // In a window of four rows these are places 5 and 6.
    for (int reel : range(1, col))
        for (int place : {row + 1, row + 2})
            changeItemNormalKey({reel, place});
}

void ThemeModel1::removeBelowItem(int reel) {
    if (const Ref<Node> copy = belowItem[reel]) copy->removeFromParent();
}

void ThemeModel1::onReelStart(int reel) {
    // The copy does not roll with the cells, so it has to go before they move.
    removeBelowItem(reel);
    Theme::onReelStart(reel);
}

void ThemeModel1::clearNotifyAnimate() {
    Theme::clearAnimate();
    Theme::clearNotifyAnimate();
}

std::optional<SymbolMatrix> ThemeModel1::getRetsForFreespin() {
    return ctl->getRetMatrix();
}

ItemAnimation ThemeModel1::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // A bar gets an empty animation here, whatever the win; other keys are left to Theme.
    return bar_pic.contains(key) ? ItemAnimation() : Theme::getItemAnimate(key, pos, show);
}

double ThemeModel1::playOnCell(std::string_view folder, CellPos pos, Callback<> done) {
    // Holds for the coming pause only, since cleanStatus sets the interval back to 2.
    nextSpinInterval = kLongPause;
    // Only the braces are filled in here; %d stays in the pattern for the frame number.
    const std::string pattern = getPic(fmt::format("{}/%d.png", folder));
    return addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                                 {.pattern = pattern, .count = kSymbolFrames, .done = done})
        .duration;
}

void ThemeModel1::runWildAction(CellPos pos, const WinShow& show) {
    Theme::runWildAction(pos, show);
    playOnCell("wild", pos);
}

// Features are asked first and may take over the whole animation. With play off nothing is started
// and the answer is 0.
std::optional<double> ThemeModel1::animateItem(Symbol kind, CellPos pos, bool play) {
    if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
    if (!play) return 0;
    const Ref<Sprite> symbol = retCell(pos)->sprite;
    const std::string lastFrame = getPic(fmt::format("{}/{}.png", featureFolder(kind), kSymbolFrames));
    // The symbol takes the picture of frame 36 when the animation ends, so it goes on showing the
    // last pose.
    return playOnCell(featureFolder(kind), pos, symbol->call([symbol, lastFrame] { symbol->setPicture(lastFrame); }));
}

bool ThemeModel1::checkSpeedUp_kmx(int reel) const {
    return scattersBefore(reel) >= kScattersBeforeSpeedUp;
}

int ThemeModel1::getSpeedup_kmx(int reel) const {
    // This asks checkSpeedUp and not checkSpeedUp_kmx, so the scatter count above matters only in
    // a machine that forwards the one to the other.
    return checkSpeedUp(reel) ? reel : kNoSpeedUp;
}

// Unlike animateItem, this asks no feature and leaves the symbol's own picture as it was.
std::optional<double> ThemeModel1::animateItem_kmx(Symbol kind, CellPos pos, bool play) {
    return play ? playOnCell(featureFolder(kind), pos) : 0;
}

}
