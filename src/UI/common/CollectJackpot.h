#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
class Progress;
}

namespace casino {

/// A machine's meter of collected symbols, with the pool that a full meter pays. It adds itself to the machine, hidden,
/// and lets touches through.
class CollectJackpot : public LayoutNode {
public:
    /// `artPrefix` is the folder of the meter's files, with its slash.
    CollectJackpot(Ref<Node> theme, std::string artPrefix, Vec2 pos, std::string tipStr = {});

    virtual void show() { setVisible(true); }

    /// Shows the pool, or counts it up from `value` by a positive `delta`.
    virtual void setCollectValue(Coins value, Coins delta = 0);
    /// These three return the seconds until the bar has arrived. A total of 0 changes nothing.
    virtual double setItemNum(int count, int total, bool animated = false);
    virtual double setPercent(double fraction);
    virtual double progressTo(double fraction);

    /// Where collected symbols fly to, in the world.
    virtual Vec2 getObjPos() const;
    /// Flies a spark from `start`, in the machine's space, and raises the meter when it lands.
    virtual void collectItem(Vec2 start, Vec2 offset, int count, int total);
    virtual void showTipNode(std::string_view text);
    /// Shows the tip's bubble anywhere. While `bubble` is still up, it only starts its time again.
    void showBubble(Ref<Node>& bubble, Node& parent, Vec2 corner, int z, std::string_view text) const;
    /// The same for a machine without a meter, with the tip picture of the folder `artPrefix`.
    static void showBubble(std::string_view artPrefix, Ref<Node>& bubble, Node& parent, Vec2 corner, int z,
                           std::string_view text);

    Ref<Node> theme;
    std::string artPrefix;
    std::string tipStr;
    /// The tip's corner, in the icon's space.
    Vec2 offset{22, 46};
    Ref<Node> item;
    Ref<Label> collectValueLabel;

protected:
    void init() override;
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

    Vec2 pos;
    /// The pool label's scale in the layout.
    double fontScale = 1;
    Ref<Progress> progressBar;
    /// Rides on the top of the fill.
    Ref<Node> scaleplate;
    Ref<Label> itemNumLabel;
    double baseY = 0;
    double baseHeight = 0;
    Ref<Node> tipNode;
    /// The tip shown on the machine keeps off the widgets beside the reels, now and once the frame's moves are done.
    void keepTipClear();

private:
    double moveBar(double fraction, double time);
};

}
