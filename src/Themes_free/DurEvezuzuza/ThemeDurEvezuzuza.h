#pragma once

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/ThemeArt.h"

#include <array>

namespace casino::dur_evezuzuza {

inline constexpr int kThemeId = 93;
inline constexpr int kBoxes = 5;

/// One light of the box roll that opens the free spins.
struct RollStep {
    int index = 0;
    /// Steps per second.
    double curSpeed = 0;
    bool isFinal = false;

    bool operator==(const RollStep&) const = default;
};

/// The roll: `laps` rounds of the five boxes, then on to `box`; it speeds up to 20 steps a second and ends slowly.
List<RollStep> rollSteps(int laps, int box);

/// The flight time of a gift from its row to its box.
double giftFlightTime(int row);

class ThemeDurEvezuzuza;

/// One gift box above its reel, with its skeleton and the title of what it holds.
struct GiftBox {
    int index = 0;
    Ref<Node> place;
    Ref<Node> title;
    Vec2 titlePosition;
    double titleScale = 1;
    int titleZ = 0;
    Ref<Clip> spineNode;

    void play(char letter, bool loop = false) const;
};

/// Five reels of three rows under five gift boxes that fill in turn, each gift taking a fifth of its spin's bet. The
/// fifth box starts free spins at the average of those bets, played with wilds held in the cells that the server names.
class ThemeDurEvezuzuza final : public ThemeModel7 {
public:
    int currentBox() const { return collectBoxIndex; }
    Coins collectedBet() const { return collectTotalBet; }

private:
    void init() override;
    void initPics() override;
    void initCellSize() override;
    void setControl(ThemeControl& control) override;
    void initFrameNodeSelf();
    void adjustTheme(Value& reply) override;
    void proAdjustRecData(Value& rets) override;
    void onSpinStart() override;
    /// The reels stop as soon as the result is in.
    double getStopDelay(const Value&) override { return 0; }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    /// The gift placeholder "s": the current box's gift on its reel, a plain symbol elsewhere.
    Symbol giftFor(Symbol key, int reel);

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }

    // The collection.

    void theme_deal_show(Value& rets);
    void theme_deal_delay_after_win(Value& rets);
    double collectReelBox(int box, int row, Coins collected, const Cells& wilds, double start);
    /// The cells of a reply's list that lie on the board: only those can turn or stay wild.
    Cells heldOnBoard(const Value& pairs) const;
    /// Gives the time after the last launch.
    double playWildFly(const Cells& wilds, int box, double start);
    void changeToWild(CellPos target, int box, double start);
    void showTipNode();
    void removeTip();

    // The frame and its floor highlights.

    Vec2 boxTop(int box) const;
    void adjustCollectState(int box, Coins collected, bool showBox = false);
    void adjustColorFloorState(int box, Coins collected);
    /// Gives the time when the move is over.
    double moveFloorToNextIndex(int box, double start);
    double moveToNextIndex(int box, double start);
    void fadeOutColorFloors(double seconds = 0.3);
    void setTheTbString(Coins collected);
    void placeTag(int box);
    void playTipEffect();
    void spineOpenBox(int box);
    void spineCloseBox(int box);

    // The free spins, in DurEvezuzuzaFreeSpins.cpp.

    DialogAnswer getFreeSpinStartDialog(const FreeSpinData& data) override;
    void restoreFreeSpins(Value& reply);
    void noteTrigger(Value& rets);
    double breakAllBox(double start);
    void spinRoll();
    void setIndexSelected(int box, bool isFinal);
    void spineBreakBox(int box, double start, Cells cells, Callback<> done);
    double enterFreeSpinFrame(double start, bool animated);
    void playSleigh();
    double changeFreeSpinTotalBet(bool animated, double start);
    void spineAwait();
    void resetNormalTotalBet();
    void adjustWildHoldLayer(const Cells& cells, bool animated);
    void cleanWildHoldLayer(bool immediate);
    bool isHeldWild(CellPos pos) const { return wildHoldList.contains(pos); }
    void showFreeSpinNode(int spinsLeft, bool slideIn) override;
    void adjustFreeSpinsCnt(int count);
    void outFreeSpin();
    void enterFreeSpin() override;
    void hideFreeSpinNode() override;

    int collectBoxIndex = 1;
    Coins collectTotalBet = 0;
    Callback<double(double)> afterWinCalllFunc;
    List<int> initialPics;
    Ref<Sprite> tipNode_gold;
    bool isEnteredFree = false;

    Ref<Layout> frameNode;
    std::array<GiftBox, kBoxes> boxList;
    std::array<Vec2, kBoxes> floorPlaces;
    /// The current floor, the next one during a cross-fade, and that of the fifth box.
    Ref<Sprite> floorFirst, floorSecond, floorLast;
    Ref<Node> tag, effectPic, freeSpinCounter, boxRow;
    Ref<Label> tagLabel, countLabel;

    Value freespinData;
    std::optional<int> freeSpinType;
    List<RollStep> actionList;
    Callback<> startFsCallback;
    std::optional<Bet> fsTotalBet, normalBet;
    Ref<Node> wildHoldLayer;
    std::map<CellPos, Ref<Sprite>> wildHoldList;
};

}
