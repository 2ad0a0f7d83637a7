/*
 * Sets up a slot with stacked reels, where the features choose the fillers, collect the scatter
 * values and change the look for free spins. The theme links them to the model: it asks lastPlain
 * for a reel's plain symbol, and board for the symbol a changer stands for, before choosing a win
 * animation.
 */
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/LastPlainSymbol.h"
#include "Themes_free/features/ScatterValueBoard.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::druids {

constexpr int kThemeId = 75;
constexpr int kStack = 3;
constexpr double kSeparatorAnchor = 0.53;

/// Five reels of three rows that roll in stacks of three, with changers, cells that turn wild, multiplied wins and a
/// board that collects a scatter value at each free spin.
class ThemeDruids final : public ThemeModel1 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w", "c"};
        retain_pic = {"s", "w", "c"};
        // Every symbol but the scatter is stacked, so scatters still come singly.
        for (Symbol key : SymbolList{"c", "w", 0, 1, 2, 3, 4, 5, 6, 7, 8})
            addStack(key, kStack);
        isShowAllWinEffect = isShowWinNotify = true;
        theme_musics_add = {"w2", "w3", "w5", "w7"};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"changer/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 9,
                           .lines = 40,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {2, 36},
                           .specialKeys = {"w", "s", "c"}});
        newFastStop = true;
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        // Runs after setControl_fc because it walks the spin layer's separators. Empty entries are
        // skipped, and only the horizontal anchor moves; the vertical one is kept.
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor({kSeparatorAnchor, separator->anchor().y});
    }

    Symbol getNormalKey(int reel) override { return lastPlain.of(reel); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // A changer moves like the symbol it has become: if changerKey gives 1, the cell dips as
        // symbol 1 does. Wilds, scatters and a changer without a numbered symbol go to the model
        // under their own key.
        const Symbol shown = key == "c" ? board.changerKey() : key;
        if (!shown.isNumber()) return ThemeModel1::getItemAnimate(key, pos, show);
        // Has an entry for each plain symbol, 0 to 8; raising the count in init calls for another
        // here.
        return getItemAnimate_2(shown, {{0, ItemMotion::Dip},
                                        {1, ItemMotion::Dip},
                                        {2, ItemMotion::QuickFade},
                                        {3, ItemMotion::QuickFade},
                                        {4, ItemMotion::QuickFade},
                                        {5, ItemMotion::QuickFade},
                                        {6, ItemMotion::QuickFade},
                                        {7, ItemMotion::QuickFade},
                                        {8, ItemMotion::QuickFade}});
    }

    // Wild fillers are kept off the first reel only, scatter fillers off both outer reels.
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1}}}};
    LastPlainSymbol lastPlain{*this};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    ScatterValueBoard board{*this, {}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeDruids> registered{kThemeId};

}
