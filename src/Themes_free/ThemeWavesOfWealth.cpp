/*
 * Runs a three-row machine whose wilds may carry a multiplier. Results name such a wild by its own
 * key, like w5; Badges turns that key into a plain w while a cell is dressed and leaves the number
 * in the cell's badge. On a win, drawAnimate cycles through the lines, drawLine picks the line's
 * largest multiplier wild in free spins, and runWildAction pops that one while the other wilds
 * take the base action. Badges and the theme both cast cells to BadgeCell, so makeCell must go on
 * creating that type.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

#include <fmt/core.h>

namespace casino::waves_of_wealth {

constexpr int kThemeId = 10041;
constexpr int kLeastMultiple = 2, kMostMultiple = 8;

/// "w2" to "w8".
Symbol wildOf(int multiple) {
    return fmt::format("w{}", multiple);
}

/// The multiplier wilds and what they multiply by.
const std::map<Symbol, int>& w_m_list() {
    // Built on the first call and then shared, so the returned reference stays valid for callers
    // that keep or loop over it.
    static const std::map<Symbol, int> list = [] {
        std::map<Symbol, int> multiples;
        for (int multiple : range(kLeastMultiple, kMostMultiple))
            multiples[wildOf(multiple)] = multiple;
        return multiples;
    }();
    return list;
}

/// 0 for any other symbol.
int multipleOf(Symbol key) {
    const auto found = w_m_list().find(key);
    // Badges reads the 0 as "no badge", and largestWildOf relies on it being below every real
    // multiple.
    return found == w_m_list().end() ? 0 : found->second;
}

class BadgeCell final : public ReelCell {
public:
    /// The multiplier wild that the cell shows as a wild with a badge; empty without a badge.
    Symbol flagName;
    Ref<Sprite> flag;

    int multiple() const { return multipleOf(flagName); }

private:
    void init() override {
        ReelCell::init();
        // Half a cell right and half a cell down from the cell's origin; with the bottom-right
        // anchor the badge ends flush with that corner.
        const Vec2 corner{kThreeRows.cellw / 2, -kThreeRows.cellh / 2};
        flag = add<Sprite>({.anchor = anchors::bottomRight, .position = corner, .z = 100, .name = "flag"});
        flag->setVisible(false);
    }
};

/// Draws a multiplier wild as the wild with a badge. In free spins every wild that rolls by gets one.
class Badges final : public ThemeFeature {
    using ThemeFeature::ThemeFeature;

    // Runs before afterSkin for the same cell and leaves the multiple there in multiple_. A result
    // keeps its own number: w5 gives 5 and is drawn as w, while a plain w gives 0. Only a plain w
    // rolling by in free spins draws a random multiple.
    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        const bool rollsBy = key == "w" && slot.free && !slot.isResult();
        multiple_ = rollsBy ? rng().between(kLeastMultiple, kMostMultiple) : multipleOf(key);
        return multiple_ > 0 ? "w" : key;
    }

    void afterSkin(ReelCell& dressed, const CellSlot&) override {
        auto& cell = static_cast<BadgeCell&>(dressed);
        // Written on every dressing, also without a multiple, so that a reused cell loses the
        // badge of its former symbol.
        cell.flagName = multiple_ > 0 ? wildOf(multiple_) : Symbol();
        cell.flag->setVisible(multiple_ > 0);
        if (multiple_ > 0) cell.flag->setPicture(theme.getPic(fmt::format("i_w_m/{}.png", cell.flagName.text())));
    }

    /// Of the cell that is being dressed.
    int multiple_ = 0;
};

/// In free spins wilds multiply by 2 to 8, and on each line the largest pops its number.
class ThemeWavesOfWealth final : public Theme {
    static constexpr double kLineTime = 3, kPause = 2.9;

    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        big_pic = {"s"};
        on_pic = {"w"};
        flip_pic = {};
        // Results keep the keys w2 and up although the cells show w, so the scan has to know each
        // of them as a wild.
        for (const auto& [key, multiple] : w_m_list())
            scanRules.wilds.insert(key);
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/bubble/%d.png", 48}};
        Theme::init({.id = kThemeId, .count = 11, .lines = 40, .grid = kThreeRows, .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    Owned<ReelCell> makeCell() override { return create<BadgeCell>(); }

    void drawAnimate(const WinLines& wins) override {
        Node& presentation = *animateNode().add<Node>({.z = 2, .name = "wins"});
        // The index moves on before the draw, so with three wins the first call shows wins[1]. The
        // direct call below shows a line at once; the repeated action waits kLineTime before each
        // further one.
        const Callback<> step = presentation.call([this, &presentation, wins, index = 0]() mutable {
            index = wrapIndex(index + 1, wins.size());
            drawLine(presentation, wins[index]);
        });
        step();
        presentation.run(act::forever(act::delay(kLineTime), step));
    }

    /// Always from the first reel, also a line that was counted from the last.
    void drawLine(Node& presentation, const WinLine& win) {
        const Cells cells = cellsOf({.line = win.line, .count = win.count});
        // Set before the items are drawn, because runWildAction compares its position with it.
        // Outside free spins it is empty and matches no cell, so no number pops.
        maxWild = inFreeSpins() ? largestWildOf(cells) : std::nullopt;
        presentation.removeAllChildren();
        for (CellPos pos : cells)
            presentation.addChild(drawPayLineItem(pos, {.symbol = win.symbol}));
    }

    std::optional<CellPos> largestWildOf(const Cells& cells) const {
        std::optional<CellPos> largest;
        int maxMultiple = 0;
        for (CellPos pos : cells) {
            // A plain wild counts 0 and is never picked. Of equals the first stays: w3, w8, w8
            // gives the second cell.
            if (!ctl->specials.w.has(pos) || multipleOf(retSymbol(pos)) <= maxMultiple) continue;
            maxMultiple = multipleOf(retSymbol(pos));
            largest = pos;
        }
        return largest;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        auto& cell = static_cast<BadgeCell&>(*retCell(pos));
        if (cell.flagName && pos == maxWild) return runWildMultiple(cell);
        Theme::runWildAction(pos, show);
    }

    void runWildMultiple(BadgeCell& cell) {
        nextSpinInterval = kPause;
        // The popping number takes the badge's place. flagName stays set, so the wild pops again
        // when its line comes round; the badge itself returns when the cell is next dressed.
        cell.flag->setVisible(false);
        addSpinAnimation(
            addAnimateNode(cell),
            {.path = getPic("i_w_m/skeleton"), .animation = fmt::format("pop_{}", cell.multiple()), .z = 10});
        playMusic("w2", true);
    }

    FillerFilter filter{*this, {{.keys = {"s"}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    Badges badges{*this};
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this, {.z = 10}};
    PlainNeighbours neighbours{*this, {.above = {.inEdgeRow = {"s"}}}};
    SpeedUpRule speedUp{*this, {.reelsBefore = 2}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kPause}},
         .scatter = {{.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kPause}},
         .bonusPattern = "bonus/%d.png",
         .resetsPause = true}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/bubble/%d.png",
                                  .count = 48,
                                  .on = FreeSpinLook::Host::ScreenEdges,
                                  .at = anchors::bottomLeft,
                                  .offset = {0, 20},
                                  .anchor = anchors::bottomLeft,
                                  .z = 1,
                                  .blend = Blend::Normal,
                                  .twin = {.earliestStart = 5, .latestStart = 45}}}}};
    /// The wild that pops on the line on show.
    std::optional<CellPos> maxWild;
};

const RegisterTheme<ThemeWavesOfWealth> registered{kThemeId};

}
