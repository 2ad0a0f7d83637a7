#pragma once

/// The board of twenty face-down tiles that opens before free spins. Each tap turns a tile over on the server's next
/// item, which marks one of six prizes, or all of them for a wild; the first prize with three marks is won. The
/// remaining tiles then show the server's other items, and the board hands the prize back.

#include "UI/common/LayoutNode.h"

#include <map>

namespace casino {

class Theme;

/// A prize of the board, by the number of its node "ret_N".
struct MatchPrize {
    std::string changeKey;
    int multiple = 2;
};

/// What the board hands back: whether a wild was found, and the prize won.
struct MatchOutcome {
    bool foundWild = false;
    MatchPrize prize;
};

/// The board's art and timings, which the machines that have it draw in their own way.
struct MatchBoardLook {
    /// In the machine's folder.
    std::string layout = "bonusgame/MainScene.csb";
    std::string openSound = "s5";
    std::string music = "s0";
    /// Of the whole board, and what its root grows to as it opens.
    double boardScale = 0.625;
    double grownScale = 1;
    int maskOpacity = 180;
    /// A touch that ends on a tile, and every mark that a tap counts.
    std::string releaseSound = "b3";
    std::string markSound = "b4";
    std::string winSound = "b5";
    /// Of a face-down tile before it turns; of the pictures that a turned tile shows.
    double turnFromScale = 0.65;
    double markScale = 0.19;
    /// Clips in the machine's folder: a tap, a mark, the winning mark, and a prize one mark short.
    std::string tapClip = "bonusgame/dianji/dianji";
    std::string markClip = "bonusgame/fankui/fankui";
    std::string winClip = "bonusgame/3zhongjiang/3zhongjiang";
    std::string nearClip = "bonusgame/xunhuan/xunhuan";
    /// Flies from a tapped tile to the prize's new mark.
    std::string particle = "bonusgame/lizi";
};

class MatchBoard final : public LayoutNode {
public:
    static constexpr int kTiles = 20, kPrizes = 6, kMarksToWin = 3;

    MatchBoard(Theme& theme, const MatchBoardLook& look, Value game, Callback<void(MatchOutcome)> done);

    void show();

    /// The prize of each node "ret_N", and the key of each item code.
    static const List<MatchPrize>& prizes();
    static std::string keyOf(int code);

private:
    struct Tile {
        Ref<Node> node;
        Ref<Node> back;
        bool isOpen = false;
    };
    struct Prize {
        Ref<Node> node;
        MatchPrize rules;
        int marks = 0;
        List<Ref<Node>> marksShown;
    };

    void loadControls() override;
    void initResultNode(int index);
    void initItemNode(int index);
    std::string getKey(bool tapped);
    void onTouchItem(int index);
    void showItem(Tile& tile, const std::string& key, double delay, bool tapped);
    void countFor(Prize& prize, const Tile& tile);
    void addCnt(Prize& prize, double delay);
    void loopNearWins();
    void stopMarkEffects(Prize& prize);
    void showItem_all();
    void showResult();
    void overGame();
    Ref<Node> playOnMark(Node& mark, const std::string& clip, bool loop);

    Ref<Theme> theme_;
    const MatchBoardLook& look_;
    const Value gameData;
    Callback<void(MatchOutcome)> endCallFunc;
    Ref<Node> board_;
    List<Tile> items;
    std::map<std::string, Prize> results;
    int clickTimes = 0;
    int showCnt = 0;
    bool isGameOver = false;
    std::string overResultNode;
    bool isHaveWild = false;
    bool isTouched = false;
};

}
