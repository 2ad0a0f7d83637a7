#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel2.h"
#include "Themes_free/features/EggFreeSpins.h"

namespace casino::zorarovov_edizode {

constexpr int kThemeId = 10092;
constexpr int kSymbolFrames = 36;
constexpr double kSymbolFps = 12;
/// After a win with a wild, before the next automatic spin.
constexpr double kWildPause = 2.9;

/// The egg screen, "freegame/freegame", which `EggFreeSpins` opens.
using ZorarovovEdizodeFreeGame = DuzeveFreeGame;

/// Nine symbols on classic columns of four rows, whose scatters open the choice of an egg: it fixes the free spins,
/// their strips and the floor under the reels.
class ThemeZorarovovEdizode final : public ThemeModel2 {
    void init() override {
        up_pic = retain_pic = {"s"};
        big_pic = {"w"};
        reelBufferRows = 1;
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        roundLightIndex = 2;
        theme_musics_add = {"w2"};
        frameAnimate = {{"wild/%d.png", kSymbolFrames}, {"scatter/%d.png", kSymbolFrames}};
        framed = copiesInColumn = true;
        backgroundPicture = "background.png";
        ThemeModel2::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {46, 36},
                           .specialKeys = {"w", "s"}});
        // Its spin start does none of the base's work: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        nextSpinInterval = kWildPause;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("wild/%d.png"),
                               .count = kSymbolFrames,
                               .fps = kSymbolFps,
                               .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    void enterThemeByFreespin(Callback<> go, const Value&) override { eggs.enterThemeByFreespin(std::move(go)); }

    EggFreeSpins eggs{*this, {.underBars = true, .hidesScatter = true, .floorsByEgg = true, .unswollen = {"w"}}};
};

const RegisterTheme<ThemeZorarovovEdizode> registered{kThemeId};

}
