/*
 * Declares a slot theme that puts a giant-symbol reel feature, a jackpot bar and a tip around one
 * respin game. The shared constants fix how small and giant cash pictures relate, and both the
 * theme's reels and its respin draw from them. Respin is a friend, because it works directly on
 * the theme's private reels, bar and background. The features are members holding a reference to
 * the theme, so they live and die with it, and their order of declaration matters.
 */
#pragma once

#include "Themes_free/Zezur/ZezurRespin.h"
#include "Themes_free/features/GiantCashReels.h"

namespace casino::zezur {

inline constexpr int kThemeId = 40026;
/// A third of the scale at which the pictures are drawn, since the giant shows them whole.
inline constexpr double kSymbolScale = 0.3125 / 3;
// Undoes the third in kSymbolScale. In kCashStyle the small picture comes to 0.3125 / 3 * 0.9 =
// 0.09375 and the big one to 0.28125; the label grows by the same factor, from 0.2 to 0.6. Change
// this and bigLabelScale together, or number and picture drift apart on the giant.
inline constexpr double kGiantScale = 3;
inline constexpr CashStyle kCashStyle{.font = "ziti124.fnt",
                                      .labelScale = 0.2,
                                      .labelOffset = {0, 10.0 / 3},
                                      .picScale = kSymbolScale * 0.9,
                                      .bigLabelScale = 0.6,
                                      .bigPicScale = kSymbolScale * 0.9 * kGiantScale};

/// Chips and their respin under four jackpots, panels of its own, and a big symbol over the middle reels in free
/// spins.
class ThemeZezur final : public ThemeModel7 {
    friend class Respin;

    void init() override;
    FreeSpinConfig freeSpinDialogs() const;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    void decorateCollect(Ref<Node> collect);
    void initPics() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void adjustTheme(Value& reply) override;

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    void showFeatureLook(bool shown);

    // The dialog's entry is 105 frames in 1.75 s, which is 60 a second; change the two together.
    GiantCashReels reels{*this,
                         {.cells = kCashStyle,
                          .scales = {.cell = kArtScale / kGiantScale, .giant = kArtScale},
                          .dialogs = "csb/",
                          .dialog = "csb/free_spin",
                          .frames = {.in = {0, 105}, .inTime = 1.75, .out = {180, 188}}}};
    JackpotBar topBar{*this,
                      {.multiples = {.grand = 1000, .major = 100, .minor = 50, .mini = 20},
                       .font = "theme_frame/ziti1323.fnt",
                       .panelHeight = 50,
                       .fontSize = 30,
                       .fontScale = 0.5,
                       .drop = 8}};
    FrameTip frametip{*this,
                      {.file = "csb/tips",
                       .position = {0, -5},
                       .z = 45,
                       .in = {0, 24},
                       .out = {53, 80},
                       .destroyDelay = 0.45,
                       .toggles = true,
                       .touchPlaysOut = true,
                       .reopensWhileClosing = true}};
    // Has to stay below reels and topBar: its constructor takes both from the theme, and members
    // are built in the order they are declared.
    Respin respinGame{*this};

    // The respin shows frBg together with its counter and hides it again on closing.
    Ref<Node> frBg, hideLines;
    List<Ref<Node>> frameLamps;
    bool bigWildShown = false;
};

}
