#pragma once

// A pick game over the reels in which each tile turns up the next jackpot of the server's list, whatever tile it is;
// the first jackpot to turn up often enough is won. The coins come with the result, through the usual steps.

#include "Model/HeldCoins.h"
#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "UI/common/LayoutNode.h"
#include "engine/Label.h"

#include <vector>

namespace casino {

class JackpotPick : public ThemeFeature {
public:
    struct Prize {
        /// As the server names it in the record's list.
        std::string key;
        /// The layout's banner node and its value label, a child of the root.
        std::string banner;
        std::string label;
        /// The folder suffix of its frames: "click_show_" and "click_tip_" followed by this.
        std::string colour;
        /// The place of its amount in the record's `jackpot_game_value`, from 1.
        int valueIndex = 1;
    };

    /// The board on which three of a kind win, whose own layout names tiles, faces and pools. Each field is a way in
    /// which such boards differ; the defaults are those of the tier machines' board.
    struct Match {
        /// What the tiles left unpicked turn up at the end: the record's own list, in tile order; the board's tiles
        /// of each jackpot less the picks of it; or nothing, and they stay closed.
        enum class Left { RecordList, CountedFromBoard, Closed };
        /// The won jackpot: the first to turn up `marks` times, or the last of the list.
        enum class Winner { ThirdMark, LastPick };
        /// Where the tiles of a closed jackpot lie before the first pick: at their place in the record's left list
        /// plus a draw from 1 to the picks; or the same, where each find scans on from the last and adds one more.
        enum class Closed { Offset, WalkingOffset };
        /// How a tile's faces are named: by tag, the jackpot's place times 100 and the face number; by the
        /// jackpot's key and the face number; or one picture child that takes the jackpot's own picture.
        enum class Faces { ByTag, ByKey, Picture };

        Left left = Left::RecordList;
        std::string leftKey = "left_item_list";
        /// With `CountedFromBoard`: the tiles of each jackpot on the board.
        int perJackpot = 4;
        Winner winner = Winner::ThirdMark;
        int marks = 3;
        /// The jackpots, in the order of their places from 1.
        std::vector<std::string> jackpots = {"mini", "minor", "major", "grand", "mega"};
        /// The jackpot that may be closed to the player, and how many of its tiles show so at most.
        std::string closedKey = "mega";
        int closedMost = 3;
        Closed closed = Closed::Offset;

        std::string layout = "csb/jp_game";
        /// The parent of the tiles and pools, and each tile's name from its number.
        std::string tileLayer = "node_game";
        std::string tileName = "{}";
        std::string cover = "close";
        Faces faces = Faces::ByTag;
        std::vector<int> litFaces = {1, 2};
        std::vector<int> dimFaces = {3, 4};
        /// Shown with every dim face, when the tile has it.
        std::string dimBack = {};
        /// The pool rows: a child of the tile layer named by the jackpot, with its marks named by number.
        std::string markName = "{}";
        int tiles = 15;
        /// With `Faces::Picture`: the child, and its picture from the jackpot's key, in the board's folder.
        std::string faceChild = "result";
        std::string facePicture = "result_{}.png";
        /// The amounts that the record gives each jackpot, shown on its row's label; the one jackpot written in full,
        /// the others short. Empty: rows show no amount.
        std::string valuesKey = {};
        std::string valueLabel = "value";
        std::string fullValueOf = "grand";

        /// A start page with its button, before the tiles take touches.
        struct Start {
            std::string panel = "node_start";
            std::string button = "btn_start";
            FrameRange intro = {0, 132};
            double buttonAt = 2.2;
            FrameRange outro = {200, 210};
            FrameRange board = {0, 15};
            std::string sound = "s8";
        };
        std::optional<Start> start = {};

