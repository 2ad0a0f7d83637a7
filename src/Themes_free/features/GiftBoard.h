#pragma once

// A pick board of gift lines that the player climbs from the bottom, one pick a line. The server lists what the picks
// reveal (`items`) and what the other gifts show (`left_items`); the record keeps the gift picked on each line
// (`clicked_lines`), so that a game resumes line by line.

#include "Controllers/Bonus/BonusGame.h"

#include <array>

namespace casino {

class LayoutNode;

/// What a gift holds.
enum class GiftKind {
    Hat,        ///< coins; the climb ends
    SmallArrow, ///< coins; the climb goes on
    BigArrow,   ///< no coins; the climb goes on
};

struct GiftEntry {
    GiftKind kind = GiftKind::BigArrow;
    double value = 0;
};

GiftKind giftKindOf(int itemType);
GiftEntry giftEntryOf(const Value& entry);
/// `value` x `bet` / 10, not rounded.
double giftCoins(const GiftEntry& entry, double bet);
/// Drops a closing mark (a last entry of type 3) from `items`.
void dropClosingMark(Value& record);

/// Hands out the entries in the order of first play: the picks from `items`, the other gifts from `left_items`.
class GiftDeck {
public:
    explicit GiftDeck(Value record) : record_(std::move(record)) {}

    GiftEntry nextPick() { return giftEntryOf(record_["items"][++picks_]); }
    GiftEntry nextOther() { return giftEntryOf(record_["left_items"][++others_]); }
    int picks() const { return picks_; }
    int others() const { return others_; }

private:
    Value record_;
    int picks_ = 0, others_ = 0;
};

/// The gift numbers of each line of a board style, bottom line first.
using GiftLines = List<std::pair<int, int>>;

struct GiftBoardLook {
    /// In the machine's folder, without their endings.
    std::string board = "bonus_gift/board", dialogs = "bonus_gift/dialogs";
    /// By style, from `chosen_idx` + 1.
    List<GiftLines> styles = {{{1, 5}, {6, 10}, {11, 14}, {15, 17}, {18, 19}}, {{1, 5}, {6, 10}, {11, 14}, {15, 17}}};
    std::string giftPrefix = "gift_";
    Color closedTint = Color::grey(144);
    int dialogsIn = 100, dialogsOutFrom = 130, dialogsOutTo = 135, boardIn = 105;
    double startArmed = 1.583, collectArmed = 1.667, boardOpens = 1.75;
    std::string bonusMusic = "s5", startSound = "s11", voice = "w_bonus_voice";
    std::string collectMusic = "s12", jackpotMusic = "s7";
    /// Headers of the skeletons that the board plays.
    std::string burstClip = "gift_burst", decorationClip = "gift_decoration", jackpotBarClip = "gift_jackpot_bar";
    std::string jackpotClip = "gift_jackpot";
    std::string confetti = "bonus_gift/confetti";
    int decorations = 3;

