#pragma once

#include "UI/common/LayoutNode.h"

namespace platform {
class Sprite;
}

namespace casino {

class CoinsEggsControl;
class EggPile;

/// The egg machine. Whoever opens it calls `show` and adds it to a scene, whose other controls stay within reach.
class CoinsEggNode final : public LayoutNode {
public:
    explicit CoinsEggNode(CoinsEggsControl& control);

    void show();
    void hide() override { closeByTimeLine(30, 40); }
    void addLayoutNodeEventListener() override {}

    void setAddEggsTime(int seconds);
    void refreshTicket();

private:
    void loadControls() override;
    void onExit() override { unblockTouches(); }
    void addEffects();
    void fillPile();
    void update();
    void countDown();
    void setTime();

    void onDraw();
    void drawOut(Ref<Sprite> egg);
    void unblockTouches();
    void onRefill();
    void showAddEggs();

    CoinsEggsControl& ctl_;
    Ref<EggPile> pile_;
    Ref<Node> touchLayer_;
    /// The tier of the running draw, until one of its eggs has come to rest.
    std::optional<int> drawnTier_;
    int addEggsTime_ = 0;
    int frames_ = 0;
};

}
