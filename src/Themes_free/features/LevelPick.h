#pragma once

// A pick game of up to four levels of seven items: each level's pick shows points, collects the points of the level's
// other items, or ends the game. After the fourth level the game always ends, and the points times the bet are paid.

#include "Controllers/Bonus/BonusGame.h"
#include "UI/Bonus/BonusBaseDialog.h"

namespace casino {

class LayoutNode;

/// What a level's value does: above 0 it is points, -1 collects the level's other points, 0 ends the game.
enum class LevelValue { Points, CollectAll, End };

LevelValue levelValueOf(int value);

/// The points that a pick of this value brings, given the level's six other values.
Coins levelPickPoints(int value, const Value& others);

/// A record fresh from the server has its points multiplied; a saved one, which has `clicked_items`, is left alone.
void scaleLevelPoints(Value& record, int times);

/// How the collect screen writes the sum.
enum class LevelFormula {
    /// "1,000 X 25 = 25,000"
    BetTimesPoints,
    /// "25,000 = 1,000 X 25"
    WinEqualsBet,
};

std::string levelPickFormula(LevelFormula form, Coins bet, Coins points, const std::string& winText);

struct LevelPickLook {
    /// In the machine's theme folder, without its ending.
    std::string layout = "csb/game";
    /// A fresh record's points are multiplied by this.
    int pointsTimes = 1;

    // The start stage.
    FrameSpan startIn{0, 100};
    double startArmed = 5.0 / 3;
    std::string startSound = "s2";
    /// Frames played as the start stage leaves, and the wait after them before the board comes.
    std::optional<FrameSpan> startOut = {};
    double boardAfterStart = 0;

    // The board.
    FrameSpan boardIn{10, 110};
    double boardArmed = 11.0 / 6;
    int recoveryFrame = 110;
    double recoveryArmed = 2.0 / 3;
    std::string music = "s5";
    /// Plays this long after a fresh board comes in.
    std::string dropSound = {};
    double dropAfter = 5.0 / 6;
    /// A child of the board shown from the last level on, and a skeleton that loops on it while it shows.
    std::string topBoard = {};
    std::string topBoardClip = {};
    /// A layer of the whole layout shown while the board is up, for the one beside it.
    std::string boardShadow = {};

    // A change of level.
    std::optional<FrameSpan> levelFrames = {};
    double levelFramesAfter = 0;
    /// Between one item and the next as they take a level.
    double levelStagger = 0;
    /// Played once at each item as it takes a level.
    std::string levelClip = {};
    std::string levelSound = {}, topLevelSound = {};
    /// Above the first level an item's face shows this late, and the item then fades in. On the first level it fades
    /// in at once, as the board's timeline brings it.
    double faceDelay = 0, faceFade = 0.2;
    /// After a level is set, before taps are taken again.
    double tapsAfterLevel = 0;

    // A pick.
    /// Played at the tap.
    std::string tapSound = {};
    /// Played over the picked item: the first for levels 1 and 2, the second for levels 3 and 4.
    std::string pickClip = "click", pickClipHigh = {};
    std::string pickClipSound = {};
    int pickClipZ = 0;
    /// Between the pick's effect and its value.
    double valueAfter = 0.5;
    /// A picked item hides its face under the value.
    bool hidesFaceOnPick = false;
    /// A collect-all hides the face under it.
    bool collectHidesFace = false;
    /// The values of a pick, by kind, and how long after the tap they sound.
    std::string pointsSound = {}, collectAllSound = {}, endSound = {};
    double outcomeSoundAfter = 0;
    /// Sounds of every item that shows a collect-all or an end.
    std::string revealCollectSound = {}, revealTopCollectSound = {}, revealEndSound = {};
    /// The other items show theirs this long after the tap.
    double othersAfter = 1.2;
    /// The positive values that a collect-all took stay bright among the dimmed others.
    bool collectedStayBright = true;
    /// From the tap to the next level or the end. With `waitsForEffect` the pick's own effect comes on top.
    double nextAfter = 2.8;
    bool waitsForEffect = false;

    // Faces of a collect-all: below the last level, and on it for the pick and for the others. On the last level a
    // collect-all pick also gives every end item the top face. Empty: the layout's own.
    std::string collectFace = {}, topCollectFace = {};

    // The level displays beside the board, one per level, numbered from the top.
    bool displays = false;
    /// What flies from a picked collect-all to its display.
    std::string flyingCollect = {};

    /// A figure in "ren", looping, or played again every so many seconds.
    std::string figureClip = {};
    double figureEvery = 0;

    // The collect stage.
    FrameSpan collectIn{10, 115};
    double collectArmed = 23.0 / 12;
    std::string collectSound = "s3";
    FrameSpan collectOut{140, 150};
    LevelFormula formula = LevelFormula::WinEqualsBet;
    /// The win is written short above this.
    Coins winFullUpTo = 100'000'000'000;

    /// The top prize's text on the board; empty leaves the layout's.
    Callback<std::string()> topPrize = {};
    /// When the board comes, and when the win has been collected.
    Callback<> onBoard = {}, onCollected = {};
};

/// The server fixes each level's pick in `items` and the level's six other values in `left_items`. The record keeps
/// the values picked (`clicked_items`) and the points (`bonusPoints`), so that a game resumes at its next level.
class LevelPick : public BonusGame {
public:
    static constexpr int kItems = 7;
    static constexpr int kLevels = 4;

    LevelPick(const BonusGameContext& context, LevelPickLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    int level() const { return currentLevel_; }
    Coins points() const { return points_; }
    /// The bet a reply gave the game, or 0 for a damaged one.
    Coins bet() const;
    Coins win() const;

protected:
    void init() override;

private:
    struct Item {
        Ref<Node> node;
        int index = 0;
        std::optional<int> key;
    };

    std::string art(std::string_view name) const;
    Ref<Node> stage(std::string_view name) const;
    Ref<Node> board() const { return stage("node_game"); }
    Ref<Node> face(const Item& item, int level) const;
    Ref<Node> display(int level) const;
    int picks() const { return data["clicked_items"].size(); }
    Value levelOthers() const;

    void saveBonus();
    void initLayout();
    void initStartDialog();
    void initGameDialog();
    void initCollectDialog();
    void restoreDisplays();
    void playFigure();
    void showTopBoard(bool shown);

    void enterStart();
    void exitStart();
    void enterBoard(bool recovery);
    void bindItem(int index);
    void setLevel(int level);
    void setItemLevel(Item& item, int level);
    void clickItem(int index);
    double showResult(Item& item, std::optional<int> key, bool picked);
    void showValue(Item& item, int key, bool picked, int level);
    void flyCollect(const Item& item, int level);
    void winChili(int level);
    void setLabel(int level, int points);
    std::optional<int> getKey(bool picked);
    void showOtherItemResult();
    void exitBoard();
    void enterCollect();
    void collect();

    const LevelPickLook look_;
    Ref<LayoutNode> layer_;
    Ref<Node> figure_, topBoardLight_;
    List<Item> items_;
    Coins points_ = 0;
    int currentLevel_ = 1;
    /// The level at which the board came, whose faces take the taps.
    int boundLevel_ = 1;
    int showCnt_ = 0;
    std::optional<int> levelPick_;
    bool isClicking_ = true;
    bool gameOver_ = false;
    bool startLeft_ = false, boardLeft_ = false, collected_ = false;
};

}