    /// The dialogs' nodes, by style (the collect's jackpot one is number 3). With `collectTitles` there is one collect
    /// node, which shows the first title for a plain win and the second for the jackpot.
    std::string startNode = "node_start_{}", collectNode = "node_collect_{}";
    std::optional<std::pair<std::string, std::string>> collectTitles = {};
    std::string totalLabel = "label_total", jackpotLabel = "label_jackpot";
    /// The markers that move to a line, to the child of that name of the line's node "line_N". The figures follow
    /// the bars. The top bar has no place on the top line.
    struct Marker {
        std::string node, place;
        bool figure = false;
    };
    List<Marker> markers = {
        {"frame_top", "top"}, {"frame_bottom", "bottom"}, {"frame_left", "left", true}, {"frame_right", "right", true}};
    std::string topMarker = "frame_top";
    /// What a gift shows inside, by kind; empty for none. A closed gift shows `closedFaces` and none of `hiddenFaces`.
    std::array<std::string, 3> contentFaces{"maozi", "arrow_s", "arrow_b"};
    List<std::string> closedFaces = {"flower_nor", "liwu_nor"};
    List<std::string> hiddenFaces = {"flower_grey",  "liwu_grey",   "maozi_nor",    "maozi_grey", "arrow_s_nor",
                                     "arrow_s_grey", "arrow_b_nor", "arrow_b_grey", "label_nor",  "label_grey"};
    /// From a live pick: its content, the other gifts of its line, and the next line or the jackpot.
    double revealAfter = 0.7, othersAfter = 2.5, nextAfter = 2.5;
    /// After a hat: the lines not played, and the collect. After the jackpot: the collect.
    double unplayedAfter = 3.5, collectAfterHat = 6, collectAfterJackpot = 9.3;
    double smallArrowScale = 0.7;
    /// Of a pick, beside "b_click" and the one 0.5 s later; empty for none. A hat may stop the music.
    std::string hatSound = "w_bonus_hat", arrowSound = "w_bonus_arrow";
    bool hatStopsMusic = true;
    Coins collectShortFrom = 1'000'000'000;
    /// The board and its dialogs join the header's own layer, under the raised header, rather than the scene.
    bool onHeaderLayer = false;
    /// A stored record was trimmed when it was first dealt; off, it is dealt as stored, so that a list whose last
    /// real pick is a big arrow keeps it after a restart.
    bool trimsResumed = true;
};

/// The board and its start and collect dialogs. A machine derives it for what it does as the game closes.
class GiftBoard : public BonusGame {
public:
    GiftBoard(const BonusGameContext& context, GiftBoardLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    int style() const { return style_; }
    int topLine() const { return look_.styles[style_].size(); }
    double sumCoins() const { return sumCoins_; }
    /// The lines that have their pick.
    int pickedLines() const { return data["clicked_lines"].size(); }
    bool collectsJackpot() const;

protected:
    void init() override;
    /// After the payment, once the boards have gone and done has run.
    virtual void onFinished() {}
    /// The start dialog has opened; the board has come up; its first line is armed; a line is made current.
    virtual void onStartShown() {}
    virtual void onBoardEntered() {}
    virtual void onBoardOpened() {}
    virtual void onLineArmed(int /*line*/) {}
    /// A line's pick is revealed, live or as a game is resumed.
    virtual void onLinePicked(int /*line*/) {}
    virtual void onCollectShown() {}
    /// The jackpot's show, after a top-line arrow, up to the collect.
    virtual void showJackpotWin();
    /// Sends the jackpot counter to the pool in this many seconds.
    void rollJackpotTo(double seconds);
    Ref<Node> gameNode() const;
    Ref<LayoutNode> board() const { return board_; }
    Ref<LayoutNode> dialogs() const { return dialogs_; }
    Ref<Node> giftNode(int number) const { return gifts_[number].node; }
    int giftCount() const { return gifts_.size(); }
    const GiftBoardLook& look() const { return look_; }

private:
    struct Gift {
        Ref<Node> node;
        bool picked = false;
    };

    void dealData(bool trim);
    void saveRecord();
    Ref<Node> gameParent() const;
    void buildStart();
    void buildBoard();
    void buildCollect();
    Gift& gift(int number);
    Ref<Node> face(int number, std::string_view name) const;

    void showStart();
    void closeStart();
    void enterBoard(bool recovery);
    void closeGift(int number);
    void showCurrentByLine(int line, bool animate);
    void addCellTouchEvent(int line, int number);
    void onPick(int line, int number);
    void showLineByIndex(int line, int number, bool live);
    void showPicked(int number, const GiftEntry& entry, bool live);
    void showGrey(int number, const GiftEntry& entry, bool fadeBox);
    void showOtherLine();
    void showJackPotRoll();
    void stepJackpot();
    void showCollect();
    void collect();
    void stopMachineMusic();
    void restartMachineMusic();
    std::string valueText(double coins, bool grey) const;

    GiftBoardLook look_;
    int style_ = 1;
    double sumCoins_ = 0;
    GiftDeck deck_;
    List<Gift> gifts_;
    Ref<LayoutNode> board_, dialogs_;
    Ref<Node> collectNode_;
    std::string collectMusic_;
    double jackpotShown_ = 0;
    double jackpotStep_ = 0;
    bool startExit_ = false, collectExit_ = false, startArmed_ = false, collectArmed_ = false;
};

}
