#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

class LobbyScrollItem;
class LobbyThemeControl;

/// The ring of cards. It follows a drag, glides on after a flick, and never snaps to a card.
class LobbyScrollView final : public Layer {
public:
    explicit LobbyScrollView(LobbyThemeControl& catalogue) : ctl_(catalogue) {}

private:
    void init() override;
    void onExit() override;
    void setItemInfos();
    void updateItemsPos(double offset);
    void glide();
    bool onTouchBegan();
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);

    LobbyThemeControl& ctl_;
    List<Ref<LobbyScrollItem>> itemlist_;
    /// Without the drag that is under way.
    double scrollOffsetX_ = 0;
    /// Points a frame.
    double autoSpeed_ = 0;
    bool isTouching_ = false;
};

}
