#pragma once

// A figure that walks a road towards a goal, and a map of stages that opens by a button and lights up as a stage is
// reached.

#include "Prelude.h"
#include "engine/Node.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"

#include <string>
#include <vector>

namespace casino {

class Theme;
class JackPotLabelUpte;

/// The walker moves along frames of a layout's timeline.
struct RoadLook {
    /// The frame at the end of the road.
    int endFrame = 620;
    /// Seconds for 60 frames of the road.
    double secondsPer60 = 4;
    double timeSpeed = 0.25;
    std::string skeleton;
    double skeletonScale = 2;
    Vec2 skeletonOffset = {0, -177};
    std::string idle = "idle", walking = "walk", arrival = "arrive";
    /// Played at the end, on the layout.
    std::string endSkeleton;
    std::string walkSound = "w_progressive_go", endSound = "w_progressive_end";
};

/// The figure on the road. Its place is a frame of the road's timeline.
class RoadWalker {
public:
    RoadWalker(Theme& theme, RoadLook look);

    void attach(Ref<Layout> road, Ref<Node> figure);
    /// At once, at this share of the road.
    void setPercent(double fraction);
    /// Walks there after `delay`; gives the delay plus the walking time.
    double walk(double fraction, double delay);
    int currentFrame() const { return currentFrame_; }
    Ref<Node> node() const { return figure_; }

private:
    void arrive();

    Theme& theme_;
    RoadLook look_;
    Ref<Layout> road_;
    Ref<Node> figure_;
    Ref<Clip> animation_;
    int currentFrame_ = 0;
};

struct MapLook {
    std::string layout;
    int stages = 20;
    /// Every so many stages is a city.
    int cityEvery = 5;
    /// Timeline frames of opening and closing.
    int openFrom = 0, openTo = 36, closeFrom = 65, closeTo = 85;
    double autoClose = 60;
    /// The grand label's roll: the panel's height, size, shift from the layout's label.
    double labelHeight = 50, labelSize = 31;
    Vec2 labelShift = {-8, -20};
    int grandTimes = 1000;
    std::string openSound = "w_map_open", closeSound = "w_map_close";
};

/// The map of stages. Only its button and the spin start open or close it for the player; an advance opens it and the
/// end of a bonus closes it without changing that.
class ProgressMap {
public:
    ProgressMap(Theme& theme, MapLook look);

    /// Builds it on the machine; it starts closed.
    void build(NodeArg parent, int z, Ref<Node> button, Callback<Coins()> grandValue);
    void runLayoutAction(int from, int to);
    void show();
    void stop();
    /// The next openings stand where the scene's own boards do rather than on the machine, for a board of the scene
    /// that opens over the map.
    void standOnScreen(bool onScreen) { onScreen_ = onScreen; }
    /// The player's tap.
    void toggle();
    /// At spin start: closed at once, without sound.
    void closeForSpin();
    void freshLevel(int rank, bool full);
    /// The advance to `rank`; gives the seconds that the caller waits.
    double toNextLevel(int rank);
    bool isCity(int rank) const { return rank > 0 && rank % look_.cityEvery == 0; }
    int level() const { return level_; }
    /// True while the map counts as closed.
    bool isShow() const { return isShow_; }
    Ref<Layout> layout() const { return map_; }
    void setButtonEnabled(bool enabled);

private:
    Ref<Node> stageNode(int rank) const;
    void setCity(int rank, bool reached);
    void setSmall(int rank, bool reached);
    void cityReached(int rank);
    void fireworks(int rank);

    Theme& theme_;
    MapLook look_;
    Ref<Layout> map_;
    Ref<Node> button_, mask_, actions_;
    Ref<JackPotLabelUpte> grand_;
    Callback<Coins()> grandValue_;
    int level_ = 0;
    /// Open until the build closes it.
    bool isShow_ = false;
    bool onScreen_ = false;
    Vec2 builtAt_;
    double builtScale_ = 1;
};

}
