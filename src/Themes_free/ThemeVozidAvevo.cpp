#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FreeGameMultiplier.h"

namespace casino::vozid_avevo {

constexpr int kThemeId = 10093;
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBackgroundZ = -2;
constexpr int kBarLength = 3;

/// The twin of the collected free-game machine, whose wilds take a badge at every line in free spins, in the middle of
/// their bar.
class ThemeVozidAvevo final : public ThemeModel1 {
    void init() override { ThemeModel1::init(multiplier.setUp(kThemeId, {3, 36})); }

    void initLayout() override {
        ThemeModel1::initLayout();
        left->parent()->add<Sprite>({.position = kDesignCentre, .z = kBackgroundZ}, getPic("background.png"));
    }

    Symbol getNormalKey(int reel) override {
        if (const auto last = multiplier.normalKey(reel)) return *last;
        return ThemeModel1::getNormalKey(reel);
    }

    // A drawn stack always comes whole.
    RandomKey checkRandomKey(Symbol key) override { return {key, stacked_pic.contains(key)}; }

    bool checkIsPlayNotify(CellPos pos) override { return retSymbol(pos) != "w"; }

    // In free spins every call adds a badge, which plays once, in the middle of the bar's visible cells.
    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (inFreeSpins()) multiplier.runWilMultiple(pos, false, barCorner(pos), false);
        if (show.stage == WinStage::Skip) return;
        multiplier.playWildFrames(pos, show.stage == WinStage::Forever);
    }

    /// The mean of the lower-left corners of the cells of the wild's bar that lie in the window.
    Vec2 barCorner(CellPos pos) const {
        const std::optional<int> part = retCell(pos)->wPos;
        const int piece = part && *part > 0 ? *part : 2;
        const int lowest = std::max(1, pos.row - (piece - 1));
        const int highest = std::min(row, pos.row + (kBarLength - piece));
        Vec2 sum;
        for (int place = lowest; place <= highest; ++place)
            sum = sum + getCellPos(place - 0.5, pos.col - 0.5);
        return sum * (1.0 / (highest - lowest + 1));
    }

    FreeGameMultiplier multiplier{*this, {.barPosition = {13, 80}, .pause = 2.9, .tipInThemeFolder = true}};
};

const RegisterTheme<ThemeVozidAvevo> registered{kThemeId};

}
