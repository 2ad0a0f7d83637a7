#pragma once

#include "UI/common/LayoutNode.h"

#include <optional>
#include <utility>
#include <vector>

namespace casino {

/// The points towards the next blast pick, beside the footer of a machine; a full bar opens the board.
class BlastThemeNode : public LayoutNode {
public:
    static constexpr double kBarLow = 6;
    static constexpr double kBarHigh = 316;

    explicit BlastThemeNode(int themeId);

    void show(Node& parent);
    void showTips(bool shown);
    void setExtraPickCount();
    void updateProgress(bool animate);
    void enableButtons(bool on);
    void openBlast(bool automatic, int source);

    /// The bar's height for capped points 0 to 100.
    static double heightFor(int points);
    double barHeight() const { return height_; }

    /// Where the footer stood the node and at what size, before the widgets beside the reels first moved it: each
    /// pass of their placing starts from there, so that the node comes back once the room has.
    struct Home {
        Vec2 position;
        double scale = 1;
    };
    std::optional<Home> home;
    /// Where its tip stands within it at home: a tab at the screen's edge stands the tip beside it instead.
    std::optional<Home> tipHome;
    /// The placing left it out for want of room, and shows it again where room comes.
    bool leftOut = false;

    /// How far its root stands from where it stands slid in. The placing beside the reels measures the node slid in,
    /// so that it stands by its own spot and a slide out keeps its way past the screen's edge.
    Vec2 slidBy() const;
    /// Stands the root that far from where it stands slid in; none brings the node back in at once.
    void setSlidBy(Vec2 offset);
    /// Where it stands as a tab at the screen's edge, the strip that shows reads as a tab: the buttons, the bomb and
    /// the bar that its inner edge would cut move whole into it, a little smaller where they must, and its time left,
    /// which would read cut, hides. It covers what it covered. Elsewhere, or slid out, it stands as laid out.
    void standTabFace();
    /// Back as laid out, to be measured and placed.
    void clearTabFace();
    /// The strip `[from, to]` that shows of it, in the world, where it stands as a tab at the screen's edge.
    std::optional<std::pair<double, double>> tabStrip() const;

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void setProgress(double height);
    void slide(bool out);
    /// The share of its way that the node slides out.
    double slideShareOut() const;
    /// Shows the arrow that moves the node the other way from where it stands.
    void showArrows();
    /// The node slides out past the screen's right edge where it stands as a tab there, else past the left.
    void standSlideSide();
    void openFromButton();

    int themeId_;
    double height_ = kBarLow;
    bool slidOut_ = false;
    double slideShare_ = 1;
    bool moving_ = false;
    /// Where the root stands slid in, known from its first slide on.
    std::optional<Vec2> rootIn_;
    bool slideShown_ = false;
    /// It slides out to the right, from a tab at the screen's right edge.
    bool outRight_ = false;
    struct MovedPart {
        Ref<Node> part;
        Vec2 was;
        double scale = 1;
    };
    /// What its tab's face moved into the strip, and the texts it hid.
    std::vector<MovedPart> tabMoved_;
    std::vector<Ref<Node>> tabHidden_;
    /// The strip that its tab's face stands for: wherever else it comes to stand, its face follows.
    std::optional<std::pair<double, double>> tabFaceStrip_;
};

}
