#pragma once

#include "Themes_free/HoldWild/HoldWildMachine.h"

namespace platform {
class Clip;
class Label;
class Layout;
class Progress;
class Sprite;
}

namespace casino::veruv_urezo {

inline constexpr int kThemeId = 40042;

/// Where the girl stands on the bar, in its node, at a progress from 0 to 1.
double girlX(double progress);
/// How long the girl walks and the bar fills, with that many flowers on the board.
double moveTime(int flowers);
/// The pool label's rule: short above 100,000,000.
std::string poolText(Coins pool);

/// The 6 x 4 hold-wild machine with the flower jackpot bar: flowers fill it while a girl walks along it, and each
/// fill opens the chest and lights one of its three bars. Its pick is a board of flowers climbed line by line.
class ThemeVeruvUrezo final : public hold_wild::HoldWildMachine {
public:
    ThemeVeruvUrezo();

    /// Back to the start; `full` unlights the bars too.
    void resetJackpotBar(bool full);
    void freshJackpotLabel(Coins value, bool roll);
    /// Particles "partical/particle_NAME" on nodes, each after its frame at 60 a second.
    struct BoardEffect {
        std::string particle;
        int frame = 0;
        Ref<Node> parent;
        std::optional<Vec2> position = {};
    };
    void showBoardEffects(const List<BoardEffect>& effects);

    int litBars() const { return cache_jp_index; }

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
    std::optional<double> getBonusDefineDelay() override { return 4.8; }
    std::pair<std::string, std::string> plainClip(int key) const override;
    void onDialogShown(FreeSpinKind kind, hold_wild::HoldWildDialog& dialog) override;

    void initFrameNodeSelf();
    void initJackpotBar();
    void onEnterJackPotBar(double progress, int rank);
    void freshJackpotBar(double progress, int rank);
    void walkTo(double progress);
    void fillTo(double percent);
    void lightBar(int number, bool lit);
    void addFlyFlower(CellPos pos);
    void modify_item_c(CellPos pos);
    void lightFeedback();
    void stillLight();
    void idleLight();
    void toggleTip();
    void fadeTip();

    Ref<Layout> frame_, floor_, jackpotLayout_;
    Ref<Node> bar_, fsBg_, shadow_;
    Ref<Clip> girl_, chest_, light_;
    Ref<Progress> progress_;
    Ref<Label> pool_;
    hold_wild::FadingTip tip_;
    double cache_jp_percent = 0;
    int cache_jp_index = 0;
    int c_count = 0;
    Coins poolShown_ = 0;
};

}
