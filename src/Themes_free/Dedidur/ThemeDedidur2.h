#pragma once

#include "Themes_free/Dedidur/DedidurRespin.h"
#include "Themes_free/features/GiantCashReels.h"

namespace casino::dedidur {

inline constexpr int kThemeId = 40069;
inline constexpr double kSymbolScale = 0.102;
/// The giant draws symbols at this many times their size on a cell; symbol 0 a little larger.
inline constexpr double kGiantScale = 3, kGiantZeroScale = 3.06;
inline constexpr CashStyle kCashStyle{.font = "huoyanzi.fnt",
                                      .labelScale = 0.2,
                                      .labelOffset = {0, 15},
                                      .picScale = kSymbolScale,
                                      .bigLabelScale = 0.6,
                                      .bigPicScale = kSymbolScale * kGiantScale};

/// The three backgrounds of the frame.
enum class Mode { Normal, FreeSpin, Respin };

/// Fireballs and their saved respin under four jackpots, and free spins with one giant symbol on the middle reels.
class ThemeDedidur2 final : public ThemeModel7 {
    friend class Respin;

    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void setBg(Mode mode);
    void adjustTheme(Value& reply) override;

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    /// On every fireball of the reel that the result has.
    void playJackpotAnimation(int reel, std::string_view clip, int z);
    /// The animation of a clip on a cell of the reel: the block's own on the giant's reels.
    std::string_view clipOn(int reel) const;
    void onSpinStart() override;
    /// A winning symbol plays its own clip in place of its picture, once per cell; in free spins the giant plays
    /// for the middle reels.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    /// The board that comes back when free spins end: after a respin game in their first spin, plain symbols.
    std::optional<SymbolMatrix> getRetsForFreespin() override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    GiantCashReels reels{*this,
                         {.cells = kCashStyle,
                          .scales = {.cell = kArtScale / kGiantScale, .giant = kArtScale},
                          .dialogs = "Dialogs/",
                          .dialog = "Dialogs/free_spin",
                          .frames = {.in = {0, 105}, .inTime = 1.75, .out = {180, 188}}}};
    JackpotBar topBar{*this,
                      {.multiples = {.grand = 1000, .major = 100, .minor = 50, .mini = 20},
                       .font = "theme_frame/roll.fnt",
                       .lock = {.lockedTint = Color::grey(125)}}};
    FrameTip frametip{*this, {.file = "Dialogs/tips", .seconds = 15}};
    Respin respinGame{*this};

    Ref<Node> floor, fsFloor, bg, fsBg, rsBg, zhezhao;
    bool blockWildShown = false;
    /// A respin game ran on the last spin.
    bool isInRespin = false;
    /// The cells whose symbol clip plays.
    Cells playSymbolList;
};

}