        /// The board lies on the header's layer under the raised header, which keeps the balance in view, until it
        /// hands back.
        bool raisesHeader = false;
        /// The tiles and rows sit this much lower than the layout puts them.
        double tilesLowered = 0;
        /// A light that sweeps every cover in step: each starts at the same point by the anchor, crosses `distance`
        /// to the right in `time`, waits and starts over.
        struct CoverSweep {
            std::string mask = "res/10.png";
            std::string light = "spine/game/ccc.png";
            std::string anchor = "kuang12";
            Vec2 offset = {-200, -180};
            double distance = 2000;
            double time = 6;
            double wait = 4;
        };
        std::optional<CoverSweep> coverSweep = {};

        /// From the board's showing, or from the start.
        double armAt = 2.5;
        /// After each pick, while the reveal runs; 0 lets the next pick come at once.
        double tapPause = 0;
        double pressedScale = 0.9;
        /// A pick plays the tap burst on the cover, waits this long, fades the cover and shows the lit faces; the
        /// jackpot's mark follows `markAfter` later.
        std::string tapClip = "game/dianji";
        double revealAt = 0.5;
        double coverFade = 0.25;
        double markAfter = 0.3;
        double markFade = 0.25;
        std::string markClip = "game/fankui";
        std::string markLoop = "game/xunhuan";
        std::string wonLoop = "game/3zhongjiang";
        double wonAfter = 0.5;
        /// The won loop plays on the row's middle mark, raised over the others, rather than on its last.
        bool wonOnMiddle = false;
        /// Flies from the picked tile to its mark, when given.
        std::string markFlight = {};
        double othersAt = 1;
        double resultAt = 4;
        /// Losers are greyed to this colour at the end.
        std::optional<Color> dimmed = {};

        std::string music = "s5";
        std::string pressSound = "b6";
        std::string markSound = "b7";

        /// The page that shows the won amount and pays it through the collect button. Without it the spin's own steps
        /// pay the jackpot.
        struct Collect {
            /// The page is a second copy of the board's layout; these are its nodes.
            std::string panel = "node_collect";
            std::string label = "lable_coins";
            std::string button = "btn";
            std::string amountKey = "win";
            FrameRange frames = {0, 270};
            std::string sound = "s3";
            /// Up to this the amount is written in full.
            Coins fullUpTo = 1'000'000'000;
            std::string sparkle = "freespin";
            double sparkleAt = 2.3;
            /// A second burst over the page, with the amount raised above it.
            std::string burst = {};
            double burstAt = 1.33;
            double buttonAt = 3;
            double fade = 1;
            /// A light that sweeps the collect button, through its own outline; the light is a picture of the app.
            std::string flashMask = {};
            std::string flashPicture = {};
            /// Slower lights over the button, through a second outline, when given.
            std::string sweepMask = {};
            std::string sweepPicture = {};
            double sweeps = 2;
            /// A clip over the page, with its sound, when given.
            std::string clip = {};
            std::string clipSound = {};
            double clipAt = 0.83;
            double clipScale = 1.25;
        };
        std::optional<Collect> collect = Collect{};

        /// A board drawn in frames rather than clips, that opens and closes by its own timeline: a pick bursts on its
        /// tile, flashes its jackpot's row and lights a mark; at the end the won row glows and the rest greys.
        struct Frames {
            std::string tapBurst = "jackpot_game/click/%d.png";
            int tapFrames = 26;
            double tapFps = 18;
            bool tapAdditive = false;
            /// On the row's child, after the reveal.
            std::string flash = "jackpot_game/fly_light/%d.png";
            int flashFrames = 13;
            std::string flashChild = "fly_light";
            std::string flashSound = "w7";
            double flashAfter = 0.4;
            /// On the won row's child, looping; "{}" is the jackpot.
            std::string glow = "jackpot_game/click_tip_{}/%d.png";
            int glowFrames = 18;
            std::string glowChild = "animate";
            std::string glowSound = "w8";
            double showAfter = 0.1;
            FrameRange enter = {0, 15};
            FrameRange exit = {60, 75};
            double exitTail = 0.2;
            /// The tiles left over turn up their faces over this time.
            double leftFade = 0.5;
            /// From the last pick: the won row glows, all else greys.
            double decideAt = 2.5;
            Color grey = {100, 100, 100};
            double greyTime = 0.3;
        };
        std::optional<Frames> frames = {};
        /// The record's list of picks.
        std::string picksKey = "item_list";
        /// The parent of the rows, when not the tile layer.
        std::string rowLayer = {};
        /// As a pick is revealed; its face fades in over `faceFade`.
        std::string revealSound = {};
        double faceFade = 0;
    };

