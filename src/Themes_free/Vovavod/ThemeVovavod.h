#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/Vovavod/Bars.h"
#include "Themes_free/Vovavod/Vovavod.h"

#include <array>

namespace casino::vovavod {

/// Five reels of four rows that pay as ways. Big symbols fill the bar above the reels; a full bar advances the map of
/// 100 stages and opens a wheel, the three wheels or, at the last stage, the ice board. In free spins coins fill a bar
/// whose stages draw the low symbols as the big one.
class ThemeVovavod final : public ThemeModel7 {
public:
    TopBar loadingBar{*this};
    StageMap map{*this};
    CoinBar fsBar{*this};

    void switchBGAndFloor(std::string_view mode);
    /// The feature tip's toggle.
    void clickFunc();
    bool isJackpotShow() const { return is_jackpot_show_; }
    void showMapCollectBuff(int buff, Callback<> next);

private:
    void init() override;
    void initPics() override;
    void setControl(ThemeControl& control) override;
    std::optional<ReelStrips> getLocalReels() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;

    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void dealAboutBetChange() override;
    void after_superWin() override { playMusic("s4"); }
    std::optional<double> getBonusDefineDelay() override { return 0; }

    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void showAllItem(bool drawing = false) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;

    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    void initFrameNodeSelf();
    void initLoadingBar();
    void initMap();
    void dealResult(const Value& rets);
    void addFlyS1(CellPos pos);
    void addFlyC(CellPos pos);
    /// Particles on the machine that stop emitting on arrival.
    void flyToBar(std::string_view particles, Vec2 from, Vec2 to, double seconds);
    void theme_deal_show(Value& rets);
    void after_bonus_game(Value& rets);
    void hideTipFast();
    /// With `outUntilGone` the tip counts as out until it has gone, as when it leaves by itself.
    void slideTipAway(const std::array<double, 3>& seconds, bool outUntilGone = false);
    Vec2 cellInMachine(CellPos pos) const;
    bool& canPlay(CellPos pos);

    Ref<Layout> frameNode_, floor_;
    Ref<Node> frametip_;
    bool is_jackpot_show_ = false, isEnteredFree_ = false;
    Cells s1List_, cList_;
    Value loadingBar_data_;
    int cache_fs_count_ = 0;
    int resumeCount_ = 0;
    std::array<std::array<bool, 4>, 5> canPlayNorData_{};
};

}
