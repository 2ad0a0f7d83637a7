#pragma once

// The flower machine: flowers spread over the reels and wither to show the symbols under them, five jackpots grow
// over the reels, and a bonus of two wheels pays coins, jackpots and multiplied jackpots.

#include "Model/Theme/ThemeModel7.h"
#include "engine/layout/Layout.h"

#include <array>

namespace casino {
class JackPotLabelUpte;
}

namespace casino::flower {

inline constexpr int kThemeId = 40015;
inline constexpr int kJackpots = 5;
/// Mini, minor, major, super and grand, in total bets: what a jackpot is worth besides its pool.
inline constexpr std::array<int, kJackpots> kJackpotMultiples{8, 20, 80, 200, 1000};
/// The grand is locked below this total bet.
inline constexpr Coins kGrandUnlockBet = 150'000;

inline bool grandLocked(Coins totalBet) {
    return totalBet < kGrandUnlockBet;
}

/// What a jackpot label shows: the pool and the jackpot's multiple of the total bet.
Coins jackpotAmount(int jackpot, Coins pool, Coins totalBet);

enum class FlowerAction { None, Spread, Full };
FlowerAction flowerAction(const Value& rets);

class ThemeFlower final : public ThemeModel7 {
public:
    Coins totalBet() const;
    /// Shows an amount at once on jackpot counter `jackpot` (1 the mini), as a collected jackpot starts again from its
    /// base.
    void setJackpotLabel(int jackpot, Coins amount);

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void dealAboutBetChange() override;
    void stopControl(Value& rets, Callback<> stop) override;
    bool checkCanSetStopBtn(const Value& next) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    std::optional<double> getBonusDefineDelay() override { return 0; }
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;

    void initFrameNodeSelf();
    void initJackpotLabels();
    void initTip();
    void showTip(bool fadesIn);
    void toggleTip();
    void takePools(Value& rets);
    void freshTopLabels();
    void freshGrandLock();
    void showFlowerPervade(const Value& rets);
    void hideFlowerPervade();
    double showFlowerChange(Value& rets);
    void showFullFlowers();
    void theme_deal_show(Value& rets);
    Ref<Node> getFeatureLayer();
    void clearFeatureLayer();
    void showFreeLook(bool free);
    void addDialogParticles(Node& screen);
    void showBtnSaoGuang(Ref<Node> button);

    /// The jackpots' live counters, mini to grand, where the layout's labels stood.
    List<Ref<JackPotLabelUpte>> expandLabelList;
    std::optional<List<Coins>> theme_jackpot_pool;
    SymbolMatrix cache_item_list;
    bool need_play_wild = true;
    bool is_flower_flag = false;
    bool isEnteredFree = false;
    bool tipShown_ = false;
    Ref<Layout> frame_, floor_, jackpotBar_;
    Ref<Node> shade_, featureLayer_, lockGrand_, tip_;
};

}
