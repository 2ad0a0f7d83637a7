/*
 * Sets up a stacked machine on the shared model and replaces the points where its pictures,
 * fillers and win shows differ. Fillers come from the LastPlainSymbol member through
 * getNormalKey(). The shows for wilds and scatters both go through clippedLayout(), which plays a
 * layout inside a symbol's outline. Their timing rests on one constant, so the time reported to
 * the caller and the removal of the clip stay together.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/LastPlainSymbol.h"
#include "engine/Actions.h"
#include "engine/layout/Layout.h"

namespace casino::ruduziv_7 {

constexpr int kThemeId = 7;
constexpr int kLayoutFrames = 110;
constexpr double kLayoutSpeed = 2.0 / 3;
constexpr double kAnimationTime = kLayoutFrames / 60.0 / kLayoutSpeed;
constexpr double kSeparatorDrop = 6;
/// What is stacked, and what a reel may go on with.
const SymbolList randomList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "w", "s"};

/// Forty lines on 5 x 4 on which every symbol comes in stacks, and a reel goes on with the symbol it showed last, so
/// that its runs seldom break.
class ThemeRuduziv_7 final : public ThemeModel7 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w"};
        specialItemConfig = {{"s", {.minCnt = 5, .colSet = {4, 4, 4, 4, 4}}}};
        // Wild, scatter and the symbols 0 to 2 are added with 6, the others with 4. The named keys
        // are tested first, so number() is asked only of numbered ones.
        for (Symbol key : randomList)
            addStack(key, key == "w" || key == "s" || key.number() <= 2 ? 6 : 4);
        scanRules.allWilds = scanRules.allScatters = true;
        cellSpriteScale = 0.5;
        blinksWinners = true;
        animatesWilds = false;
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 40,
                           .grid = {.col = 5, .row = 4, .cellw = 114, .cellh = 83},
                           .frameOffset = {53, 36},
                           .specialKeys = {"w", "s"}});
        // Comes after init(), which has been given the grid; with four rows the first picture is
        // chosen.
        specialPics["d"] = row == 4 ? "common/5X4_d.png" : "common/5X3_d.png";
        roundLightIndex = 7;
        duration = 0.055;
        stopInterval = 0.05;
        openNewScatterEffect();
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        // Set after the base class has run, so these values stand whatever it has worked out.
        // Symbols then keep their size when sped up, noticed or winning.
        speedUpScaleX = speedUpScaleY = notifyScaleX = notifyScaleY = winCellScaleX = winCellScaleY = 1;
    }

    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        // Side pictures, separators and reel backs may each be absent, so they are tested one by
        // one. The sides go to -1, behind siblings at 0.
        for (const Ref<Sprite>& side : {left, right})
            if (side) side->setZOrder(-1);
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            if (separator) {
                separator->setScale(0.5, 0.55);
                // The drop is relative to where the separator stands now, so it applies once per
                // call.
                separator->setPosition(separator->position() - Vec2{0, kSeparatorDrop});
            }
        for (const Ref<Sprite>& back : spinLayer->reelBack)
            if (back) back->setScale(0.5);
    }

    Symbol getNormalKey(int reel) override { return filler.of(reel); }

    // Gives every reel the same delay, whatever the arguments say.
    std::optional<double> getReelStopDelay(int, bool, bool) override { return stopInterval; }

    // A landing scatter gets the common notice, which nothing hides later.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) override {
        if (key != "s") return {};
        const LandingNotify notify = playLayoutNotify(addAnimateNode(retCell(pos)), getPic("i_s.png"));
        // The layout is brought to the scale of the cell's sprite, while the glow is doubled.
        // Either part may be missing from the notice.
        if (notify.layout.node) notify.layout.node->setScale(cellSpriteScale);
        if (notify.glow.node) notify.glow.node->setScale(2);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // The line-by-line stage gets only what the base class does. At the Forever stage the
        // layout loops; otherwise it plays once.
        if (show.stage == WinStage::Skip) return;
        clippedLayout(pos, "wild/wild", "i_w_n.png", show.stage == WinStage::Forever);
    }

    // Zero means that nothing is to be played, an empty optional leaves the symbol to the caller,
    // and a scatter reports its 2.75 seconds.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play) return 0;
        if (kind != "s") return std::nullopt;
        clippedLayout(pos, "scatter2/scatterAnimate", "i_s_n.png", false);
        addExtraItems(animateNode(), pos, kAnimationTime);
        return kAnimationTime;
    }

    /// A layout inside a clip of a symbol's shape, with its origin at the cell's lower left corner.
    void clippedLayout(CellPos pos, std::string_view layout, std::string_view shape, bool loops) {
        const Ref<Node> clip = animateNode().add<Node>({.position = getCellPos(pos)});
        const Ref<Sprite> stencil = clip->add<Sprite>(getPic(shape));
        // The stencil only lends its outline to the clip and is not drawn itself.
        stencil->setVisible(false);
        addLayoutAnimation(clip, {.file = getPic(std::string(layout) + ".csb"),
                                  .position = {-cellw / 2, -cellh / 2},
                                  .lastFrame = kLayoutFrames,
                                  .speed = kLayoutSpeed,
                                  .keep = loops,
                                  .loop = loops,
                                  .stencil = stencil});
        // A single run takes its clip away when the layout ends. A looping one is not removed here
        // and stays until its parent node is cleared.
        if (!loops) clip->run(act::sequence(act::delay(kAnimationTime), act::removeSelf()));
    }

    LastPlainSymbol filler{*this, {.keys = randomList, .rollingOnly = true}};
};

const RegisterTheme<ThemeRuduziv_7> registered{kThemeId};

}
