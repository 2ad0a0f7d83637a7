// The base's part in a spin, from the reset before it to the steps of its result.

#include "Model/Theme/ThemeState.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/Display.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino {

namespace {

// Compared with a count of columns in checkSpeedUp, so two symbols in one column do not reach it.
constexpr int kSymbolsBeforeSpeedUp = 2;
// The cells must lie on one pay line, since scanBonusCells returns those of its best line.
constexpr int kCellsForBonus = 3;
constexpr double kWinCoinsDelay = 0.2;

/// A sound of the app, or the machine's own where the app has none.
void playCommonOrOwn(Theme& theme, std::string_view common, std::string_view own) {
    // The choice rests on the file alone: for "rn2" and "n2", the app's rn2.mp3 is played if it
    // exists, else the machine's n2.
    if (files().exists(fmt::format("{}{}.mp3", quor::kAudioFolder, common)))
        quor::playMusic(common);
    else
        theme.playMusic(own);
}

/// Puts the longest wins first and gives their length.
int sortWinLines(Value wins) {
    std::vector<Value> sorted;
    for (const Value& win : wins)
        sorted.push_back(win);
    // The sort is stable, so wins of equal length keep the order they came in. Counts of 3, 5, 3
    // are written back as 5, 3, 3 from index 1, and 5 is returned.
    std::ranges::stable_sort(sorted, std::greater{}, [](const Value& win) { return win["count"].asInt(); });
    int index = 0;
    for (const Value& win : sorted)
        wins.set(++index, win);
    return wins[1]["count"].asInt();
}

/// Those of the cells that a pay line crosses.
Cells crossedBy(const PayLine& line, Cells cells) {
    // Pay lines store rows from 0 and cells count them from 1, so a stored 0 crosses row 1. A
    // column without an entry gives row 0, which no scanned cell has.
    cells.removeIf([&line](CellPos pos) { return line.valueOr(pos.col, -1) + 1 != pos.row; });
    return cells;
}

}

// Features are told first, while the specials, sounds and animations of the last result are still
// in place.
void Theme::cleanStatus(bool keepSounds) {
    state_->tellFeatures(&ThemeFeature::cleanStatus);
    showAllItem();
    if (keepsCellScales)
        spinLayer->stopChildActions2();
    else
        spinLayer->stopChildActions();
    for (const auto& column : spinLayer->spins)
        column->removeRet();
    hideJackpotTip();
    if (!keepSounds) audio().stopAllEffects();
    // While the control still holds a result, its full-reel animations stay listed.
    if (!ctl->rets) state_->runningAnimation.clear();
    state_->isPlayFastStopMusic = false;
    // Lets `once` sounds play again in the next spin. With keepSounds, effects still running lose
    // their names here, so stopMusic cannot end them afterwards.
    state_->musics.clear();
}

void Theme::playSpinBeginMusic() {
    playCommonOrOwn(*this, "rn2", "n2");
}

void Theme::spinControl(Callback<> start, SpinReason) {
    // One feature that holds the spin is enough. `start` is then dropped here, not kept for later.
    if (std::ranges::any_of(features(), [](const ThemeFeature* feature) { return feature->holdsSpin(); })) return;
    start();
}

void Theme::dealSpinSendData(Value& request) {
    // The features get the same request in turn, so a later one sees what an earlier one has put
    // in.
    state_->tellFeatures(&ThemeFeature::dealSpinSendData, request);
}

void Theme::finshSpin() {
    state_->tellFeatures(&ThemeFeature::finshSpin);
}

void Theme::onSpinStart() {
    growCollectJackpot();
    if (hidePadBarOnSpin && padBar) padBar->hide();
    state_->tellFeatures(&ThemeFeature::onSpinStart);
}

void Theme::onReelStart(int reel) {
    state_->tellFeatures(&ThemeFeature::onReelStart, reel);
}

void Theme::adjustRecData(Value& rets) {
    if (isShowWinNotify) rets.set("play_win_notify", true);
}

void Theme::onSpinStop(Value& rets) {
    state_->tellFeatures(&ThemeFeature::onSpinStop, rets);
}

void Theme::genSpecials() {
    scanResult(ctl->getRetMatrix(), scanRules);
}

// Works on a copy, so scanRules stays as set. Besides the scatters, allScatters also makes
// scanBonusCells go by pay lines, even when bonusNotNeedOnLine is on.
void Theme::genSpecials_2() {
    ScanRules rules = scanRules;
    rules.allScatters = true;
    scanResult(ctl->getRetMatrix(), rules);
}

// Rebuilds the specials without writing bonus_game or free_spins into the result. An empty matrix
// leaves the present specials as they are.
void Theme::rescan(const SymbolMatrix& matrix) {
    ScanRules rules = scanRules;
    rules.derivesFeatures = false;
    if (!matrix.empty()) scanResult(matrix, rules);
}