    struct Rules {
        std::string step = "jackpot_game";
        /// In the machine's folder; the layout is `layout` in it, with the tiles "btn_1" on under "bg".
        std::string folder = "jackpotGame/";
        std::string layout = "jackpotGame.csb";
        std::string itemsKey = "jackpot_game_item";
        int tiles = 16;
        std::vector<Prize> prizes = {};
        /// How often a jackpot turns up to be won; a banner has a marker "jb_1" on for each.
        int wins = 3;
        /// The banner's markers, by number from 1.
        std::string marker = "jb_{}";
        /// Else the value label is found anywhere under the root.
        bool labelInBanner = false;
        /// The folder prefix of the reveal frames, followed by the prize's colour.
        std::string revealPrefix = "click_show_";
        /// The record's list of what the tiles left unpicked show once the game is won, each as this picture of its
        /// reveal folder, this long after the last pick. Empty: they stay closed.
        std::string leftKey = {};
        std::string leftPicture = "m3.png";
        double leftAt = 3;
        FrameRange enter = {0, 15};
        FrameRange exit = {60, 75};
        int revealFrames = 46;
        int markerFrames = 31;
        int blinkFrames = 14;
        double markerAt = 2.6;
        double rearmAt = 2.5;
        double winWait = 5;
        double blinkAt = 3;
        std::string revealSound = "j2";
        std::string markerSound = "j3";
        std::string music = "s0";
        Color dimmed = {200, 200, 200};
        /// Set: the match board of its rules is played, and the rules above it only name the step and the list.
        std::optional<Match> match = {};
    };

    JackpotPick(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    /// The lightning twins' board: twelve tiles turn up three jackpots, four of each, and the last pick wins; each
    /// twin sets only what differs.
    static Rules twelveTileMatch();

    void onInit() override;

    const Rules& rules() const { return rules_; }

    /// Runs as the game opens, as a new meter period is asked for.
    Callback<> beforeOpen;
    /// May rewrite the record's list of reveals before the game opens.
    Callback<void(Value&)> prepare;
    /// Opens the machine's own game in place of the board; that game hands the spin on as it closes.
    Callback<void(Value&)> open;
    /// For the match board: whether the closed jackpot is out of the player's reach this time.
    Callback<bool()> isClosed;
    /// Runs before the match board shows, and calls its continuation when the board may come.
    Callback<void(Callback<>)> intro;
    /// The match board has been collected, with the won jackpot (empty when none turned up often enough); the spin
    /// goes on after it.
    Callback<void(const std::string&)> finished;
    /// A jackpot has lit its last mark on the board.
    Callback<void(const std::string&)> marksFull;
    /// The match board's page of the won amount has come up.
    Callback<> resultShown;
    /// A framed match board has decided its jackpot, before it closes.
    Callback<void(const std::string&)> decided;

    /// Whether the record names a won jackpot: its list is not empty and ends in a prize's key.
    bool namesWinner(const Value& record) const;

private:
    void jackpot_game(Value& rets);
    void openMatch(Value record);

    const Rules rules_;
};

/// The board of tiles with the jackpot banners above it. It swallows every touch while it is up.
class DuzeveJackpotGame final : public LayoutNode {
public:
    DuzeveJackpotGame(Theme& owner, const JackpotPick::Rules& rules, Value record, Callback<> done);

    void show();

    /// The picks so far, by tile.
    const List<int>& picked() const { return selectList; }

private:
    struct Banner {
        const JackpotPick::Prize* prize = nullptr;
        Ref<Node> node;
        std::vector<Ref<Node>> markers;
        Ref<Label> value;
    };

    void loadControls() override;
    void initLayout();
    void initEvent();
    void onEveShowResult(int index);
    void setAllTouchEnabled(bool enabled, std::optional<Color> colour = {});
    void onEveExit(const Banner* won = nullptr);
    void showLeftItems();
    Banner* bannerOf(std::string_view key);

