/*
 * Sets up a base game for cash machines and decides what a cell draws. `dress` asks `giant` which
 * symbol a key stands for and `cash` what it is worth, then puts that worth on the face. `effects`
 * keeps a reference to `giant`, so the two are members of the same object, with `giant` declared
 * first.
 */
#include "Themes_free/features/GiantCashReels.h"

namespace casino {

namespace {

using enum JackpotTier;

constexpr Coins kFullFreeSpinWinUpTo = 1'000'000'000;

}

// The initialisers read the `config` parameter because `config_` is declared last and is not yet
// set when they run.
GiantCashReels::GiantCashReels(ThemeModel7& owner, const Config& config)
    : ThemeFeature(owner),
      cash{{9, {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, Mini, Minor, Major, Grand}}},
      filter{owner, {{.keys = {"s"}, .oncePerReel = true}}}, giant{owner, config.giant},
      effects{owner, giant, config.scales}, theme_(owner), config_(config) {}

ThemeSpec GiantCashReels::setUp(int themeId, SymbolList specialKeys) {
    theme_.specials_pic = {"s"};
    theme_.specials_rate = {{"s", 50}};
    theme_.addStack("w", 3);
    theme_.addStack("j", 3);
    theme_.addCenter = 3;
    theme_.roundLightIndex = 7;
    theme_.reelStopDur = 0.04;
    theme_.showsFastSpeed = true;
    return {.id = themeId,
            .count = 9,
            .lines = 50,
            .grid = {5, 3, 109, 100},
            .frameOffset = {49, 36},
            .specialKeys = std::move(specialKeys),
            .lineTable = GiantReel::lineTable(),
            .paytablePages = 4};
}

void GiantCashReels::afterInit() {
    theme_.openNewScatterEffect();
    theme_.freeSpinConfig = {theme_.getPic(config_.dialogs), theme_.getPic(config_.dialog), config_.frames,
                             config_.frames, config_.frames};
}

// The order matters: a filler may first become "j", then the key is reduced to its symbol, and
// only then is a worth looked up. With the prefix "l_", a part "l_7_2" outside the giant's reels
// thus draws as a plain 7.
GiantCashReels::Dressed GiantCashReels::dress(CashFace& face, Symbol key, const CellSlot& slot,
                                              double fillerCashChance) const {
    if (!slot.free && !slot.isResult() && rng().chance(fillerCashChance)) key = "j";
    const bool inBlock = slot.free && giant.covers(slot.col);
    key = inBlock ? giant.giantFor(key, slot) : giant.symbolOf(key);
    // Hidden first, since both early returns show no worth and the face may still carry an earlier
    // one.
    face.hide();
    if (!key) return {GiantReel::kBlank};
    const bool isGiant = inBlock;
    const std::optional<CashWorth> worth = key == "j" ? cash.rollingWorth() : cash.find(key);
    // A "j" that gets no worth becomes a normal key of its reel; another key without one is drawn
    // as itself.
    if (!worth) return {key == "j" ? theme_.getNormalKey(slot.col) : key, isGiant};
    face.show(*worth);
    return {"j", isGiant};
}

Owned<ReelCell> GiantCashReels::makeCell() {
    return create<CashCell>(theme_, config_.cells);
}

void GiantCashReels::adjustFreeSpinScreen(FreeSpinScreen& screen) {
    screen.parseCoins = theme_.call([](Coins win) { return amountText(win, kFullFreeSpinWinUpTo); });
}

bool GiantCashReels::skipsStopDelay(int, bool speedUp, bool fastStopped) const {
    return speedUp && !fastStopped && theme_.inFreeSpins();
}

}