void Theme::scanResult(const SymbolMatrix& matrix, const ScanRules& rules) {
    Value rets = ctl->rets;
    // The specials start empty on each scan, so scanning twice does not add up.
    Specials& scan = ctl->specials = {};
    // This comes before the cells are read because the length limits the wilds below: with a
    // longest win of 3, a wild on reel 4 is left out unless allWilds or isWayTheme is set. Without
    // sorting the length is 0, and those two settings alone let wilds in.
    const int longestWin = rules.sortsWins ? sortWinLines(rets["win_lines"]) : 0;

    int scatters = 0;
    Cells bonusCells;
    // The smaller of the machine's size and the matrix's is used, for reels and again for the rows
    // of each reel, so a short matrix is not read past its end.
    for (int reel : range(1, std::min(col, matrix.size())))
        for (int place : range(1, std::min(row, matrix[reel].size()))) {
            const CellPos pos{reel, place};
            const Symbol key = matrix[reel][place];
            if (key == "s") {
                ++scatters;
                rules.allScatters ? scan.s.add(pos) : scan.s.set(pos);
            }
            if (rules.wilds.contains(key)) {
                if (rules.allWilds || isWayTheme || reel <= longestWin) scan.w.add(pos);
                // Needs the reels in rising order, as the reel before must be settled already. A
                // wild on reel 1, an "s" on reel 2 and a wild on reel 3 put all three reels in
                // scan.s; a wild on reel 3 with nothing on reel 2 stays out.
                if (rules.wildChain && (reel == 1 || scan.s.has(reel - 1))) scan.s.set(pos);
            }
            if (key == "d") scan.d.add(pos);
            if (key == "b" && rules.seesBonus) bonusCells.push(pos);
        }

    const BonusLine best = scanBonusCells(bonusCells, bonusNotNeedOnLine && !rules.allScatters);
    // From here on the result itself may be changed, so a rescan, a missing result or one that
    // carries win_lines stops here.
    if (!rules.derivesFeatures || !rets || rets["win_lines"]) return;

    // A result that says nothing of wins leaves its features to the device.
    if (best.cells.size() >= kCellsForBonus) rets.set("bonus_game", Value::list({best.line, toPairs(best.cells)}));
    // The pay table is asked with the number of "s" cells in the window. Wilds that the chain put
    // into scan.s are not in that number.
    const int spins = payTable.contains("s") ? payTable.at("s").valueOr(scatters) : 0;
    if (spins > 0) rets.set("free_spins", spins);
}

// Fills specials.b and returns the line that crosses the most bonus cells, with those cells.
Theme::BonusLine Theme::scanBonusCells(const Cells& cells, bool anywhere) {
    Landings& bonus = ctl->specials.b;
    if (anywhere) {
        for (CellPos pos : cells)
            bonus.add(pos);
        // No line is named, and with no cells the caller's test against kCellsForBonus fails, so
        // no bonus_game is derived.
        return {};
    }

    BonusLine best;
    Cells onLines;
    for (int line : range(1, std::min(ctl->payline, lines.size()))) {
        const Cells crossed = crossedBy(lines[line], cells);
        onLines.append(crossed);
        if (crossed.size() > best.cells.size()) best = {line, crossed};
    }
    // Walking the cells rather than onLines sets a cell once, though several lines may have
    // appended it.
    for (CellPos pos : cells)
        if (onLines.contains(pos)) bonus.set(pos);
    return best;
}

// With a stop order of 1, 5, 3, reel 1 is followed by 5 and 3, and reel 5 by 3 and kNone. A reel
// that is not in the order gets the default NextCols. Without an order the next two numbers are
// given and not checked against the last reel.
NextCols Theme::getNextCols(int reel) const {
    if (stopOrder.empty()) return {reel + 1, reel + 2};
    const auto place = stopOrder.indexOf(reel);
    if (!place) return {};
    return {stopOrder.valueOr(*place + 1, NextCols::kNone), stopOrder.valueOr(*place + 2, NextCols::kNone)};
}

// Unlike checkSpeedUp, this does not look at the symbols: when no feature answers, the reel itself
// is returned.
int Theme::getSpeedup(int reel) const {
    for (const ThemeFeature* feature : state_->features)
        if (const auto spedUp = feature->checkSpeedUp(reel)) return *spedUp ? reel : kNoSpeedUp;
    return reel;
}

// The first feature that answers decides, even if its answer is no. Only when all of them leave
// the optional empty do the symbols count.
bool Theme::checkSpeedUp(int reel) const {
    for (const ThemeFeature* feature : state_->features)
        if (const auto spedUp = feature->checkSpeedUp(reel)) return *spedUp;

    const Specials& scan = ctl->specials;
    // The two kinds are not added together: one column with scatters and another with bonus cells
    // make 1, which is too few.
    return std::max(scan.s.columnsBefore(reel), scan.b.columnsBefore(reel)) >= kSymbolsBeforeSpeedUp;
}