    Ref<Theme> theme;
    const JackpotPick::Rules& rules_;
    Value data;
    std::string csbPath;
    Callback<> callback;
    Ref<Node> root_;
    std::vector<Ref<Control>> buttons;
    std::vector<Banner> nodeList;
    std::map<std::string, int> selectCount;
    List<int> selectList;
};

/// What a match board shows before the first pick and at its end, worked out from the record alone.
namespace match_pick {

/// The tiles, from 1, on which the closed jackpot shows before the first pick, and the left list without those
/// entries. `draw` is the draw from 1 to the number of picks.
struct Closing {
    std::vector<int> tiles;
    List<std::string> left;
};
Closing closeTiles(const JackpotPick::Match& match, List<std::string> left, int draw);

/// The jackpot won by these picks; empty when none is.
std::string winnerOf(const JackpotPick::Match& match, const List<std::string>& picks);

/// What each tile still closed at the end turns up, in tile order, from the tiles that are open.
List<std::string> leftOver(const JackpotPick::Match& match, const List<std::string>& picks,
                           const List<std::string>& recordLeft, int closedTiles);

}

/// The match board: fifteen covered tiles, each pick of which turns up the next jackpot of the server's list, and a
/// row of marks for each jackpot. It swallows every touch while it is up.
class JackpotMatchBoard final : public LayoutNode {
public:
    JackpotMatchBoard(Theme& owner, const JackpotPick::Match& match, Value record, bool closed,
                      Callback<void(const std::string&)> done, Callback<void(const std::string&)> full = {},
                      Callback<> resultShown = {});

    void show();
    /// The same, with what runs once the won jackpot is shown.
    void showDeciding(Callback<void(const std::string&)> decided);
    /// The start page, for a board that has one; its button opens the tiles.
    void showStartLayer();
    int picks() const { return cnt; }
    /// For a board with `Frames`: runs once the won jackpot is shown, before the board closes.
    Callback<void(const std::string&)> onDecided;

private:
    struct Tile {
        Ref<Node> node;
        Ref<Node> cover;
        /// The cover's light, which a pick moves onto the lit face.
        Ref<Node> sweep;
        bool isOpen = false;
        /// The jackpot that a pick turned up here.
        std::string picked;
    };
    struct Row {
        Ref<Node> node;
        std::vector<Ref<Node>> marks;
        int count = 0;
    };

    void loadControls() override;
    void initGameLayout();
    void initResultLayout();
    Ref<Node> sweepCover(Node& cover);
    void armTiles();
    void onTap(int tile);
    void toOpen(int tile, const std::string& key, bool picked);
    void showFaces(Tile& tile, const std::string& key, const std::vector<int>& faces);
    void addCnt(const std::string& key, int tile);
    void restartLoops();
    void showOthers();
    void showResult();
    void collect(Node& button);
    void decide();
    void closeFramed();
    void flashRow(const std::string& key);
    Ref<Node> faceOf(Tile& tile, const std::string& key, int face) const;
    Ref<Node> dimBackOf(const Tile& tile) const;
    int placeOf(const std::string& key) const;

    Ref<Theme> theme;
    const JackpotPick::Match& match_;
    Value data;
    bool closed_;
    Callback<void(const std::string&)> callback;
    Callback<void(const std::string&)> marksFull_;
    Callback<> resultShown_;
    HeldCoins unpaid_;
    Ref<Node> startLayer;
    Ref<Node> gameLayer;
    Ref<Node> resultLayer;
    std::vector<Tile> nodes;
    std::map<std::string, Row> rNodes;
    std::vector<Ref<Node>> addTxs;
    List<std::string> picked_;
    List<std::string> left_;
    std::string win_key;
    int cnt = 0;
    int closedTiles_ = 0;
    bool finished_ = false;
    /// Picks wait while the last one is revealed.
    bool isPause = false;
    bool collected_ = false;
    bool armed_ = false;
};

}
