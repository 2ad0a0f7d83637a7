#pragma once

#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FreeSpinLook.h"

namespace casino::rere_zeviv {

constexpr int kThemeId = 10072;

/// Stacked runs of four on five reels of four rows, and the JACK meter beside them, which climbs with each bonus
/// symbol on the third reel until the fifth opens the egg bonus.
class ThemeRereZeviv final : public ThemeModel1 {
public:
    /// The egg bonus puts the JACK back at the bottom as it starts.
    void setJackOrigin();

private:
    void init() override;
    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // Strips and cells.
    SymbolList getFrames(int reel, std::optional<int> length) override;
    Symbol getNormalKey(int reel) override { return colRandomList[reel]; }
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    void noteLowSymbol(Symbol key, int reel);

    // Wins and features.
    void genSpecials() override { genSpecials_kmx(); }
    bool checkSpeedUp(int reel) const override { return checkSpeedUp_kmx(reel); }
    int getSpeedup(int reel) const override { return getSpeedup_kmx(reel); }
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void runWildAction2(CellPos pos);
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    double playBonusFrames(CellPos pos);
    void playNotifyPro(Symbol kind, CellPos pos) override;
    void clearNotifyAnimate() override;
    /// The egg bonus's records hold strike positions, not one outcome a pick, so a saved game is always played on.
    bool dealBonusResume(int, int) override { return false; }

    // The meter.
    void adjustTheme(Value& reply) override;
    void buildMeter();
    void showTipNode();
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void theme_deal_show(Value& rets);
    double playJackMove(int count, double delay);
    void arriveAtJack();

    List<Symbol> colRandomList;
    bool firstBonusPlaced = false;
    SymbolMatrix resultCache;

    Ref<Node> jackpotNode, jack, bonusTitle, tipNode;
    int jackNum = 0, jackNumCache = 0;
    std::optional<int> hasBounsRow;

    FreeSpinLook look{*this,
                      {.swapsSides = true,
                       .swapsSeparators = true,
                       .loops = {{.pattern = "freespin/cloud_bottom/%d.png",
                                  .on = FreeSpinLook::Host::Screen,
                                  .at = {0, 0},
                                  .offset = {0, 74},
                                  .anchor = anchors::bottomLeft,
                                  .z = 4,
                                  .blend = Blend::Normal},
                                 {.pattern = "freespin/cloud_edge/%d.png",
                                  .on = FreeSpinLook::Host::ScreenEdges,
                                  .at = {0, 0},
                                  .offset = {0, 74},
                                  .anchor = anchors::bottomLeft,
                                  .z = 1,
                                  .blend = Blend::Normal}}}};
};

}
