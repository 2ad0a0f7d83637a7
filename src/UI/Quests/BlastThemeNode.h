#pragma once

#include "UI/common/LayoutNode.h"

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

    /// Left out because the machine leaves it no room beside its reels, at any of its sizes.
    bool crowdedOut = false;

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void setProgress(double height);
    void slide(bool out);
    void openFromButton();

    int themeId_;
    double height_ = kBarLow;
    bool slidOut_ = false;
    bool moving_ = false;
};

}
