/*
 * Plays two steps of a spin's result. The respin step shows a tip, later rolls the named reels
 * again, and writes their new columns into the controller's result before the special symbols are
 * scanned anew. The multiplier step keeps the multipliers by row and shows them on the middle
 * reel, by a badge or by the machine's callback. Both steps hand on to the next one themselves,
 * and `cleanStatus` clears what they leave behind.
 */
#include "Themes_free/features/ReelRespin.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"

namespace casino {

namespace {

constexpr std::string_view kRespinStep = "theme_egypt_respin";
constexpr std::string_view kMultipleStep = "theme_egypt_wild_multiple";
constexpr Vec2 kTipPosition{79, 136};
constexpr int kTipLastFrame = 70;
/// From the start of the step: the reels start, they are given their columns, and the next step runs.
constexpr double kReelsStartAfter = 1.5;
// Counted from the reels' start, so the symbols are given at 1.5 + 1.5 = 3 s. The step hands on at
// 4 s, which has to stay later than that.
constexpr double kLandAfterStart = 1.5;
constexpr double kHandOnAfter = 4;

}

ReelRespin::ReelRespin(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

WildBadge ReelRespin::loopingBadge() {
    return {.loops = true, .onCellAt = Vec2{-57, -38.5}};
}

// A row lists the pays for 1 to 5 of a kind: {0, 0, 15, 50, 150} pays 15 for three and 150 for
// five.
PayTable ReelRespin::payTable() {
    PayTable table{{0, {0, 0, 15, 50, 150}},
                   {1, {0, 0, 15, 50, 125}},
                   {2, {0, 0, 15, 50, 100}},
                   {3, {0, 0, 10, 25, 100}},
                   {4, {0, 0, 10, 25, 100}},
                   {"s", {}},
                   {"w", {}},
                   {"b", {}},
                   {"d", {}}};
    for (int low : range(5, 9))
        table[low] = {0, 0, 5, 15, 50};
    return table;
}

void ReelRespin::onInit() {
    theme.defineStep(kRespinStep, [this](Value& rets) { respin(rets); });
    theme.defineStep(kMultipleStep, [this](Value& rets) { wildMultiple(rets); });
}

void ReelRespin::adjustTheme(Value&) {
    theme.loadMusic("rb1", true);
}

std::string_view ReelRespin::soundFor(std::string_view name) const {
    return rules_.freeSpinWildSound && name == "w1" && theme.inFreeSpins() ? "w2" : name;
}

// Nothing else sets `isRespin` back; left on, it would keep holding the speed-up in later spins.
void ReelRespin::cleanStatus() {
    multiple_ = {};
    isRespin = false;
}

std::optional<bool> ReelRespin::checkSpeedUp(int) const {
    if (rules_.holdsSpeedUp && isRespin) return false;
    return std::nullopt;
}

std::optional<std::string> ReelRespin::multipleAt(CellPos pos) const {
    if (pos.col != kMultipleReel) return std::nullopt;
    const Value value = multiple_[std::to_string(pos.row)];
    if (!value) return std::nullopt;
    // The multiplier may come as text or as a number; a number 2 becomes "2" by way of its JSON.
    return value.isText() ? value.asText() : value.toJson();
}

void ReelRespin::respin(Value& rets) {
    const Value columns = rets.take(kRespinStep);
    if (!rules_.sound.empty()) theme.playMusic(rules_.sound, rules_.soundOnce);
    addLayoutAnimation(
        theme.animateNode(),
        {.file = theme.getPic("respinTip.csb"), .position = kTipPosition, .lastFrame = kTipLastFrame, .keep = true});
    theme.after(kReelsStartAfter, [this, columns] { startReels(columns); });
    theme.handOn(kHandOnAfter);
}

void ReelRespin::startReels(const Value& columns) {
    // Set before the first reel rolls, so that `checkSpeedUp` already answers for the respin.
    isRespin = true;
    List<int> respun;
    Value matrix = theme.ctl->rets["item_list"];
    for (const auto& [key, column] : columns.entries()) {
        const int reel = Value(key).asInt();
        // A reel that the machine does not have, or a column too short to fill the window, is left
        // as it stopped.
        if (!theme.spinLayer->spins.has(reel) || column.size() < theme.row) continue;
        const Ref<ReelColumn> reelColumn = theme.spinLayer->spins[reel];
        // The controller counts each reel's stop once a spin, so a respun reel reports to nobody.
        reelColumn->spin(rules_.stepTime.value_or(theme.getDuration()), theme.inFreeSpins(), theme.call([] {}));
        // The result changes now, while the reel gets its symbols only 1.5 s later.
        matrix.set(reel, column.clone());
        respun.push(reel);
        theme.after(
            kLandAfterStart, [reelColumn, symbols = toSymbols(column)] { reelColumn->setRet(symbols); }, reelColumn);
    }
    // After the loop, as the scan needs all the new columns in place.
    rescan(respun);
}

// The whole scan follows the new board, so that a scatter or wild respun away is no longer celebrated and one that
// lands is; a respun reel's scatter is its lowest.
void ReelRespin::rescan(const List<int>& reels) {
    if (reels.empty()) return;
    theme.ctl->genSpecials();
    Landings& scatters = theme.ctl->specials.s;
    for (int reel : reels) {
        // Comes after the general scan, so that these marks are the ones that stay. With "s" in
        // rows 1 and 3, only row 1 is marked.
        scatters.clear(reel);
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == "s") {
                scatters.set({reel, row});
                break;
            }
    }
}

void ReelRespin::wildMultiple(Value& rets) {
    multiple_ = rets.take(kMultipleStep);
    // Anything but a map counts as no multipliers; the step then shows nothing and still hands on.
    if (!multiple_.isMap()) multiple_ = {};
    // Keys are rows: {"2": 3} puts a 3 on row 2 of the middle reel. Rows outside the window are
    // passed over.
    for (const auto& entry : multiple_.entries())
        if (const int row = Value(entry.key).asInt(); row >= 1 && row <= theme.row) showAt({kMultipleReel, row});
    rules_.multipleWait > 0 ? theme.handOn(rules_.multipleWait) : theme.handOn();
}

void ReelRespin::showAt(CellPos pos) {
    // A badge in the rules wins over `showMultiple`, which is then not called.
    if (rules_.badge) {
        WildBadge badge = *rules_.badge;
        badge.multiple = Value(multipleAt(pos).value_or("")).asInt();
        addWildBadge(theme, pos, badge);
    } else if (showMultiple) {
        showMultiple(pos);
    }
}

}
