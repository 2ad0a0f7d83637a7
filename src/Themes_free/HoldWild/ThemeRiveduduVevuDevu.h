#pragma once

#include "Themes_free/HoldWild/HoldWildMachine.h"

namespace platform {
class ClipStencil;
class Label;
class Layout;
class Particles;
class Progress;
class Sprite;
}

namespace casino::rivedudu_vevu_devu {

inline constexpr int kThemeId = 40072;

/// The rule of the pool, the bonus's coins and the collect dialog: in full up to 10,000,000, short above.
std::string coinText(Coins coins);

/// The 6 x 4 gorilla machine: coins fly into a progressive bar whose glow fills with it, scatters turn into held wilds
/// in free spins, and ten boxes raise a multiplier on the server's base value.
class ThemeRiveduduVevuDevu final : public hold_wild::HoldWildMachine {
public:
    ThemeRiveduduVevuDevu();

    /// The bar to a percent in 30 steps over 0.8 s.
    void toPercent(double percent);
    /// The pool label counts to the value; without `roll` it jumps at the next refresh.
    void toNum(Coins value, double duration = 1, bool roll = true);
    Coins shownPool() const { return pool_.shown(); }

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void enterWithFreeSpins(const Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    std::optional<double> getBonusDefineDelay() override { return 3; }
    std::pair<std::string, std::string> plainClip(int key) const override;
    void onPlainWin(int key, CellPos pos) override;

    void initFrameNodeSelf();
    void initJackpotBar();
    void setBg(bool free);
    void setGlow(bool on);
    void freshJackpotBar(double ratio);
    void onEnterJackPotBar(double ratio);
    void freshJackpotLabel(Coins value, bool animated);
    void addFlyGlim(CellPos pos);
    void modify_item_c(CellPos pos);
    void back();
    Vec2 collectPoint() const;
    void toggleTip();

    Ref<Layout> frame_, floor_, topBar_;
    Ref<Node> jackpotNode_;
    Ref<Progress> bar_;
    Ref<Node> stencil_;
    Ref<Particles> glow_;
    hold_wild::PoolCounter pool_;
    hold_wild::FadingTip tip_;
    double cache_jp_percent = 0;
    std::optional<Coins> curCoins;
};

}
