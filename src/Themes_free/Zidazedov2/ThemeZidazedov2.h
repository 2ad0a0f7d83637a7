#pragma once

#include "Themes_free/Zidazedov2/Zidazedov2Respin.h"
#include "Themes_free/features/GiantCashReels.h"

namespace casino::zidazedov2 {

inline constexpr CashStyle kCashStyle{.font = "ziti10.fnt",
                                      .labelScale = 0.1953125,
                                      .picScale = 0.3125 / 3.06,
                                      .bigLabelScale = 0.5859375,
                                      .bigPicScale = 0.3125};

/// Cash symbols and their respin under four jackpots, and free spins with a giant symbol on the middle reels.
class ThemeZidazedov2 : public ThemeModel7 {
public:
    /// What differs from one platform's pack to another's.
    struct Build {
        double cellSpriteScale = 0.3125;
        GrandBets (*newerGrandBets)() = secondGrandBets;
        bool grandButtonEnablesMinus = true;
    };

    ThemeZidazedov2();

protected:
    explicit ThemeZidazedov2(const Build& build);

private:
    friend class Respin;

    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    /// These show the worth, if any, and give the key to draw.
    Symbol dressSmall(CashFace& face, Symbol key, int reel);
    Symbol dressGiant(CashFace& face, Symbol symbol);

    void onSpinStop(Value& rets) override;
    void dealRetData(const Value& rets);
    void onReelStop(int reel) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void expandWilds(int reel, const Rows& rows, ClipEnd end);

    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;

    Build build_;
    GiantCashReels reels{*this,
                         {.giant = {.prefix = "l_"},
                          .cells = kCashStyle,
                          .scales = {.cell = 0.51 * kArtScale, .giant = 1.516 * kArtScale},
                          .dialogs = "csd/",
                          .dialog = "csd/free_spin",
                          .frames = {.in = {0, 125}, .inTime = 2.08, .out = {180, 188}}}};
    JackpotBar topBar;
    FrameTip frametip{*this, {.file = "csd/tips"}};
    Respin respinGame{*this};

    Ref<Node> fsPic, fsbg, rsbg, rsLine;

    // Of one result.
    int notifiedReels = 0;
    /// The winning wilds that have not been animated yet.
    Landings wildCountList;
};

}
