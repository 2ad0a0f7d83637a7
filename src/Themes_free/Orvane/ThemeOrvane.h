#pragma once

#include "Themes_free/Orvane/OrvaneRespin.h"
#include "Themes_free/features/GiantCashReels.h"

namespace casino::orvane {

/// Symbols are drawn for the giant, which is this many times their size on a cell.
inline constexpr double kGiantScale = 3;
inline constexpr double kSymbolScale = 0.102;
inline constexpr CashStyle kHeldStyle{.font = "ziti1320.fnt", .labelScale = 0.2, .picScale = kSymbolScale};
/// On a reel an amount lies on a heart of its own.
inline constexpr CashStyle kCellStyle{
    .font = kHeldStyle.font, .labelScale = 0.2, .picScale = kSymbolScale, .amountPicture = "j.png"};

/// Hearts and their respin under four jackpots, and free spins with one block on the middle reels.
class ThemeOrvane final : public ThemeModel7 {
    friend class Respin;

    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void adjustTheme(Value& reply) override;

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void playJackpotAnimation(CellPos pos, std::string_view clip);
    void runWildAction(CellPos pos, const WinShow& show) override;

    /// Its cash are hearts.
    GiantCashReels reels{*this,
                         {.cells = kCellStyle,
                          .scales = {.cell = kArtScale / kGiantScale, .giant = kArtScale},
                          .dialogs = "Dialogs/",
                          .dialog = "Dialogs/free_spin",
                          .frames = {.in = {0, 105}, .inTime = 1.75, .out = {180, 188}}}};
    JackpotBar topBar{
        *this,
        {.multiples = {.grand = 1000, .major = 100, .minor = 50, .mini = 20}, .font = "theme_frame/ziti1102.fnt"}};
    FrameTip frametip{*this, {.file = "Dialogs/tips", .seconds = 15}};
    Respin respinGame{*this};

    Ref<Node> rsBg;
    bool blockWildShown = false;
};

}
