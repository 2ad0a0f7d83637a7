/*
 * Runs a machine with scatters, bonus symbols, jackpot symbols and a pick of twelve boxes. A
 * jackpot win in the reply becomes an extra step, which plays its symbols and hands on. In free
 * spins a wild reel is covered by one tall picture, and the pay lines then draw frames without
 * animating the cells below. Win shows lengthen the pause before the next spin through
 * nextSpinInterval, and cleanStatus() puts it back. The classes at the end dress the shared box
 * pick and are registered under the same id as the machine.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/PlainMachine.h"
#include "engine/Label.h"

namespace casino::storm_queen {

constexpr int kThemeId = 10014;
constexpr int kSymbolFrames = 36, kExpandFrames = 13;
constexpr double kFps = 12;
constexpr double kLongPause = 2.9, kExpandedPause = 4, kStandardPause = 2;
/// The jackpot step hands on after this, while its symbols still play.
constexpr double kJackpotShowTime = 2;
constexpr const char* kJackpotStep = "jackpot_deal_show";
constexpr int kMiddleRow = 2;

// The fillers, the filter, the drawing and the win animation all go by this one set, so a symbol
// added here is treated as a feature in each of them.
const SymbolSet kFeatures{"s", "b"};

/// Once the result has come, nothing tall rolls by any more; and a bonus symbol is drawn a little smaller.
class FeatureFillers final : public ThemeFeature {
public:
    FeatureFillers(Theme& owner, double bonusScale) : ThemeFeature(owner), bonusScale_(bonusScale) {}

    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        // Late cells are neither on the first screen nor part of the result, and roll by after the
        // reply's item list has come. The control is tested before its reply is read. A late
        // scatter or bonus is swapped for a normal symbol of the same reel.
        const bool late = !slot.initial && !slot.isResult() && theme.ctl && theme.ctl->rets["item_list"];
        return late && kFeatures.contains(key) ? theme.getNormalKey(slot.col) : key;
    }

    // The scale is set for the other symbols too, because a cell that showed a bonus before would
    // otherwise stay at the smaller size.
    void afterSkin(ReelCell& cell, const CellSlot&) override { cell.setScale(cell.key == "b" ? bonusScale_ : 1); }

private:
    const double bonusScale_;
};

/// Scatters and bonus symbols on the middle reels, wilds that fill their reel in free spins, and a pick of twelve.
class ThemeStormQueen final : public Theme {
    void init() override {
        big_pic = kFeatures;
        up_pic = {"b"};
        flip_pic = {0, 3};
        keepsCellScales = true;
        scanRules = {.allWilds = true};
        frameAnimate = {{"wild/%d.png", kSymbolFrames},           {"scatter/%d.png", kSymbolFrames},
                        {"bonus/%d.png", kSymbolFrames},          {"jackpot_a/%d.png", kSymbolFrames},
                        {"wild_expanding/%d.png", kExpandFrames}, {"wild_freespin/%d.png", kSymbolFrames}};
        Theme::init({.id = kThemeId,
                     .count = 11,
                     .lines = 40,
                     .grid = kThreeRows,
                     .frameOffset = {53, 36},
                     .specialKeys = {"w", "s", "b", "a"}});
        preLoadResAsync();
    }

    void onSpinStop(Value& rets) override {
        // The step is added before the base class deals with the reply, so it is already there
        // when that work begins.
        if (rets["jackpot_win"]) rets.set(kJackpotStep, true);
        Theme::onSpinStop(rets);
    }

    void jackpotDealShow(Value& rets) override {
        // The step is removed first, so the same reply cannot lead here twice. Then the window is
        // searched cell by cell, with reels and rows counted from 1.
        rets.erase(kJackpotStep);
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == "a") runJackpotAction({reel, place});
        // A fixed time, not the duration that runJackpotAction() returns, and it passes even if no
        // jackpot symbol is found.
        handOn(kJackpotShowTime);
    }

    double runJackpotAction(CellPos pos) override {
        nextSpinInterval = kLongPause;
        return addFrameAnimation(
                   animateNode(),
                   {.pattern = getPic("jackpot_a/%d.png"), .count = kSymbolFrames, .position = getCellPos(pos)})
            .duration;
    }

    void cleanStatus(bool keepSounds) override {
        // Undoes the longer pauses that win shows have set, 2.9 or 4 seconds, so that they do not
        // carry over to later spins.
        nextSpinInterval = kStandardPause;
        Theme::cleanStatus(keepSounds);
    }

    // Only the fourth reel is ever sped up, by two scatters or two bonus symbols on the two before it.
    bool checkSpeedUp(int reel) const override {
        // Both reels must hold the same kind. Scatters on 2 and 3 speed up reel 4, but a scatter
        // on 2 with a bonus on 3 does not. Before the item list has come the answer is false.
        const Specials& scan = ctl->specials;
        const auto onBoth = [](const Landings& landings) { return landings.has(2) && landings.has(3); };
        return reel == 4 && ctl->rets["item_list"] && (onBoth(scan.s) || onBoth(scan.b));
    }

    Owned<Node> drawPayLineItem(CellPos pos, const WinShow& show) override {
        // In free spins the reel's expanded wild stands for its cells.
        if (!inFreeSpins() || !ctl->specials.w.has(pos.col)) return Theme::drawPayLineItem(pos, show);
        // Only the pay line's frame is placed at the cell. Its symbol is not animated, as it lies
        // under the tall wild. The caller receives ownership of the node.
        auto frame = create<Node>();
        frame->setPosition(getCellPos(pos));
        frame->addChild(getPayLineAnimate(pos.col));
        return frame;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        nextSpinInterval = kLongPause;
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames});
    }

    // Symbols outside the feature set go back to the caller with an empty optional. For scatter
    // and bonus the animate node is made even when nothing is to be played, and the answer is then
    // 0.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!kFeatures.contains(kind)) return std::nullopt;
        const Ref<Node> node = addAnimateNode(retCell(pos));
        if (!play) return 0;
        nextSpinInterval = kLongPause;
        const std::string pattern = getPic(kind == "s" ? "scatter/%d.png" : "bonus/%d.png");
        return addFrameAnimation(node, {.pattern = pattern, .count = kSymbolFrames}).duration;
    }

    // The time returned by the base class is not used. In free spins the length of the expanding
    // wild counts, and in the base game the answer is 0.
    double animateWild(int reel, const Rows& rows) override {
        Theme::animateWild(reel, rows);
        return inFreeSpins() ? runWildExcessAction(reel) : 0;
    }

    /// The reel's wild fills it, and then shimmers until the next spin.
    double runWildExcessAction(int reel) {
        nextSpinInterval = kExpandedPause;
        // Placed on the middle row, from where the picture covers all three. The last frame is
        // held, so no gap shows before the shimmer takes over.
        const auto expanding = addFrameAnimation(animateNode(), {.pattern = getPic("wild_expanding/%d.png"),
                                                                 .count = kExpandFrames,
                                                                 .position = getCellPos({reel, kMiddleRow}),
                                                                 .end = FrameEnd::Hold});
        const Ref<Sprite> wild = expanding.node;
        wild->after(expanding.duration, [this, wild, reel] {
            // Once the picture has grown, the cells beneath are made to match it: overlays go, and
            // the middle cell gets the tall picture and is lifted above its neighbours. Only
            // pictures and order change here; the cells keep their keys.
            for (int place : range(1, row)) {
                const Ref<ReelCell> cell = retCell({reel, place});
                if (const Ref<Node> overlay = cell->findChild(ReelCell::kOverlay)) overlay->removeFromParent();
                cell->setZOrder(place == kMiddleRow ? 2 : 0);
                if (place == kMiddleRow) cell->sprite->setPicture(getPic("i_w_e.png"));
            }
            // Ends whatever still runs on the sprite, so that the expanding and the shimmering
            // frames do not both set its picture.
            wild->stopAllActions();
            playSelfFrameAnimation(
                *wild, {.pattern = getPic("wild_freespin/%d.png"), .count = kSymbolFrames, .end = FrameEnd::Loop});
        });
        playMusic("w2", true);
        // Growing plus one round of the shimmer: (13 + 36) / 12, about 4.08 seconds. The shimmer
        // itself goes on looping after that.
        return (kExpandFrames + kSymbolFrames) / kFps;
    }

    SidesBehind sides{*this};
    // Scatter and bonus stay off the outer reels, and on the first screen they may not stand above
    // the window. The jackpot symbol comes at most once per reel on the first screen, and in free
    // spins it is barred from all five reels.
    FillerFilter filter{*this,
                        {{.keys = kFeatures, .barredReels = {1, 5}},
                         {.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true},
                         {.keys = {"a"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"a"}, .barredReels = {1, 2, 3, 4, 5}, .freeSpinsOnly = true}}};
    /// Of a cell that shows the bonus symbol.
    static constexpr double bonusScale = 0.87;
    FeatureFillers fillers{*this, bonusScale};
    DrawOrder order{*this,
                    {.bands = {{{"b"}, 30}, {{"s"}, 20}},
                     .others = 10,
                     .above = DrawOrder::Above::FirstAsRow,
                     .othersOnFirstScreen = 0}};
};

/// Both pages play the same stretch, and the start page leaves by another.
class BonusDialogStormQueen final : public BonusBaseDialog {
public:
    explicit BonusDialogStormQueen(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        // Only the end page has a sum to show, and it is written before the page appears.
        if (page == BonusPage::End) pageNode(page)->child<Label>("ziti")->setText(COIN_PARSER(value));
        showPage(page, {0, 130}, FrameSpan{150, 160});
    }
};

/// Of the scene's values, as they grow in and as the leftovers show.
constexpr double kValueSize = 1.52;

// Handed to RegisterBoxPick as a template argument, so it has to remain an object with static
// storage.
const BoxPickLook kBonus{.picScale = 1,
                         .reveal = {.flashFrames = 40,
                                    .flashOffset = {-3, 3},
                                    .outcomeLift = 7,
                                    .outcomeShift = -3,
                                    .pictureGrowth = 0.5,
                                    .opensBox = false,
                                    .grownScale = kValueSize,
                                    .followsBoxScale = true}};

/// Twelve picks, whatever the record says; its picks left are not shown.
class BonusSceneStormQueen final : public BoxPickScene {
public:
    static constexpr int kPicks = 12;

    BonusSceneStormQueen(BonusBaseControl& control, const BoxPickLook& look) : BoxPickScene(control, look) {
        valueFont.scale = kValueSize;
        // A game that is taken up again keeps the picks it had left.
        if (!data["times"]) data.set("count", kPicks);
    }

private:
    void loadControls() override {
        BoxPickScene::loadControls();
        // The base class has to load the controls first; only then can the counter be hidden and
        // the other control be raised.
        chances->setVisible(false);
        control("tuo")->setZOrder(2);
    }
};

// Adds nothing to the shared reveal and only gives the registration below a type of this theme's
// own.
class BonusAnimationStormQueen final : public BoxReveal {
    using BoxReveal::BoxReveal;
};

const RegisterTheme<ThemeStormQueen> registered{kThemeId};
const RegisterBoxPick<kBonus, BonusDialogStormQueen, BonusSceneStormQueen, BonusAnimationStormQueen> registeredBonus{
    kThemeId};

}
