/*
 * Configures a five-by-four slot theme and replaces the still pictures of winning wilds and
 * scatters with skeletal clips. The win hooks hide a cell's sprite and lay a clip over it, and
 * showAllItem respects this by bringing back only the numbered symbols. Free spins use a dialog
 * subclass built from the settings that init stores, so init has to come before any dialog. Pinned
 * wilds and the limits on where symbols may appear are left to the two feature members, and the
 * pinned wilds share their scale and hiding time with the rest of the theme.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FixedWilds.h"
#include "Themes_free/features/PickBonusLines.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Sound.h"

namespace casino::riroro_rora {

constexpr int kThemeId = 40023;
// Used for the reel cells and for the pinned wilds alike, so that a pinned wild is drawn at the
// scale of the cells around it.
constexpr double kCellScale = 0.325;
// In seconds. It is both the length that animateItem reports for scatters and the time for which
// pinned wilds hide during wins, so a change here moves both.
constexpr double kFeaturePause = 2.9;
constexpr double kWildScale = 0.64, kScatterScale = 0.625;
// Twice kCellScale.
constexpr double kBlinkScale = 0.65;
constexpr Vec2 kFrameCentre{400, 225};

/// The start and the summary sound their own note as their button is pressed.
class FreeSpinDialog final : public BaseFreespinDialog {
public:
    using BaseFreespinDialog::BaseFreespinDialog;

private:
    void startFreespin() override {
        quor::playMusic("game2");
        BaseFreespinDialog::startFreespin();
    }
    void collectFreespin() override {
        quor::playMusic("game2");
        BaseFreespinDialog::collectFreespin();
    }
};

/// Fifty lines on 5 x 4, scatters on the first three reels, and wilds that stay pinned where they land until the free
/// spins end, so that they pile up from spin to spin.
class ThemeRiroroRora final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        specials_rate = {{"s", 50}};
        cellSpriteScale = kCellScale;
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        theme_musics_add = {};
        specialPicFileList = {"scatter/scatter.png", "wild/wild.png", "wild_notify/wild_notify.png"};
        showsFastSpeed = true;
        blinksWinners = true;
        // The wild's clip is started by runWildAction below instead.
        animatesWilds = false;
        blinkScaleX = blinkScaleY = kBlinkScale;
        baseMusic = "s4";
        baseMusicDelay = 3;
        framePictures = {{"theme_frame/floor.png", kFrameCentre, FrameLayer::BehindReels},
                         {"theme_frame/bg_normal.png", kFrameCentre},
                         {"theme_frame/bg_kuang.png", kFrameCentre}};
        // The line table holds fifty groups, as many as the lines, with one digit a reel from 0 to
        // 3 for the four rows. They come in mirrored pairs in which each digit d becomes 3 - d:
        // 01210 is followed by 32123, and 00100 by 33233. A change to the lines or the grid has to
        // keep the table in step.
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 4, 109, 73},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"},
                           .lineTable = payLinesOf("00000 33333 11111 22222 01210 32123 21012 12321 01010 32323 "
                                                   "10101 23232 12121 21212 01110 32223 10001 23332 12221 21112 "
                                                   "00100 33233 11011 22322 11211 22122 00200 33133 22022 11311 "
                                                   "02220 31113 20002 13331 10201 23132 12021 21312 02020 31313 "
                                                   "20202 13131 02120 31213 20102 13231 03030 30303 00300 33033"),
                           .paytablePages = 4});
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        // Must be filled before a dialog is made, because makeFreeSpinDialog reads it with
        // value(), which throws on an empty optional.
        freeSpinConfig = FreeSpinConfig{
            .gen_path = getPic("theme_free_spin/"),
            .csb_file = getPic("theme_free_spin/MainScene"),
            .start = FreeSpinFrames{.in = {0, 100}, .inTime = 1.5, .out = {120, 130}, .outTime = 0.2},
            .more = FreeSpinFrames{.in = {0, 100}, .inTime = 2, .out = {120, 130}, .outTime = 0.2, .closeTime = 3},
            .collect = FreeSpinFrames{.in = {0, 100}, .inTime = 2, .out = {120, 130}, .outTime = 0.2}};
        openNewScatterEffect();
    }

    // Returns this theme's subclass, so dialogs made here play the note when their button is
    // pressed.
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override {
        return create<FreeSpinDialog>(*ctl, freeSpinConfig.value());
    }

    /// The summary starts no music after it: the base music comes back with the next celebration or entry.
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override {
        const Owned<BaseFreespinDialog> dialog = makeFreeSpinDialog();
        // The caller's event goes along as the click event, so what follows the button press is
        // decided by the caller.
        dialog->showCollect({.coins = data.coins, .sum_count = data.sum_count, .click_event = data.event});
        return DialogAnswer::Break;
    }

    /// While drawing the wins, wild and scatter cells stay hidden under their clips.
    void showAllItem(bool drawing) override {
        // Only the drawing case differs; otherwise the base shows the cells.
        if (!drawing) return ThemeModel7::showAllItem(drawing);
        for (int reel : range(1, col))
            for (int place : range(1, row + 2)) {
                // With four rows the places run from 1 to 6, so two cells beyond the visible rows
                // are restored as well. Each of these places must have a cell, since the pointer
                // is used untested.
                ReelCell& cell = *spinLayer->spins[reel]->getRetCell(place);
                // Wild and scatter keys are not numbers. Showing them here would put the still
                // picture back under the moving clip.
                if (!cell.key.isNumber()) continue;
                cell.sprite->setVisible(true);
                cell.sprite->setOpacity(255);
            }
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        // In the Skip stage the sprite stays as it is and no clip is added.
        if (show.stage == WinStage::Skip) return;
        retCell(pos)->sprite->setVisible(false);
        const bool looping = show.stage == WinStage::Forever;
        // A lower row number gets a higher z, from 4 for row 1 down to 1 for row 4, so where clips
        // overlap the one with the smaller row number lies on top. Outside the Forever stage the
        // clip plays once and is not kept.
        addSpineAnimation(animateNode(), {.path = getPic("wild/wild"),
                                          .position = getCellPos(pos),
                                          .z = 5 - pos.row,
                                          .scale = kWildScale,
                                          .keep = looping,
                                          .loop = looping});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != "s") return ThemeModel7::animateItem(kind, pos, play);
        // Nothing is played or hidden, so there is no time to wait for.
        if (!play) return 0;
        // The sprite is not shown again here, and the clip is kept after it ends, so the cell does
        // not go blank.
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(
            animateNode(),
            {.path = getPic("scatter/scatter"), .position = getCellPos(pos), .scale = kScatterScale, .keep = true});
        return kFeaturePause;
    }

    // A scatter lands on the first screen only on reel 1, once; none rolls by on reels 4 and 5, nor past reel 1 in
    // free spins; no wild is ever seen on reel 1 but in a result.
    FillerFilter filter{
        *this,
        {{.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
         {.keys = {"s"}, .barredReels = {4, 5}, .scope = FillerFilter::Scope::RollingOnly},
         {.keys = {"s"}, .barredReels = {2, 3, 4, 5}, .scope = FillerFilter::Scope::RollingOnly, .freeSpinsOnly = true},
         {.keys = {"w"}, .barredReels = {1}}}};
    // The scale and the hiding time reuse the theme's constants, so pinned wilds match the cells
    // in size and are out of the way for 2.9 seconds while wins play.
    FixedWilds pinned{*this,
                      {.fixing = FixedWilds::Fixing::InStep,
                       .scale = kCellScale,
                       .appear = {.wait = 0, .fade = 0.3},
                       .reelsOverLeft = true,
                       .plainBeneath = 0,
                       .hidesWhileWinning = kFeaturePause}};
};

const RegisterTheme<ThemeRiroroRora> registered{kThemeId};

}
