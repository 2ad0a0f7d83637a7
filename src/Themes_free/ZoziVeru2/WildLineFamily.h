#pragma once

// Two machines of six reels and four rows whose wild lines feed a jackpot display over the reels, and whose last reel
// is held wild through free spins. The display and the frame are each machine's own.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/GrandLock.h"

namespace platform {
class Clip;
class Sprite;
}

namespace casino {

/// A run of wilds in one row, from the first reel that holds one to the last.
struct WildRun {
    int row = 0;
    int begCol = 0;
    int endCol = 0;
    /// Three reels or more become a wild line.
    bool spans() const { return endCol - begCol >= 2; }
};
List<WildRun> findWildRuns(const SymbolMatrix& matrix);

/// The least total bet that unlocks the jackpot for a player level, from one of the ladders of the economy.
Coins jackpotMinBet(int playerLevel, bool newerEconomy);

class WildLineFamily : public ThemeModel7 {
public:
    static constexpr int kReels = 6, kRows = 4, kHeldReel = 6;
    /// The level that breaks the display as a bonus game starts.
    static constexpr int kBurst = -1;

    struct Family {
        int id = 0;
        /// The held wilds' clip, and the wild line's clips between its ends and at them.
        std::string_view heldClip, lineClip, lineEndClip;
        std::string_view lineSound, wildWinSound, scatterSound, wildLandSound;
        /// While a free-spin win is counted, the held reel shows this symbol under its wilds.
        std::optional<int> freeReelSymbol;
        /// The machine starts and stops the free-spin music itself.
        bool playsFreeMusic = false;
        /// Shown as the machine opens and by the two tip buttons; without the picture there is no tip.
        std::string_view tipFile;
        /// Phones have no room for the super stars beside the frame.
        bool hidesStarOnPhones = false;
    };

    explicit WildLineFamily(Family family) : family_(family) {}

protected:
    /// The machine's own switches, before the base's `init`; `freeSpinConfig` and the rest after it.
    virtual void settings() {}
    virtual void initFrame() = 0;
    virtual void initJackpot() = 0;
    virtual void setBg(bool free) = 0;
    /// Without a level, the display takes its level from the counter.
    virtual void changeStatus(std::optional<int> level = {}) = 0;
    virtual void flyToPhoenixEgg(Vec2 from, std::optional<int> level) = 0;

    void init() override;
    void setControl(ThemeControl& control) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void onReelStop(int reel) override;
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    void drawAnimate(const WinLines& wins) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    void showAllItem(bool drawing = false) override;
    void playReelStopMusic(int reel, Callback<> landing) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    DialogAnswer getFreeSpinCollectDialog(const FreeSpinData& data) override;
    void after_superWin() override { playMusic("s4"); }

    Coins totalBet() const;
    bool isSmallFreeWin(Coins win) const;
    Coins threshold() const { return curBet.value_or(minBet); }
    void addHoldWilds();
    /// The held reel of free spins lands without sounds or effects.
    bool isHeldReel(int reel) const { return reel == kHeldReel && isEnteredFree; }

    int collect_feature = 0;
    std::optional<Coins> curBet;
    Coins minBet = 0;
    int preLevel = -100;
    bool isEnteredFree = false;

private:
    void initTipButtons();
    Ref<Sprite> makeTip();
    void showTip();
    void onTipTouch();
    void fadeTipForSpin();
    void dealShow(Value& rets);
    double showFeature(bool hasBonus);
    Ref<Node> getHoldLayer();
    Ref<Node> getFeatureLayer();
    void clearFeatureLayer();
    void clearHoldLayer();
    void showOrHideHoldWilds(bool visible, std::optional<int> row = {});
    void resumeOrStopWildsAni(bool run);
    void playWildsAni();

    const Family family_;
    bool isShouldResumeWild = false;
    List<WildRun> featureData;
    /// By reel and row: the ordinary wild animation may play there, off the wild lines and the held reel.
    List<List<bool>> canPlayNorWildData;
    Cells wildList;

    Ref<Node> holdLayer, featureLayer;
    std::map<int, Ref<Clip>> holdWildsAni;
    Ref<Sprite> frametip;
    /// Shared by both tip buttons; the tip going by itself leaves it as it is.
    bool tipToggle = false;
};

}
