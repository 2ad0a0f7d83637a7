#pragma once

#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ClassicFooter.h"
#include "Themes_free/features/TierLocks.h"
#include "engine/layout/Layout.h"

#include <array>
#include <set>

namespace casino::davar_oroz {

/// The pack stays this machine's, also when a quest room plays it under another id.
inline constexpr int kThemeId = 40055;
inline constexpr int kReels = 5, kRows = 3, kTiers = 5, kTargets = 10;
inline constexpr int kClassicGame = 1, kBowGame = 2;

/// The status panel of one classic machine on the top display: plays awarded, then plays done out of all.
class ClassicPanel {
public:
    enum class Status { Awarded, Playing, Completed };

    void attach(Theme& theme, Ref<Node> panel, Ref<Node> label);
    void setStatus(Status status);
    void awardTimes();
    void playingTimes(int total);
    void setCompletedTimes(int count);
    void show();
    void hide();
    /// The label of its machine flips over.
    void back();

    int awarded() const { return awards_; }
    int played() const { return plays_; }
    bool isShown() const { return shown_; }

private:
    void setDigit(std::string_view name, int value);

    Theme* theme_ = nullptr;
    Ref<Node> node_, label_;
    Vec2 home_;
    int awards_ = 0, plays_ = 0;
    bool shown_ = false;
};

/// Ten targets that the server hits through `target_rank`, five classic symbols that each award a play of the small
/// machine of their reel, a bow pick game, and nine jackpot symbols that climb a ladder of five jackpots beside the
/// reels under the five jackpots of the classic machines.
class ThemeDavarOroz final : public ThemeModel7 {
public:
    ThemeDavarOroz();

    // What the bonus games use of the machine.
    enum class FooterKind { Normal, Classic };
    void changeFooterType(std::string_view kind);
    void upDownTopJackpotZOrder(std::string_view way);
    void resetTarget();
    void hideAllClassicTips();
    struct BoardEffect {
        std::string name;
        int frame = 0;
        Ref<Node> parent;
        std::optional<Vec2> position = {};
    };
    void showBoardEffects(const List<BoardEffect>& effects);
    /// The music that the machine's own play has now.
    std::string_view baseMusicNow() const;

    ClassicFooter classicFooter{*this, {.averageBadge = false}};
    std::array<ClassicPanel, kReels + 1> classicControllerList;

    // Read by the tests.
    int targetIndex = 0;
    double bonus_time = 0;
    int jackpotCnt = 0, classicCnt = 0;
    std::optional<Coins> jackpotWin;
    Cells bList;
    /// Keys by cell, reel by reel and bottom row first.
    List<std::pair<CellPos, Symbol>> jackpotList, classicList;
    std::array<bool, kReels + 1> classicHaveList{};
    /// Shared by both displays; the second economy's from its version on.
    List<Coins> jackpotLockBets;
    TierJackpotDisplay topDisplay, rightDisplay;
    List<Coins> topPools = List<Coins>{0, 0, 0, 0, 0}, rightPools = List<Coins>{0, 0, 0, 0, 0};
    Ref<Layout> targetNode, jackpotNode, rightNode;
    Ref<Node> frametip, superBonus;
    bool is_jackpot_show = false;

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void initTopJackpot();
    void initRightJackpot();
    void initTarget();
    void initClassicController();
    void sweepLight();
    std::optional<ReelStrips> getLocalReels() override;

    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    LockChange freshJackpotShowByValue(Coins bet);
    LockChange freshRightJackpotShowByValue(Coins bet);
    void freshTopLabels(bool roll);
    void freshRightLabels(bool roll);
    Coins totalBet() const;

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void scan(const Value& rets);
    void onReelStop(int reel) override;
    void theme_deal_show(Value& rets);
    void jackpot_game(Value& rets);
    void finishJackpot(bool restartMusic);
    void showJackpotPrice(int count);
    void showJackpotLayer(int count, Coins coins, Callback<> done);
    double showFlyCoins(Coins coins, Node& from);

    void initClassicFooter();
    void showShadow();
    void hideShadow();
    void initTargetByIndex();
    double addTargetByIndex(int target);
    double showClassicCollect(double start);
    void showTip();
    void hideTip();
    void toggleTip();

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    void stopAllItemNotifyWithFinalCol(int reel) override;
    void showAllItem(bool drawing = false) override {
        if (!drawing) ThemeModel7::showAllItem();
    }
    std::optional<double> getBonusDefineDelay() override { return bonus_time; }

    Node& getFeatureLayer();
    void enterFreeSpin() override;
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void hideFreeSpinNode() override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    void setFreeSpinsTipsStr(int count);

    Ref<Layout> frameNode, freeSpinsTips;
    Ref<Node> featureLayer, classicShadow, bgSprite, fsBgSprite;
    bool isEnteredFree = false;
    std::set<CellPos> canPlayNorData, canPlaySpeData;
    int tipShows_ = 0;
};

}
