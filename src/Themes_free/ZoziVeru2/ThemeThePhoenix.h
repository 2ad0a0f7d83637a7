#pragma once

#include "Themes_free/ZoziVeru2/WildLineFamily.h"

namespace platform {
class Clip;
class Layout;
class Sprite;
}

namespace casino {
class JackPotLabelUpte;
}

namespace casino::the_phoenix {

inline constexpr int kThemeId = 30030;

/// The egg's glow for the server's collection counter, 0 to 4.
int eggLevel(int collected);

/// The egg over the reels: gold from the least total bet on, grey with that amount below it, and glowing brighter as
/// wild lines fill the counter.
class JpEgg {
public:
    JpEgg(Theme& theme, const Ref<Layout>& layout);

    void freshPool(Coins totalBet);
    void setMinCoins(Coins amount);
    void setEggColor(bool gold);
    /// Draws the level, or the break at -1, unless it is on show already.
    void changeStatus(int level, bool redraw);

    Ref<Node> eggNode() const { return egg_; }
    std::optional<bool> isGold;
    int preLevel = -100;

private:
    void clearGlows();

    Theme& theme_;
    Ref<Layout> layout_;
    Ref<Node> egg_;
    List<Ref<JackPotLabelUpte>> labels;
    /// The glows of the level on show.
    List<Ref<Clip>> animation;
};

class ThemeThePhoenix final : public WildLineFamily {
public:
    ThemeThePhoenix();

    /// Called by the bonus game: the server's unlock bet is forgotten until a result sends it again.
    void clearServerMinBet() { curBet.reset(); }
    /// After the bonus prize is taken the egg starts over without glow.
    void resetEgg() { changeStatus(0); }
    const JpEgg* jackpotEgg() const { return JP_Egg ? &*JP_Egg : nullptr; }

private:
    void init() override;
    void initFrame() override;
    void initJackpot() override { initJackpotEgg(); }
    void initJackpotEgg();
    void setBg(bool free) override;
    void changeStatus(std::optional<int> level = {}) override;
    void flyToPhoenixEgg(Vec2 from, std::optional<int> level) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;

    std::optional<JpEgg> JP_Egg;
    Ref<Sprite> bg;
};

}
