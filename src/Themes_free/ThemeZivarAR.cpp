/*
 * Puts a tornado that turns cells wild, changers and scatter values on a stacked five-reel
 * machine. ThemeZivarAR configures the reels and passes feature work to its members; its own code
 * covers the scatter's landing notify, the anticipation sound and the choice of winning
 * animations. The board member is a ZivarARFreeGame, which replaces only the way new wilds appear:
 * showToWild launches the tornado and sets a timer for each cell, and turnWild swaps the picture
 * when the timer ends. These times have to fit inside the toWildLength given to the board.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel6.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/LastPlainSymbol.h"
#include "Themes_free/features/ScatterValueBoard.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"

#include <set>

namespace casino::zivar_ar {

constexpr int kThemeId = 10098;
constexpr int kStack = 3;
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBackgroundZ = 1;

// Anticipation.
constexpr int kNotifyFrames = 17;
constexpr double kNotifyFps = 18, kNotifyFade = 0.3, kLastReelFade = 0.2;

// The tornado.
constexpr Vec2 kTornadoFrom{-400, 225}, kTornadoTo{1200, 225};
constexpr double kTornadoScale = 1.2, kTornadoCrossing = 4;
// Frames in one turn of the loop; the crossing time, and not this count, decides how long the
// tornado is seen.
constexpr int kTornadoFrames = 19;
constexpr double kFps = 18;
/// The tornado reaches a reel this long after the one before.
constexpr double kPerReel = 114.0 / 400, kFirstReelAfter = 1;
constexpr int kWildFrames = 27;
constexpr double kReelSoundAfter = 0.2, kWildPictureAfter = 20.0 / 18;

/// The value board of the free spins, whose new wilds come with a tornado that crosses the screen.
class ZivarARFreeGame final : public ScatterValueBoard {
public:
    using ScatterValueBoard::ScatterValueBoard;

protected:
    // Starts the tornado and returns at once; the cells change later on the theme's timers.
    void showToWild(const Cells& cells) override {
        // With no cells to turn there is no tornado and no sound.
        if (cells.empty()) return;
        const auto tornado = addFrameAnimation(*quor::scene(), {.pattern = theme.getPic("wild_to_f/%d.png"),
                                                                .count = kTornadoFrames,
                                                                .fps = kFps,
                                                                .position = kTornadoFrom,
                                                                .end = FrameEnd::Loop});
        tornado.node->setScale(kTornadoScale);
        // Crosses 1600 units in 4 s, which is 400 a second. kPerReel divides the reel width of 114
        // by that speed, so a change of path or time must be carried over there. The frames loop,
        // so the sequence has to remove the node itself.
        tornado.node->run(act::sequence(act::moveTo(kTornadoCrossing, kTornadoTo), act::removeSelf()));
        theme.playMusic("longjuanfeng", true);
        std::set<int> soundedReels;
        for (const CellPos pos : cells) {
            // Reels count from 1, so reel 1 turns at 1.285 s and reel 5 at 2.425 s.
            const double reaches = pos.col * kPerReel + kFirstReelAfter;
            // True only for the first cell of a reel, so a stack of three new wilds sounds once
            // and not three times.
            const bool sounds = soundedReels.insert(pos.col).second;
            theme.after(reaches, [this, pos, sounds] { turnWild(pos, sounds); });
        }
    }

private:
    void turnWild(CellPos pos, bool sounds) {
        addFrameAnimation(theme.animateNode(), {.pattern = theme.getPic("wild_to/%d.png"),
                                                .count = kWildFrames,
                                                .fps = kFps,
                                                .position = theme.getCellPos(pos)});
        if (sounds) theme.after(kReelSoundAfter, [this] { theme.playMusic("w2"); });
        const Ref<ReelCell> cell = theme.retCell(pos);
        // 20 / 18 s is 20 of the 27 frames, so the picture changes while the sequence still covers
        // the cell.
        theme.after(
            kWildPictureAfter, [this, cell] { cell->sprite->setPicture(theme.getPic("i_w.png")); }, cell);
    }
};

/// The value board's twin on the sixth model: five reels of three rows that roll in stacks of three, with changers, a
/// tornado that turns cells wild, multiplied wins and a board that collects a scatter value at each free spin.
class ThemeZivarAR final : public ThemeModel6 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w", "c"};
        // Symbols 0 to 8, the wild and the changer roll in threes; the scatter is left out and
        // stays single.
        for (Symbol key : SymbolList{"c", "w", 0, 1, 2, 3, 4, 5, 6, 7, 8})
            addStack(key, kStack);
        // Scatters count on reels 2 to 4 and three are needed, in line with the filter below,
        // which puts one on a reel at most on the first screen.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 0}}}};
        isShowAllWinEffect = true;
        roundLightIndex = 7;
        theme_musics_add = {"w2", "w3", "w5", "w7"};
        frameAnimate = {{"scatter/%d.png", 54},
                        {"wild/%d.png", 54},
                        {"changer/%d.png", 52},
                        {"wild_to/%d.png", 27},
                        {"wild_to_f/%d.png", 26}};
        ThemeModel6::init({.id = kThemeId,
                           .count = 9,
                           .lines = 40,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {2, 36},
                           .specialKeys = {"w", "s", "d", "c"}});
        duration = 0.06;
        stopInterval = 0.05;
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        // Centres each separator on its x and leaves its vertical anchor alone.
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor({0.5, separator->anchor().y});
        // A child of the spin layer, so the layer's position is taken off to bring the screen
        // point into its units.
        spinLayer->add<Sprite>({.position = onScreen(kDesignCentre) - spinLayer->position(), .z = kBackgroundZ},
                               getPic("back_ground.png"));
    }

    Symbol getNormalKey(int reel) override { return lastPlain.of(reel); }

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        return speedUpStopDelay(*this, reel, speedUp, fastStopped);
    }

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        // A feature's effect replaces the machine's own, sound included.
        if (auto effect = featureNotifyEffect(key, pos, state)) return *effect;
        playMusic("s_n");
        const auto notify = addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("scatter_notify/%d.png"),
                                                                             .count = kNotifyFrames,
                                                                             .fps = kNotifyFps,
                                                                             .end = FrameEnd::Hold});
        // The sequence holds its last frame, so it stays until this callback fades it out and
        // removes it. The node may be gone by then, hence the test.
        return call([node = notify.node](bool) {
            if (node) node->run(act::sequence(act::fadeOut(kNotifyFade), act::removeSelf()));
        });
    }

    void stopTheItemAllNotify(int reel, Symbol key) override {
        stopMusic("b1");
        ThemeModel6::stopTheItemAllNotify(reel, key);
    }

    // The sound and the notify effects end together, 0.2 s after the call.
    void stopAllItemNotifyWithFinalCol(int) override {
        after(kLastReelFade, [this] { stopMusic("b1"); });
        hideAllNotifyEffects(kLastReelFade);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        // A changer wins as the symbol the board has chosen for it, so it is resolved before the
        // number test. Symbols without a number get no animation from here.
        const Symbol shown = key == "c" ? board.changerKey() : key;
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        return shown.isNumber() ? ItemAnimation(getItemAnimate_4(shown)) : ItemAnimation();
    }

    // Scatters stand on reels 2 to 4, one a reel on the first screen; wilds never on reel 1.
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    LastPlainSymbol lastPlain{*this};
    // The last reel's pictures change at 2.425 + 1.111 = 3.54 s, which fits in the 3.8 s of
    // toWildLength. Check that sum when the tornado's times change.
    ZivarARFreeGame board{*this,
                          {.toWildLength = 3.8,
                           .changerFrames = 52,
                           .changerFps = 18,
                           .symbolScale = cellSpriteScale,
                           .sparkWaits = 1.2,
                           .sparkLands = {-55, 0},
                           .greysValues = false,
                           .slotLightBlend = Blend::Additive}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeZivarAR> registered{kThemeId};

}
