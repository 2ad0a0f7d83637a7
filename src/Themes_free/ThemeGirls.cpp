/*
 * Runs a thirty-line, three-row machine with wilds that stay fixed in free spins, and registers
 * its pick bonus. genSpecials chooses the one line whose bonus symbols count and keeps it in
 * bonusLine, which getBonusDefineDelay then plays. Wild effects are gathered in nodeCache, and
 * clearAnimate removes them. The wild, scatter and bonus effects lengthen nextSpinInterval, and
 * cleanStatus puts it back.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/FixedWilds.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/PlainNeighbours.h"

namespace casino::girls {

constexpr int kThemeId = 10043;
constexpr int kSymbolFrames = 36;
constexpr double kLongPause = 2.9, kStandardPause = 2;
constexpr double kBonusLineTime = 3;
/// Where the effect of a fixed wild plays, on the wild.
constexpr Vec2 kOnFixedWild{90, 110};

const SymbolSet kTall{"w", "s", "b"};
const SymbolSet kFeatures{"s", "b"};

/// Wilds that stay fixed for the rest of a free-spin series, and a pick of twelve girls that the bonus symbols of the
/// best line start.
class ThemeGirls final : public Theme {
    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        up_pic = kFeatures;
        big_pic = {"w"};
        flip_pic = {};
        frameAnimate = {
            {"scatter/%d.png", kSymbolFrames}, {"bonus/%d.png", kSymbolFrames}, {"wild/%d.png", kSymbolFrames}};
        Theme::init({.id = kThemeId, .count = 10, .lines = 30, .grid = kThreeRows, .frameOffset = {50, 36}});
        preLoadResAsync();
    }

    /// Only the bonus symbols of the line that holds the most of them count, the first such line among equals.
    void genSpecials() override {
        Theme::genSpecials();
        // Cleared on each call, so that a line from an earlier spin cannot be played for this one.
        bonusLine.reset();
        Landings& bonus = ctl->specials.b;
        // Drops the bonus landings left by the base call; only those of the best line are put back
        // at the end.
        bonus = {};
        const SymbolMatrix matrix = ctl->getRetMatrix();
        Cells best;
        for (int line : range(1, std::min(ctl->payline, lines.size()))) {
            Cells crossed;
            for (int reel : range(1, std::min(col, matrix.size()))) {
                // Lines number their rows from 0 and the matrix from 1, so an entry of 1 means row
                // 2. A missing entry gives -1 + 1 = 0, which is no row of the window.
                const CellPos pos{reel, lines[line].valueOr(reel, -1) + 1};
                if (matrix[reel].valueOr(pos.row, Symbol()) == "b") crossed.push(pos);
            }
            // Equal counts are passed over, so with counts of 2, 3 and 3 the second line stays the
            // best. A line without bonus symbols cannot beat the empty start, so bonusLine stays
            // unset when there are none.
            if (crossed.size() <= best.size()) continue;
            best = crossed;
            bonusLine = line;
        }
        for (CellPos pos : best)
            bonus.set(pos);
    }

    std::optional<double> getBonusDefineDelay() override {
        // Playing the line for three seconds is a side effect; the returned delay is empty either
        // way.
        if (bonusLine) playTheWinLine(*bonusLine, kBonusLineTime);
        return {};
    }

    void cleanStatus(bool keepSounds) override {
        Theme::cleanStatus(keepSounds);
        nextSpinInterval = kStandardPause;
    }

    void clearAnimate() override {
        cleanNodeCache();
        Theme::clearAnimate();
    }

    void cleanNodeCache() {
        // These nodes are children of cells or fixed wilds, so they are removed one by one.
        // Emptying the list afterwards makes a second call harmless.
        for (const Ref<Node>& node : nodeCache)
            if (node) node->removeFromParent();
        nodeCache.clear();
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        nextSpinInterval = kLongPause;
        // Fixed wilds are looked up only in free spins. Where one covers the cell, the effect is
        // attached to it with an offset; otherwise it goes on the cell at zero.
        const Ref<Sprite> fixed = inFreeSpins() ? fixedWilds.fixedAt(pos) : Ref<Sprite>();
        const Ref<Node> parent = fixed ? Ref<Node>(fixed) : Ref<Node>(retCell(pos));
        const Vec2 at = fixed ? kOnFixedWild : Vec2{};
        nodeCache.push(
            addFrameAnimation(parent, {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames, .position = at}).node);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!kFeatures.contains(kind)) return std::nullopt;
        const Ref<Node> node = addAnimateNode(retCell(pos));
        // The 0 differs from the nullopt above: the symbol is one handled here, but nothing is
        // played and the spin interval stays as it was.
        if (!play) return 0;
        nextSpinInterval = kLongPause;
        const std::string pattern = getPic(kind == "s" ? "scatter/%d.png" : "bonus/%d.png");
        return addFrameAnimation(node, {.pattern = pattern, .count = kSymbolFrames}).duration;
    }

    SidesBehind sides{*this};
    // Wilds keep off the first reel, and the last rule bars the scatter from all five reels in
    // free spins.
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1}},
                         {.keys = kTall, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true},
                         {.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"s"}, .barredReels = {1, 2, 3, 4, 5}, .freeSpinsOnly = true}}};
    FixedWilds fixedWilds{*this};
    DrawOrder order{*this,
                    {.bands = {{kFeatures, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this, {.keys = kTall, .z = 10}};
    PlainNeighbours neighbours{*this, {.below = {.inAnyRow = kTall}, .above = {.inAnyRow = kTall}}};

    std::optional<int> bonusLine;
    List<Ref<Node>> nodeCache;
};

const BoxPickLook kBonus{.container = "di",
                         .picScale = 0.5,
                         .picksLeftLabel = "desc/count",
                         .winLabel = "desc/coins",
                         .labelLift = 5,
                         .reveal = {.flashFrames = 22, .pictureGrowth = 1, .opensBox = false}};

class BonusDialogGirls final : public BoxPickDialog {
    using BoxPickDialog::BoxPickDialog;
};

/// Each girl is one of three, chosen at random.
class BonusSceneGirls final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;

    void loadControls() override {
        BoxPickScene::loadControls();
        // Runs after the base call, which loads the items. A draw of 2 shows nv2.png, and an item
        // that is not a sprite keeps its look.
        for (const Ref<Node>& item : items)
            if (const auto girl = item.as<Sprite>())
                girl->setPicture(art(fmt::format("nv{}.png", rng().between(1, 3))));
    }
};

class BonusAnimationGirls final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterTheme<ThemeGirls> registered{kThemeId};
const RegisterBoxPick<kBonus, BonusDialogGirls, BonusSceneGirls, BonusAnimationGirls> registeredBonus{kThemeId};

}
