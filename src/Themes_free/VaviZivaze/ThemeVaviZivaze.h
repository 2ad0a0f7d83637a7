#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/VaviZivaze/FreeSeries.h"
#include "Themes_free/VaviZivaze/Respin.h"
#include "Themes_free/VaviZivaze/TopBar.h"
#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/ChestAside.h"
#include "Themes_free/features/FrameTip.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino::vavi_zivaze {

inline constexpr Color kDimmed = Color::grey(105);
/// Of clips on the respin board, whose cells are smaller.
inline constexpr double kBoardEffectScale = 0.575;

/// Three reels with blanks between their symbols. Cash symbols open a respin board, and the feature symbols held there
/// start free spins back on the reels.
class ThemeVaviZivaze final : public ThemeModel7 {
public:
    void changeSpinLayer(ReelMode mode);
    /// For the cells of the current reels.
    CashStyle cashStyle() const;
    /// The flash of a cash symbol that has landed.
    void playLanding(Node& parent, Symbol key, const ThemeClip& clip);

    const CashTable cash = cashTable();
    TopBar topBar{*this};
    FrameTip tip{*this,
                 {.file = "theme_frame/jackpot_tanban",
                  .position = {400, 300},
                  .z = 4,
                  .in = {0, 25},
                  .out = {45, 61},
                  .destroyDelay = 16 / 60.0,
                  .toggles = true}};
    /// The respin board's counter stands in the chest's column.
    ChestAside chest{*this, {}};
    Respin game{*this};
    FreeSeries series{*this};

    Ref<SpinLayer> originSpinLayer;
    /// There while a respin game is.
    Ref<SpinLayer> respinSpinLayer;
    Ref<Node> frameNode;

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void adjustTheme(Value& reply) override;
    bool prepareResumedRespin(const Value& reply) override;
    void playMusic(std::string_view name, bool once = false, bool loop = false) override;

    std::optional<ReelStrips> getLocalReels() override { return localReels(); }
    std::optional<SymbolMatrix> getMainReel() override;
    std::optional<SymbolMatrix> getFreeReel() override { return getMainReel(); }
    bool checkColEnterStop(const SymbolList& result, int reel) override;
    void adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) override;
    Owned<ReelCell> makeCell() override { return create<CashCell>(*this, cashStyle()); }
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    HideSelf playTheItemNotifyEffect(Symbol, CellPos, ItemState) override { return {}; }
    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }
    void clearAnimate() override;
    Owned<Node> drawPayLineItem(CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;

    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    /// Nothing is put back after free spins, since they end on the respin board.
    std::optional<SymbolMatrix> getRetsForFreespin() override { return SymbolMatrix(); }
    DialogAnswer getFreeSpinStartDialog(const FreeSpinData&) override { return DialogAnswer::IgnoreDialog; }
    DialogAnswer getFreeSpinMoreDialog(const FreeSpinData& data) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;

    void initFrameNodeSelf();
    void showRespinReels();
    void showBaseReels();
    /// A value key is drawn under another.
    Symbol pictureKey(Symbol key) const;
    void finishCell(ReelCell& cell, Symbol key);
    void dealRetData(const SymbolMatrix& matrix);
    void theme_deal_show(Value& rets);
    double playRespinStartEffects();
    void playWinLoop(CellPos pos, Symbol key);

    ReelMode mode_ = ReelMode::Normal;
    /// The pictures of the pay lines.
    Ref<Node> symbolLines_;
    /// The cash in the pay window that is greeted as it lands.
    Cells JPNotifyList_;
    std::map<int, double> longWildRows_;
    /// The cells whose symbol a looping win animation stands in for.
    Cells playSymbolList_;
    /// By reel, the part of a long wild that rolled in last.
    std::map<int, int> rollingPart_;
};

}
