#pragma once

#include "Model/HeldCoins.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
class Sprite;
}

namespace casino {

class Theme;

namespace great_bolt {

/// Turns a wheel onto a rotation: a back-swing, a cruise at a drawn speed and an easing tail.
class RollControl {
public:
    static RollControl& getInstance();

    /// Gives the seconds until the wheel rests on `target` degrees, modulo a turn.
    double rollThePanelToTheRotation(Node& panel, double target, Callback<> done = {});
};

/// A wheel's stops: the upper bound of each segment, its value and its highlight, in order round the wheel.
struct WheelSegment {
    double upTo = 0;
    int value = 0;
    int highlight = 0;
};

/// The value and highlight under the pointer of a wheel at a rotation, in degrees clockwise.
WheelSegment segmentAt(const std::vector<WheelSegment>& segments, double rotation);
const std::vector<WheelSegment>& cntSegmentList();
const std::vector<WheelSegment>& mulSegmentList();
/// Where each wheel stops for each of its values; absent for a value that it does not have.
std::optional<double> cntStopRotation(int count);
std::optional<double> mulStopRotation(int multiple);

/// The server's values of a bonus: the wheels stop on them, and only `pool` is paid.
struct BonusTable {
    Coins bet = 0;
    int cnt = 0;
    int mul = 0;
    Coins pool = 0;
};

/// Two wheels, each rolled by its own button onto the server's count and multiplier; the pool is paid once both rest.
class GreatBoltBonusGame final : public LayoutNode {
public:
    GreatBoltBonusGame(Theme& theme, BonusTable data, const std::string& folder, Callback<> finish);

    void show();

private:
    struct Wheel {
        Ref<Node> panel, button, breakEffect, loopEffect;
        List<Ref<Sprite>> blinks;
        bool rolled = false, ended = false, blinking = false;
    };

    void loadControls() override;
    void bindWheel(Wheel& wheel, std::string_view name, int segments);
    void initEvent();
    void beginRefreshLabelBar();
    void refreshLabelBar();
    void showLoopEffect(Wheel& wheel);
    void showBreakEffect(Wheel& wheel);
    double confirm(std::string_view effect, std::string_view frames, const Ref<Label>& label);
    void confirmWin(std::string_view effect, std::string_view frames);
    void tryRollCntPanel();
    void tryRollMulPanel();
    void tryRoll(Wheel& wheel, std::optional<double> target, bool isCount);
    void checkCollectBonusPool();
    using LayoutNode::hide;
    void hide(double delay);
    WheelSegment getCurCntPanelValue() const;
    WheelSegment getCurMulPanelValue() const;
    void flashHighlight(const Wheel& wheel, int highlight);

    BonusTable data;
    Ref<Theme> theme;
    std::string csbPath;
    Callback<> callback;
    Coins curBet = 0;
    Ref<Label> labelBet, labelSum, labelCnt, labelMul;
    Wheel cnt, mul;
    bool refreshTag = false, confirmed = false;
    /// The server's balance has the pool already: a raise before the panel pays must not pay it too.
    HeldCoins unpaid;
};

}
}
