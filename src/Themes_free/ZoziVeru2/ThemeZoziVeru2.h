#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/GrandLock.h"

namespace platform {
class Clip;
class Layout;
}

namespace casino {
class JackPotSpriteUpte;
}

namespace casino::zozi_veru2 {

inline constexpr int kThemeId = 30047;

/// The figure's level for the server's collection counter.
int figureLevel(int collected);
/// The least total bet that unlocks the figure for a player level, from the ladder of the economy.
Coins figureMinBet(int playerLevel, bool newerEconomy);

/// A run of wilds in one row, from the first reel that holds one to the last.
struct WildRun {
    int row = 0;
    int begCol = 0;
    int endCol = 0;
    /// Three reels or more become a wild line.
    bool spans() const { return endCol - begCol >= 2; }
};
List<WildRun> findWildRuns(const SymbolMatrix& matrix);

class ThemeZoziVeru2 final : public ThemeModel7 {
public:
    /// After the bonus prize is taken the figure starts again at its first level.
    void resetFigure() { changeStatus(1); }

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void playReelStopMusic(int reel, Callback<> landing) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    /// The held reel of free spins lands without sounds or effects.
    bool isHeldReel(int reel) const;
    std::optional<double> getBonusDefineDelay() override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    void drawAnimate(const WinLines& wins) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void showAllItem(bool drawing = false) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;
    void after_superWin() override { playMusic("s4"); }

    Coins totalBet() const;
    bool isSmallFreeWin(Coins win) const;
    Coins threshold() const { return curBet.value_or(minBet); }
    void initFrame();
    void initTipButtons();
    Ref<Sprite> makeTip();
    void showTip();
    void onTipTouch();
    void fadeTipForSpin();
    void initJackpotHuman();
    void freshJackpotPool();
    void setLock(bool lock);
    void freshLock();
    void changeStatus(std::optional<int> level = {});
    void showLevel(int level);
    void burst();
    void dealShow(Value& rets);
    double showFeature(bool hasBonus);
    void flyToPhoenixEgg(Vec2 from, std::optional<int> level);
    Ref<Node> getHoldLayer();
    Ref<Node> getFeatureLayer();
    void clearFeatureLayer();
    void addHoldWilds();
    void clearHoldLayer();
    void showOrHideHoldWilds(bool visible, std::optional<int> row = {});
    void resumeOrStopWildsAni(bool run);
    void playWildsAni();
    void setBg(bool free);

    int collect_feature = 0;
    std::optional<Coins> curBet;
    Coins minBet = 0;
    int preLevel = -100;
    std::optional<double> bonusGameDelay;
    bool isEnteredFree = false;
    bool isShouldResumeWild = false;
    bool isEnterTheme = false;
    bool isOnEnterTheme = false;
    std::optional<bool> islock;
    bool newerLadder_ = false;
    List<WildRun> featureData;
    /// By reel and row: the ordinary wild animation may play there, off the wild lines and the held reel.
    List<List<bool>> canPlayNorWildData;
    Cells wildList;
    /// The win animation of each cell in this spin, so that the line cycle starts none twice.
    std::map<CellPos, Ref<Clip>> playSymbolList;

    Ref<Node> holdLayer, featureLayer;
    std::map<int, Ref<Clip>> holdWildsAni;
    Ref<Layout> floorBg;
    Ref<Node> human;
    Ref<Clip> animation;
    Ref<JackPotSpriteUpte> majorLabel, grandLabel;
    Ref<Sprite> frametip;
    /// Shared by both tip buttons; the tip going by itself leaves it as it is.
    bool tipToggle = false;
};

}
