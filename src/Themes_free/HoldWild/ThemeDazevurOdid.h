#pragma once

#include "Themes_free/HoldWild/HoldWildMachine.h"

#include <set>

namespace platform {
class Clip;
class Label;
class Layout;
class Progress;
class Sprite;
}

namespace casino::dazevur_odid {

inline constexpr int kThemeId = 40045;
inline constexpr int kBars = 5;

/// The rule of the pool, the collect dialog and the pick: in full up to 10,000,000, short above.
std::string moneyText(Coins coins);

/// When the i-th celebrated scatter's number flies, from the start of the celebration: the numbers of one reel fly
/// together, reel after reel.
double numberFlightAt(int values, int index, int reel);

/// The lantern twin of the hold-wild machine: a panel that counts the free spins takes the place of its bar of five
/// lights while they last, the scatters award them one by one with flying numbers, and the pick multiplies the pool.
class ThemeDazevurOdid final : public hold_wild::HoldWildMachine {
public:
    ThemeDazevurOdid();

    void resetJackpotBar(bool full);
    void freshJackpotLabel(Coins value, bool roll);
    int litBars() const { return cache_jp_index; }
    int panelCount() const { return panelCount_; }

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void enterWithFreeSpins(const Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void enterFreeSpin() override;
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void hideFreeSpinNode() override;
    std::optional<double> getBonusDefineDelay() override { return 5.7; }
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    std::pair<std::string, std::string> plainClip(int key) const override;

    void initFrameNodeSelf();
    void initJackpotBar();
    void initShowTipsFS();
    void setFreeSpinsTipsStr(int count);
    void onEnterJackPotBar(double progress, int rank);
    void freshJackpotBar(double progress, int rank);
    void moveProgress(double percent);
    void lightBar(int number, bool lit);
    void playAni();
    void addFlyGlim(CellPos pos);
    void addFlyLabel(Vec2 position, double delay, int value, int reel, bool firstOfReel);
    void addFSCountBack();
    void celebrate(int values);
    void stillLight();
    void loopLight();
    void showPanel(bool shown, double fade);
    void toggleTip();

    Ref<Layout> frame_, floor_, bar_, panel_;
    Ref<Node> fsBg_;
    Ref<Clip> light_;
    hold_wild::PoolCounter pool_;
    hold_wild::FadingTip tip_;
    bool isCanShowTip = true;
    double cache_jp_percent = 0;
    int cache_jp_index = 0;
    int panelCount_ = 0;
    /// The next scatter to be celebrated, from 1.
    int s_ani_index = 1;
    /// The reels whose numbers have reached the panel in this celebration.
    std::set<int> FSShowMusic, FSShowBack;
    List<Ref<Clip>> celebrations_;
};

}
