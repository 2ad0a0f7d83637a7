#pragma once

// A scatter award that names its free spins by a light running round six cells of counts: the player starts it, and
// it stops on the count that the server has already dealt. It only shows the count; the free-spin step grants it.

#include "Model/Theme/ThemeFeature.h"
#include "UI/common/LayoutNode.h"

#include <deque>
#include <vector>

namespace casino {

class CountChase : public ThemeFeature {
public:
    /// The counts of the cells, the first for cell 1.
    static constexpr int kCounts[] = {25, 7, 3, 15, 10, 5};
    static constexpr std::string_view kLayout = "scattergame/MainScene.csb";

    using ThemeFeature::ThemeFeature;

    /// What a scatter plays before the chase; it gives the seconds it takes.
    Callback<double(CellPos)> animateScatter;

    /// The cell, from 1, that shows a count; none for a count that no cell has.
    static std::optional<int> cellOf(int count);

    void onInit() override;

private:
    void handleFreeSpinGame(Value& rets);
    void open(int count);
};

/// The chase screen. It swallows every touch while it is up, and waits for its start button without a time limit.
class ZerezFreeGame final : public LayoutNode {
public:
    struct Step {
        int index = 0;
        /// Cells a second.
        double curSpeed = 0;
        bool isFinal = false;
    };

    ZerezFreeGame(Theme& owner, std::string csb, int index, int count, Callback<> callback, int enterStart,
                  int enterEnd, int exitStart, int exitEnd, int enterFrame);

    /// The steps of a chase of `laps` full laps that ends on the target.
    static std::deque<Step> generateSpinAction(int laps, int index, int count);

    void show();

private:
    void loadControls() override;
    void initLayout();
    void arm();
    void onEveStartReel();
    void spin();
    void setIndexSelected(int selected);
    void onEveExit();

    Ref<Theme> theme;
    std::string csb;
    int index;
    int count;
    Callback<> callback;
    int enterStart, enterEnd, exitStart, exitEnd, enterFrame;
    Ref<Node> root;
    std::vector<Ref<Node>> buttons;
    Ref<Control> startBtn;
    std::deque<Step> actionList;
    bool armed_ = false;
};

/// The same screen in the machine that calls it by this name.
using ZazuFreeGame = ZerezFreeGame;

}
