/*
 * Runs the collecting in a free-spin series. Entering the series draws a board filled with the
 * carried count; after a spin, `onSpinStop` requests the deal step only if the count has outgrown
 * the board. The step sends off the symbols, turns newly completed groups wild, adds won spins,
 * and hands on after the summed waits.
 */
#include "Themes_free/features/BoardCollection.h"

#include "Model/Theme/Machine.h"

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_show";
constexpr std::string_view kCount = "theme_troy_scatter_count";
constexpr double kLeastWait = 0.01;
constexpr double kBoardFadeAfter = 0.1, kBoardFade = 0.5;

}

BoardCollection::BoardCollection(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

BoardCollection::~BoardCollection() = default;

// With groups of three, 7 collected give 7 / 3 - 1 = 1, so symbols 0 and 1 are wild; 2 give -1.
// The cap keeps a count beyond the last mark from naming a further symbol.
int BoardCollection::lastWildAt(int count) const {
    const int marks = static_cast<int>(rules_.look.marks.size());
    return std::min(count, marks) / CollectBoard::kGroupSize - 1;
}

void BoardCollection::onInit() {
    theme.defineStep(kStep, [this](Value& rets) { theme_deal_show(rets); });
}

void BoardCollection::enterFreeSpin() {
    // Taking the count out of the control keeps it from being carried into a later series.
    const int carried = std::exchange(theme.ctl->theme_troy_scatter_count, {}).asInt();
    drawBonusBoard(carried);
    enteredSeries(carried);
}

void BoardCollection::hideFreeSpinNode() {
    removeBonusBoard();
    leftSeries();
}

void BoardCollection::drawBonusBoard(int count, bool fade) {
    if (bonusBoard) return;
    bonusBoard = placeBoard(create<CollectBoard>(theme, rules_.look));
    bonusBoard->fill(count);
    // Groups that are full on entry count as turned already, so the next step does not turn them
    // again.
    nowChangedWild = lastWildAt(std::max(count, 0));
    if (!fade) return;
    bonusBoard->setCascadeOpacity(true);
    bonusBoard->setOpacity(0);
    bonusBoard->run(act::sequence(act::delay(kBoardFadeAfter), act::fadeIn(kBoardFade)));
}

void BoardCollection::removeBonusBoard() {
    if (const auto board = std::exchange(bonusBoard, {})) board->fadeAway();
    nowChangedWild = -1;
    theme.initPics();
}

void BoardCollection::onSpinStop(Value& rets) {
    if (bonusBoard && rets[kCount].asInt() > bonusBoard->reserved())
        rets.set(kStep, true);
    else
        rets.erase(kCount);
}

void BoardCollection::theme_deal_show(Value& rets) {
    rets.erase(kStep);
    double wait = kLeastWait;
    if (bonusBoard) {
        if (const Value count = rets.take(kCount)) wait += handleThemeTroyScatter(count.asInt());
        // The hook gets the time used so far as its delay, so won spins follow the flights and
        // turns.
        if (const int won = rets.take("free_spins").asInt(); won > 0) wait += addFreespinCnt(won, wait);
    }
    theme.handOn(wait);
}

double BoardCollection::collect(CellPos pos) {
    return bonusBoard->flyHorse(theme.retCell(pos)->worldPosition());
}

// The flights run side by side, so only the longest counts. If symbol 0 is wild and the count
// reaches 9, symbols 1 and 2 turn after it.
double BoardCollection::handleThemeTroyScatter(int count) {
    double flights = 0;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == rules_.key) flights = std::max(flights, collect({reel, row}));
    collected();

    // One spin may fill more than one group.
    const int last = lastWildAt(count);
    const double turns = last > nowChangedWild ? turnWild(nowChangedWild + 1, last, flights) : 0;
    nowChangedWild = last;
    return flights + turns;
}

bool mutesUnchainedScatter(const Theme& theme, int reel) {
    if (reel == 1 || reel == theme.col || !theme.ctl->rets["item_list"]) return true;
    const int before = theme.ctl->specials.s.columnsBefore(reel);
    // Reel 4 needs at least 2 counted columns before it, reel 3 at least 1, and reel 2 none.
    return reel == 2 ? before > 0 : before < reel - 2;
}

}
