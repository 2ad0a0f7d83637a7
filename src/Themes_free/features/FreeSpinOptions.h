#pragma once

// A choice of free-spin options that a scatter award opens: the player picks one, the server hears of it, and the
// option's count of free spins goes into the result for the last step of the spin.

#include "Model/Theme/ThemeFeature.h"
#include "UI/common/LayoutNode.h"

#include <vector>

namespace casino {

struct FrameRange {
    int from = 0;
    int to = 0;

    double seconds() const { return (to - from) / 60.0; }
};

class FreeSpinOptions : public ThemeFeature {
public:
    struct Rules {
        /// In the machine's folder; the layout is `layout` in it, and under "container/di1" the buttons "btn_1" on.
        std::string folder = "freespinGame/";
        std::string layout = "freespinGame.csb";
        /// Free spins by option, the first for "btn_1". The server is told the option's number.
        std::vector<int> spins = {13, 11, 8, 5, 3};
        FrameRange enter = {0, 15};
        FrameRange exit = {50, 65};
        double offsetY = -3;
        /// After the scatters start to animate; also when there is none.
        double scatterWait = 3;
        /// From the choice to the exit frames.
        double closeDelay = 2.1;
        /// In the folder: the flash over the chosen button, which stays on its last frame.
        std::string flash = "click/%d.png";
        int flashFrames = 18;
        double flashLift = 4;
        /// Else the flash stays: it fades once this long has played.
        std::optional<double> flashFadesAfter = {};
        std::string chooseSound = "w2";
        std::string music = "s0";
        Color dimmed = {200, 200, 200};
    };

    FreeSpinOptions(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;

    const Rules& rules() const { return rules_; }

    /// What a scatter of the award plays before the screen opens; by default the machine's own animation. Returns
    /// the seconds it takes.
    Callback<double(CellPos)> animateScatter;

private:
    void free_spins_game(Value& rets);
    void open();

    const Rules rules_;
};

/// The five-option screen. It swallows every touch while it is up.
class DuzeveFreeGame final : public LayoutNode {
public:
    DuzeveFreeGame(Theme& owner, const FreeSpinOptions::Rules& rules, Callback<> done);

    void show();

private:
    void loadControls() override;
    void initEvent();
    void onEveShowResult(int index);
    void onEveExit();

    Ref<Theme> theme;
    const FreeSpinOptions::Rules& rules_;
    std::string csbPath;
    Callback<> callback;
    Ref<Node> root_;
    std::vector<Ref<Control>> buttons;
    bool isSelect = false;
    bool armed = false;
};

}
