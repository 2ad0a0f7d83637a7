#pragma once

#include "UI/Bonus/BonusScene.h"

namespace casino {

/// The reveal of one pick. It plays where the item was, and then removes itself.
class BonusAnimation : public LayoutNode {
public:
    /// Calls `play` or `standIn`, and as a rule adds the scene's `getBonusNumberNode`.
    virtual void show(Node& item, const Value& outcome, Callback<> done) = 0;

protected:
    /// `layout` lies in the machine's folder. A reveal that is made of frames alone needs none.
    explicit BonusAnimation(BonusScene& pickScene, std::string_view layout = {});

    /// Plays a stretch of the layout's timeline over the item.
    void play(Node& item, int firstFrame, int lastFrame, Callback<> done);
    /// Joins the item's parent, and calls `done` after a time.
    void standIn(Node& item, double seconds, Callback<> done);
    /// Keeps an outcome hidden for a time, and then lets it swell by a factor.
    static void growAfter(Node& value, double seconds, double factor);

    Ref<BonusScene> scene;
};

}
