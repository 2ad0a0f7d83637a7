#pragma once

// The classic machine of three reels whose diamonds, wilds among them, win one of six progressive jackpots by their
// count in the window, and whose frame announces other players' jackpots.

#include "Model/HeldCoins.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"

#include <array>

namespace casino::classic_slots {

constexpr int kThemeId = 40060;
constexpr int kLevels = 6;
/// A level stands for this many diamonds more than its number.
constexpr int kCountOverLevel = 3;

/// By level, from 1.
inline const List<int> CLASSIC_SLOTS_JACKPOT_MULTIPLIERS{2, 5, 10, 25, 50, 1000};
inline const List<Coins> CLASSIC_SLOTS_MIN_BET_TABLE{0, 0, 0, 50'000, 150'000, 500'000};
inline const List<Coins> CLASSIC_SLOTS_MIN_BET_TABLE_2{0, 0, 0, 400'000, 2'000'000, 60'000'000};
inline const List<Color> CLASSIC_SLOTS_JACKPOT_COLORS{{3, 233, 8},   {4, 201, 252}, {239, 7, 250},
                                                      {253, 198, 0}, {250, 102, 5}, {255, 0, 0}};

/// "$" and the amount: in full with separators, or short with two decimals above a billion.
std::string coinsText(Coins amount);

/// The winners that the ticker makes up: a draw of a record, a count and an amount.
struct TickerWinner {
    std::string facebookId, name;
    int count = 7;
    Coins coins = 0;
};

class ThemeClassicSlots final : public ThemeModel7 {
public:
    /// The server's pool of each level, and the total bet.
    Coins levelPrize(int level) const;
    bool isLocked(int level) const;
    /// Of the table that the economy chose as the machine was built.
    Coins minTotalBet(int level) const { return (*minBets)[level]; }
    /// The ticker's draws, for the current pools.
    int getJackpotDelay();
    int getJackpotPriceCount();
    Coins getJackpotPriceCoins(int count = 7);

    /// The levels' pools as the server last gave them.
    List<Coins> theme_jackpot_pool = List<Coins>::filled(kLevels, 0);

private:
    void init() override;
    void initValue();
    void setControl(ThemeControl& control) override;
    std::optional<ReelStrips> getLocalReels() override;
    void initFrameNodeSelf();

    // The level displays.
    void initLevelDisplays();
    void turnToIndex(double seconds = 0.5);
    void showView(bool withSound);
    void freshLabelCoinsByIndex(int level, bool roll, bool withSound);
    void freshJackpotAllLabels(bool roll, bool withSound);
    void setLevelLook(Node& countLabel, Node& coinsLabel, int level, bool withSound);
    void rollLabel(int slot, Coins value, bool roll);
    void restartFlipTimer();
    void toggleTip();
    void showTip();

    // Play.
    void dealAboutBetChange() override;
    void adjustTheme(Value& reply) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void deal_s_notify();
    bool checkSpeedUp(int reel) const override;
    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override;
    void playReelStopMusic(int reel, Callback<> landing) override;
    void onReelStop(int reel) override;
    double winSoundRatio() const override { return 1.5; }
    void after_superWin() override { playMusic("s4"); }

    // Wins.
    void drawAnimate(const WinLines& wins) override;
    Owned<Node> getPayLineAnimate(int reel) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    /// The diamonds play in the jackpot's own step.
    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }
    void playSymbol(CellPos pos, std::string_view animation);

    // The jackpot.
    void jackpot_game(Value& rets);
    void finishJackpot(bool shown);
    void showJackpotLayer(int count, Coins coins, Callback<> done);
    double showFlyCoins(Coins coins, Node& from);

    // The ticker.
    void hideOneJackpotPrice();
    void showOneJackpotPrice();
    void resetOneGetJackpot();

    bool inWindow(CellPos pos) const { return pos.row >= 2 && pos.row <= 4; }
    bool isDiamond(Symbol key) const { return key == "j" || key == "w"; }

    const List<Coins>* minBets = &CLASSIC_SLOTS_MIN_BET_TABLE;
    int jackpotCnt = 0;
    Cells jackpotList;
    Coins jackpotWin = 0;
    HeldCoins unpaidJackpot;
    int link_to = 0;
    bool close_three = false;
    List<Ref<Node>> showLines;
    List<Ref<Node>> ani_list;

    Ref<Layout> frameNode;
    Ref<Node> jackpotNode, jackpotNode_All;
    Ref<Node> singleCount, singleCoins;
    /// The display in view: 10 for the board of all levels, else the count of the level shown. The first flip shows
    /// the board.
    int viewIndex = 4;
    bool flipping = false;
    /// The value each prize label shows, or rolls to: the six of the board, then the single display.
    std::array<Coins, kLevels + 1> shownCoins{};
    Ref<Node> flipTimer;
    Ref<Sprite> frametip;
    bool is_jackpot_show = false;

    Ref<Node> ticker;
    Vec2 tickerShown, tickerHidden;
};

}