// The caller gets a node that it must add itself. Which of two kinds it is depends on whether
// speedup/1.png exists: picture flames if so, else a layout animation.
Owned<Node> Theme::getFastSpeedBack(int reel) {
    if (!files().exists("speedup/1.png")) {
        auto holder = create<Node>();
        // The layout is made for cells of the default size: on other cells it stands over its column at their size,
        // not beside the reels, as the pictures' flames do.
        holder->setScale(speedUpScaleX, speedUpScaleY);
        addLayoutAnimation(holder, {.file = "fastBack/fastBack.csb",
                                    .position = {(reel - 1) * 114, -87},
                                    .lastFrame = 92,
                                    .speed = 1,
                                    .keep = true});
        return holder;
    }
    auto flames = create<Sprite>();
    // Half a cell back from the reel's right edge is the middle of its column: reel 3 stands at
    // 2.5 cell widths.
    flames->setPosition((reel - 0.5) * cellw, getHeight() / 2);
    flames->setScale(speedUpScaleX, speedUpScaleY);
    // 13 and then 5 pictures at 12 a second last 1.5 seconds, after which the flames remove
    // themselves.
    flames->run(act::sequence(Display::frames("speedup/%d.png", 13, 12), Display::frames("speedup/%d.png", 5, 12),
                              act::removeSelf()));
    return flames;
}

void Theme::showFastSpeed(int reel) {
    animateNode().addChild(getFastSpeedBack(reel))->setName("speedup");
}

bool Theme::checkColEnterStop(const SymbolList& result, int reel) {
    // The first feature that refuses ends the search, so those after it are not asked. With no
    // features the answer is true.
    return std::ranges::all_of(state_->features,
                               [&](ThemeFeature* feature) { return feature->checkColEnterStop(result, reel); });
}

bool Theme::checkIsPlayReelStopMusic(int) {
    // After a fast stop the first call gives true and sets the flag, and later calls give false
    // until cleanStatus resets it. In a normal stop the flag is not touched, so every reel may
    // sound.
    return !ctl->isFastStopped || !std::exchange(state_->isPlayFastStopMusic, true);
}

bool Theme::isReelMuted(int reel) const {
    return std::ranges::any_of(state_->features,
                               [reel](const ThemeFeature* feature) { return feature->mutesReel(reel); });
}

std::optional<HideSelf> Theme::featureNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    // The order of the features is their priority: the first to return an effect ends the search.
    for (ThemeFeature* feature : state_->features)
        if (auto effect = feature->playTheItemNotifyEffect(key, pos, state)) return effect;
    return std::nullopt;
}

HideSelf Theme::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    return featureNotifyEffect(key, pos, state).value_or(HideSelf());
}

void Theme::playReelStopMusic(int reel, Callback<>) {
    if (isReelMuted(reel)) return;
    playCommonOrOwn(*this, "rn4", "n4");
}

void Theme::playNotifyPro(Symbol kind, CellPos pos) {
    if (isInWindow(pos)) playLayoutNotify(addAnimateNode(retCell(pos)), getPic(fmt::format("i_{}.png", kind.text())));
}

void Theme::adjustBigSymbol(Symbol kind, int reel, const Rows& rows, bool notified) {
    state_->tellFeatures(&ThemeFeature::adjustBigSymbol, kind, reel, rows, notified);
}

void Theme::onReelStop(int reel) {
    state_->tellFeatures(&ThemeFeature::onReelStop, reel);
}

void Theme::clearNotifyAnimate() {
    showAllItem();
}

void Theme::clearNotifyAnimate_fastStop() {
    // The qualified name runs this class's version, even where a subclass overrides
    // clearNotifyAnimate.
    Theme::clearNotifyAnimate();
}

void Theme::stopSpinLayerAllActions() {
    spinLayer->stopAllActions();
}

// A key that is already defined gets the new handler in place of the old one.
void Theme::setStep(std::string_view key, Step handler) {
    state_->steps.insert_or_assign(std::string(key), handler);
}

Theme::Step Theme::findStep(std::string_view key) const {
    const auto found = state_->steps.find(key);
    // An undefined key gives an empty Step, which has to be tested before it is called.
    return found != state_->steps.end() ? found->second : Step();
}

std::vector<std::string> Theme::stepKeys() const {
    std::vector<std::string> defined;
    for (const auto& [key, step] : state_->steps)
        defined.push_back(key);
    return defined;
}

// No value goes on to the next result at once. A value, even 0, goes through the timer first and
// then comes back here without one.
void Theme::handOn(std::optional<double> seconds) {
    if (seconds)
        after(*seconds, [this] { handOn(); });
    else
        ctl->handleResult();
}

void Theme::setWinCoins(Value& rets) {
    // The result is captured by value, since the caller's reference may be gone when the timer
    // fires.
    after(kWinCoinsDelay, [this, rets]() mutable { ctl->setWinCoins(rets); });
}

}
