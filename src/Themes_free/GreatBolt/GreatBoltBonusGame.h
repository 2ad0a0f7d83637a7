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
    void loadControls() override;
    void bindWheel(std::string_view name, int segments, Ref<Node>& panel, Ref<Node>& button, Ref<Node>& breakEffect,
                   Ref<Node>& loopEffect, List<Ref<Sprite>>& blinks);
    void initEvent();
    void beginRefreshLabelBar();
    void refreshLabelBar();
    void showLoopEffect(const Ref<Node>& loopEffect);
    void showBreakEffect(const Ref<Node>& button, const Ref<Node>& breakEffect, const Ref<Node>& loopEffect);
    double confirm(const Ref<Sprite>& effect, std::string_view frames, const Ref<Label>& label);
    void confirmWin(const Ref<Sprite>& effect, std::string_view frames);
    void tryRollCntPanel();
    void tryRollMulPanel();
    /// Turns a wheel onto its stop for the server's value; a value that the wheel lacks rests on its first segment.
    void roll(const Ref<Node>& panel, std::optional<double> target, Callback<> stopped);
    void checkCollectBonusPool();
    using LayoutNode::hide;
    void hide(double delay);
    WheelSegment getCurCntPanelValue() const;
    WheelSegment getCurMulPanelValue() const;
    static void flashHighlight(const List<Ref<Sprite>>& blinks, int highlight);

    BonusTable data;
    Ref<Theme> theme;
    std::string csbPath;
    Callback<> callback;
    Coins curBet = 0;
    Ref<Label> labelBet, labelSum, labelCnt, labelMul;
    Ref<Node> cntPanel, cntRollBtn, cntEBreak, cntELoop;
    Ref<Node> mulPanel, mulRollBtn, mulEBreak, mulELoop;
    Ref<Sprite> cntEffeect, mulEffeect, winEffeect, winEffeect2;
    List<Ref<Sprite>> cntBlinkList, mulBlinkList;
    bool refreshTag = false, rollCntTag = false, rollMulTag = false, cntEndTag = false, mulEndTag = false;
    /// Set once the pool is being collected.
    bool confirmed = false;
    /// While a wheel turns, the segments that pass its pointer flash.
    bool cntPlayBlinkTag = false, mulPlayBlinkTag = false;
    /// The server's balance has the pool already: a raise before the panel pays must not pay it too.
    HeldCoins unpaid;
};

}
}
