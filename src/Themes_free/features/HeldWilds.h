#pragma once

#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeFeature.h"

#include <set>

namespace casino {

/// In free spins a wild grows over its reel and stays there until the round ends. Its frames are "wild/%d.png";
/// at other times a winning wild plays "wild_normal/%d.png" in its cell.
///
/// Made with `CellRules`, it holds cells instead: the scatters that the server lists turn into wilds on a layer over
/// the reels as free spins start, and stay there, under the win animations, until the series ends. A layer beside it
/// holds the landing notes and the scatters' celebrations of one spin.
class HeldWilds : public ThemeFeature {
public:
    /// Frames that flash on the middle of the reel, a moment ahead of the wild.
    struct Herald {
        ImageSeries frames;
        double lead = 0;
    };
    struct Rules {
        /// How far the picture reaches left of and below the reel. Without it the picture is centred.
        std::optional<Vec2> overhang = {};
        int frameCount = 0;
        /// Where the second phase starts, which a quick next spin leaves out. Without it the frames play through.
        std::optional<int> secondPhase = {};
        std::optional<Herald> herald = {};
        /// As the wild appears, and one second later and at each replay.
        std::string growSound = {};
        std::string heldSound;
        /// What a win on the reel plays again.
        int firstReplayFrame = 1;
        int lastReplayFrame = 0;
        /// The seconds for which a new wild is left to grow, after which a win restarts whatever it is doing.
        /// Without them a win replays only a wild that stands still.
        std::optional<double> undisturbedFor = {};
        /// Of a wild that wins in its cell.
        std::string winSound = {};
        /// A held reel is never sped up. For that the component comes before the machine's speed-up rule.
        bool calmsItsReel = false;
    };

    /// What a cell shows beneath a change.
    enum class Beneath {
        Kept,
        Hidden,
        /// The result and the reel take a wild there.
        Wild,
    };
    /// A skeleton that turns a cell: scatter to wild, wild to scatter, or a wild coming into view.
    struct CellChange {
        std::string clip;
        std::string animation = "animation";
        /// Stays on its last frame and holds the cell. Otherwise it goes when done, and a still wild holds the cell
        /// from `stillAfter` on.
        bool stays = true;
        double stillAfter = 0;
        /// The still wild's depth is this less its row.
        int stillDepth = 5;
        Beneath beneath = Beneath::Kept;
        /// Hidden for this long only.
        std::optional<double> hiddenFor = {};
        /// Does nothing on a cell that is held already.
        bool skipsHeld = false;
        bool dropsHeld = false;
        /// The cell's celebration on the feature layer, and its win animation, go first.
        bool dropsCelebration = false;
        bool dropsWinAnimation = false;
        std::string sound;
    };
    struct CellRules {
        /// The result's list of held cells, as [reel, row] pairs.
        std::string listKey = "hold_wild_list";
        bool listFromZero = true;
        /// Where the entry reply has the list: in its `theme_data`, or at the top.
        bool entryListInThemeData = true;
        /// The layers' depths, from that of the reel layer's animation node.
        int holdDepth = -2, featureDepth = -3;
        /// In a series a held cell reads as a wild, whatever the result puts there.
        bool heldReadsAsWild = false;
        /// Held wilds are made opaque again this long after a spin starts, besides at its start.
        std::optional<double> restoresAgain = {};
        /// A still wild is "PREFIX KEY.png".
        std::string stillPrefix = "i_";
        double stillScale = 0.3125;
        CellChange toWild, toScatter, backToWild;
        /// A held wild that comes into view when a series starts without a show of its own.
        std::optional<CellChange> appears = {};
        /// A held wild that turns back into a scatter is celebrated over the win animations.
        bool raisesUnheldScatters = false;
        /// After the changes of the start and the retrigger dialogs, before they end.
        double settle = 1.2;
    };

    HeldWilds(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}
    HeldWilds(Theme& owner, CellRules rules) : ThemeFeature(owner), cells_(std::move(rules)) {}

    bool isHeld(int reel) const { return holds.contains(reel); }
    /// Does nothing outside free spins, or on a reel that is held already.
    void expand(int reel);

    // Held cells. Tags are reel x 10 + row.

    static int tagOf(CellPos pos) { return pos.col * 10 + pos.row; }
    Node& holdLayer();
    Node& featureLayer();
    void clearHoldLayer();
    void clearFeatureLayer();
    bool isHeldCell(CellPos pos);
    /// The message's list, as cells counted from 1; empty without one.
    Cells listedIn(const Value& message) const;
    /// Still wilds of that key, at once; the prefix of their pictures, when not the rules' own.
    void addHoldWilds(const Cells& cells, Symbol key, std::optional<std::string> prefix = {});
    /// For a while, under a win animation.
    void hideHoldItem(CellPos pos, double seconds);
    void runS2ToWild(CellPos pos);
    void runWildToS2(CellPos pos);
    void runS3ToWild(CellPos pos);
    void runSpeToWild(CellPos pos);
    /// Whether a celebration at the cell goes over the win animations.
    bool raised(CellPos pos) const { return needHighZOrder.contains(pos); }
    /// Puts back the held wilds of an entry in the middle of a series, and remembers them as its first list.
    void restore(const Value& reply, std::optional<std::string> prefix = {});
    /// The first list of the series; a retrigger does not change it.
    const Cells& firstList() const { return cache_hold_wild_list; }
    void setFirstList(Cells cells) { cache_hold_wild_list = std::move(cells); }
    bool enteredFree() const { return enteredFree_; }
    /// The "s3" cells of the result, as it reads after the held cells.
    const Cells& s3Cells() const { return s3_list; }
    /// For a series that no result of the reels opened.
    void setLastResult(Value result) { batch_spin_data = std::move(result); }

    /// The start: the listed cells turn wild. Gives the wait before the series may begin.
    double turnListedWild();
    /// The retrigger dialog's waits, before it opens and after its changes.
    std::pair<double, double> moreWaits() const;
    /// Runs the retrigger dialog on the machine: `open` after the first wait, `close` `shownFor` after that, when
    /// the cells change too, and `done` once they have settled.
    void playMore(double shownFor, Callback<> open, Callback<> close, Callback<> done);

    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;

    std::optional<double> animateWild(int reel, const Rows&) override;
    /// Animates a winning cell, or the wild over it.
    bool drawPayLineItem(CellPos pos, const WinShow& show) override;
    std::optional<bool> checkSpeedUp(int reel) const override;
    void runWildAction(CellPos pos, const WinShow& show) override {
        if (!cells_) animateWin(pos, show);
    }
    void cleanStatus() override { flogs.clear(); }
    void hideFreeSpinNode() override;

private:
    void animateWin(CellPos pos, const WinShow& show);
    void flashReel(int reel);
    void grow(Sprite& wild, int reel);
    void replay(int reel);
    Vec2 reelCorner(int reel) const { return {theme.getColWidth() * (reel - 1), 0}; }
    Vec2 reelMiddle(int reel) const { return theme.getCellPos((theme.row + 1) / 2.0, reel); }

    void change(CellPos pos, const CellChange& how, bool tagged);
    Ref<Node> heldAt(CellPos pos);

    const Rules rules_;
    std::optional<CellRules> cells_;
    Ref<Node> holdLayer_, featureLayer_;
    std::set<CellPos> needHighZOrder;
    Cells cache_hold_wild_list, s3_list;
    Value batch_spin_data;
    bool enteredFree_ = false;
    std::map<int, Ref<Sprite>> holds;
    /// The reels whose wild is still left to grow.
    List<int> flogs;
};

}
