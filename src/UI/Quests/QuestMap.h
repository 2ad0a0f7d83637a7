#pragma once

#include "UI/common/LayoutNode.h"

#include <array>
#include <optional>

namespace platform {
class Clip;
}

namespace casino {

/// What sets one quest's map apart from another's: its pack, its pictures and its numbers. The layout's node names
/// are shared: steps "1" to "6", roads "lu1" to "lu6", the box "bx3", the rollers and the upper strip.
struct QuestMapKit {
    static constexpr int kSteps = 6;

    /// The map's layout, with its unrolling timeline.
    std::string layout;
    /// Where its skeletons lie, ending in "/".
    std::string spineFolder;
    /// The radial picture of a node's download ring.
    std::string ringPicture;
    /// The box's opening skeleton, under `spineFolder`.
    std::string boxSpine = "baoxiang/spine";
    /// How far the road panel is pushed left so that the current step shows, by step 1 to 7.
    std::array<double, kSteps + 1> offsets{};
    /// The frames that unroll it, after a short wait.
    int openTo = 45;
    double openDelay = 0.2;
    /// The unrolling ends on the first still frame whose roller distance is above this.
    double openWidth = 0;
    /// A bag's coins are written in full below this, and short from it.
    Coins fullCoinsBelow = 10'000'000'000;
    double scale = 0.5;
};

/// Where the quest stands, as the map draws it. Rewards and stars count by step; their last entry is the box's.
struct QuestMapState {
    int step = 1;
    /// The finished step's road is still to be walked.
    bool toNextAct = false;
    /// The last road whose bag is already collected, where that is not the road before the one still to be walked.
    std::optional<int> collectedUpTo;
    List<Coins> rewards;
    List<std::int64_t> stars;
};

/// What the map asks of its quest.
struct QuestMapHooks {
    /// Plays a sound of the quest's by name.
    Callback<void(std::string_view)> sound;
    /// The current step's node was tapped: enter its room.
    Callback<void(int step)> play;
    /// A walked road's bag was tapped: the quest shows its collect dialog and calls `resume` on its collect.
    Callback<void(int road, Callback<> resume)> collect;
    /// The walk reached the box.
    Callback<> finalBox;
    /// The rollers stopped: the player may scroll.
    Callback<> opened;
};

/// The scroll that unrolls over the lobby: the chain of step nodes along a road, a bag on each stretch, the box at
/// its end, and the walk from a finished node to the next. Each quest gives its kit, state and hooks; what else it
/// puts on the upper strip is its own.
class QuestMap : public LayoutNode {
public:
    enum class QUEST_NODE_STATE { Lock = 1, Open = 2, Complete = 3 };
    using NodeState = QUEST_NODE_STATE;

    QuestMap(QuestMapKit kit, QuestMapState state, QuestMapHooks hooks);

    /// Per cent of the current node's room pack, on its ring; the first call shows the ring.
    void setDownloadPercent(int percent);
    /// Fades out over 3 s, or goes at once.
    void close(bool immediately);
    bool isUnrolled() const { return unrolled_; }
    int roadWidth() const;

private:
    struct Point {
        Ref<Node> node;
        bool isBag = false;
        bool hasStars = false;
        /// The bag's idle skeleton, whose name also names its opening one.
        std::string idle;
    };
    struct Road {
        Ref<Node> node;
        std::vector<Point> points;
        Ref<Node> bag;
        Ref<Node> bubble;
        Ref<Clip> idle;
        Ref<Clip> opening;
        bool waitsForTap = false;
    };
    struct StepNode {
        Ref<Node> node;
        Ref<Node> icon;
        Ref<Node> button;
        Ref<Clip> ring;
    };

    void loadControls() override;
    void initThemeNodes();
    void initRoad();
    void setState(int step, QUEST_NODE_STATE state, bool animate);
    void pressNode(int step);
    void readRoad(int road);
    void dressBag(int road);
    void replaceBagBySpares(int road, std::vector<Point>::iterator bag, bool shown);
    /// `road` 0 is the box.
    void bindBubble(Ref<Node> bag, Ref<Node> bubble, Ref<Node> hint, int road);
    void tapWalkedBag(int road);
    void setRoadVisible(int road, bool visible);
    void toNext(int road);
    void walk(int road, std::size_t point);
    void openBag(int road, std::size_t point);
    void reachEnd(int road);
    void track();
    void stopTracking();
    double offset() const;
    Coins rewardOf(int step) const;
    std::int64_t starsOf(int step) const;
    std::string coinsText(Coins coins) const;
    void sound(std::string_view name) const;

    QuestMapKit kit_;
    QuestMapState state_;
    QuestMapHooks hooks_;
    std::array<StepNode, QuestMapKit::kSteps + 1> theme_nodes{};
    std::array<Road, QuestMapKit::kSteps + 1> road_list{};
    int stepCount_ = 0;
    Ref<Node> scroll_;
    Ref<Node> panel_;
    Ref<Node> clip_;
    Ref<Node> strip_;
    Ref<Node> leftRoller_;
    Ref<Node> rightRoller_;
    Ref<Node> treasureBox;
    Ref<Node> progress_;
    Ref<Node> tracker_;
    double lastWidth_ = -1;
    bool unrolled_ = false;
    bool closing_ = false;
};

}
