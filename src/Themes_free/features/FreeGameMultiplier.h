#pragma once

#include "Model/Theme/ThemeSettings.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LastPlainSymbol.h"
#include "Themes_free/features/SpeedUpRule.h"

#include <array>

namespace platform {
class Layout;
class Sprite;
}

namespace casino {

class ThemeModel1;

/// A count of free games won, from 1 to 5, that the server keeps and that picks the free spins' multiplier: x2, x3,
/// x4, x5 or x8. A bar beside the reels shows it, the scatters that win free spins send a spark to it, winning wilds
/// wear it as a badge in free spins, and in free spins every plain symbol rolls in stacks of four. The machine keeps
/// its own filler rules and how its wilds take the badge.
class FreeGameMultiplier : public ThemeFeature {
public:
    struct Config {
        /// On the machine's root layer.
        Vec2 barPosition = {8, 80};
        /// After a scatter's or a wild's frames.
        double pause = 2.8;
        /// The bar's tip, in the machine's folder or among the app's own; without the file there is none.
        bool tipInThemeFolder = false;
    };

    static constexpr std::array<std::string_view, 5> fsConfig = {"x2", "x3", "x4", "x5", "x8"};
    static constexpr std::string_view kTip =
        "Collect free game feature\n& win up to 8x multiple wild during free spins.";
    static constexpr std::string_view kSharedTip = "common/jackpot/tip.png";
    static constexpr int kStackLength = 4;
    /// The bar's name on the machine's root layer.
    static constexpr std::string_view kBar = "fsBar";

    FreeGameMultiplier(ThemeModel1& owner, Config config);

    /// Sets what the twins share, the wild bar of three cells among it, and gives the numbers for the machine's `init`.
    ThemeSpec setUp(int themeId, Vec2 frameOffset);

    void adjustTheme(Value& reply) override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    /// Plain winners blink once while the lines cycle, and fade twice before.
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;

    int fsCnt = 0;
    /// The multiplier's label of the count, if it has one.
    std::optional<std::string_view> label() const;
    /// In free spins, the plain symbol that last showed on the reel.
    std::optional<Symbol> normalKey(int reel);

    /// Lights the labels up to the count's; the last only in free spins.
    void setFsShow(int count, bool free);
    /// The spark from a scatter to the count's label.
    void playFsChange(CellPos pos);
    void showTipNode();
    /// The wild's frames over its whole picture; they loop when asked.
    void playWildFrames(CellPos pos, bool loop);
    /// The count's badge on a wild cell, or with its lower-left corner at another point of the reel layer.
    void runWilMultiple(CellPos pos, bool loop, std::optional<Vec2> corner = {}, bool replaces = true);

    Ref<Node> bar() const { return bar_; }
    bool isEnteredFree() const { return isEnteredFree_; }

private:
    void buildBar();
    Ref<Sprite> labelSprite(int index) const;

    ThemeModel1& model_;
    const Config config_;
    Ref<Node> bar_;
    Ref<Sprite> tip_;
    LastPlainSymbol colRandomList_;
    FillerFilter filter_;
    SpeedUpRule speedUp_;
    bool isEnteredFree_ = false;
};

}
