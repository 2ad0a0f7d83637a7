/*
 * Configures one member of the VorazFamily machines and registers it under its id. The base class
 * runs the spins, drawing order and wild bars from the rules handed to its constructor, while the
 * overrides here treat a wild bar as one picture instead of three cells and give symbol 0 its own
 * frames.
 */
#include "Themes_free/Voraz/VorazFamily.h"

#include "Model/Theme/ReelCell.h"

namespace casino::cats_storm {

constexpr int kThemeId = 10060;

/// The twin whose scatters still roll in free spins, whose bar pieces all lie over the rest and win as one, and whose
/// symbol 0 has frames of its own.
class ThemeCatsStorm final : public VorazFamily {
public:
    ThemeCatsStorm()
        : VorazFamily({.id = kThemeId,
                       .sideOffset = 52,
                       .frames = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"wild_bar/%d.png", 36}},
                       .scattersRollInFreeSpins = true,
                       .bars = {.bottomAnchor = 1.0 / 6, .topAnchor = 5.0 / 6, .pieceZ = 50},
                       .order = {.bands = {{{"s"}, 40}}, .others = 10, .above = DrawOrder::Above::BothAsRows},
                       .belowKeys = {"s"},
                       .barPlace = CellEffect::Place::OverReels,
                       .wildPlace = CellEffect::Place::OverReels,
                       .scatterPlace = CellEffect::Place::OverReels,
                       .look = {.swapsSides = true}}) {}

private:
    static constexpr int kMiddleRow = 2;

    void settings() override {
        isShowFSWinEffect = true;
        retain_pic = {"s"};
    }

    bool checkIsPlayNotify(CellPos pos) override { return !bars.isWildBar(pos); }

    // The effect is centred on row 2 of the reel whichever cell of the bar is asked about, and
    // false keeps that cell from playing by itself.
    bool checkIsPlayWin(CellPos pos) override {
        if (!bars.isWildBar(pos)) return true;
        nextSpinInterval = kWildPause;
        playCellEffect(*this, {pos.col, kMiddleRow}, {.pattern = "wild_bar/%d.png"});
        return false;
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Symbol 0 has its frames started right here, so the returned animation is empty; other
        // symbols keep the family's.
        if (key != 0) return VorazFamily::getItemAnimate(key, pos, show);
        playCellEffect(*this, pos, {.pattern = "0/%d.png", .place = CellEffect::Place::OnCell});
        return {};
    }
};

const RegisterTheme<ThemeCatsStorm> registered{kThemeId};

}
