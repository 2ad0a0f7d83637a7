#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/CupidShots.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::rudu_vavuva {

constexpr int kThemeId = 10052;
constexpr Vec2 kFrameOffset{51, 36};
constexpr int kSymbolFrames = 36;
/// After a wild's frames, so that the next spin lets them finish.
constexpr double kWildPause = 2.6;

/// Five reels of three rows, on which cupids shoot arrows at the cells that the server turns wild.
class ThemeRuduVavuva final : public ThemeModel1 {
    void init() override {
        up_pic = big_pic = on_pic = retain_pic = specials_pic = bar_pic = {};
        flip_pic = {0, 1};
        bgIsBottom = true;
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"toWild/%d.png", 28}, {"rotateBall/%d.png", 18}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = kFrameOffset,
                           .specialKeys = {"w", "s", "d"}});
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel1::updateCellSprite(cell, key, slot);
        cell.sprite->setOpacity(255);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        addSelfFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames});
        nextSpinInterval = kWildPause;
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        return animateItem_kmx(kind, pos, play);
    }

    // Wilds come only from the arrows; scatters only on reels 1, 3 and 5.
    FillerFilter filter{
        *this,
        {{.keys = {"w"}, .barredReels = {1, 2, 3, 4, 5}}, {.keys = {"s"}, .barredReels = {2, 4}, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 5, .scattersOn = {1, 3}}};
    CupidShots shots{*this};
};

const RegisterTheme<ThemeRuduVavuva> registered{kThemeId};

}
