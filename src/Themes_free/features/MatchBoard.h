#pragma once

/// The board of twenty face-down tiles that opens before free spins. Each tap turns a tile over on the server's next
/// item, which marks one of six prizes, or all of them for a wild; the first prize with three marks is won. The
/// remaining tiles then show the server's other items, and the board hands the prize back.

#include "UI/common/LayoutNode.h"

#include <optional>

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

/// A run of pictures in place of a clip: additive, at a point from the centre of what it plays on.
struct MatchFrames {
    /// In the machine's folder, with "%d" for the number.
    std::string pattern;
    int count = 0;
    double fps = 12;
    Vec2 at = {};
    double scale = 1;
};

/// A glowing picture that blinks over tiles and marks in place of the looping clips.
struct MatchBlink {
    /// In the machine's folder.
    std::string blinkPath;
    /// Plays on a winning prize's third mark as each of its blinks begins.
    std::optional<MatchFrames> thirdMark = {};
};

/// The board's art and timings, which the machines that have it draw in their own way.
struct MatchBoardLook {
    /// In the machine's folder.
    std::string layout = "bonusgame/MainScene.csb";
    std::string openSound = "s5";
    std::string music = "s0";
    /// Of the whole board, and what its root grows to as it opens.
    /// Absent: the layout's own.
    std::optional<double> boardScale = 0.625;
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
    /// Once for each tap that turns a tile; empty for none.
    std::string tapSound = "";
    /// Absent: a turned tile's pictures grow to their own scale.
    std::optional<double> faceScale = {};
    /// Frames in place of the tap, mark and winning-mark clips.
    std::optional<MatchFrames> tapFrames = {}, markFrames = {}, winFrames = {};
    /// With it, the tiles blink as the board opens, and the marks blink where the clips would loop.
    std::optional<MatchBlink> blink = {};
    /// How long a particle stays once it has arrived and faded.
    double particleLinger = 2;
    /// From the hand-back to the board's removal.
    double removeAfter = 0.5;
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
    /// The frames if the look has them, else the clip.
    void playEffect(Node& on, const std::optional<MatchFrames>& frames, const std::string& clip);
    void playFrames(Node& on, const MatchFrames& frames);
    /// `count` blinks of the look's picture over the node, for ever when negative.
    void addblinkNode(Node& node, double scale = 1, double timeFactor = 1, int count = 2);
    bool isThirdMark(const Node& node) const;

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
