#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class VIPRoomScrollView;

/// The badge of a tier of the room.
std::string vipBadge(int level);

/// All of the VIP room below the header: the player's standing, the benefits and the list of machines.
class VIPRoomUI final : public LayoutNode {
public:
    VIPRoomUI();

    void show(Node& layer);

private:
    void loadControls() override;
    void showFirstPage(int level, int points);
    void showSecondPage(int level);
    void showDetailData(Node& column, int level);
    void onEnterAnimation(double seconds);
    void rebuild();

    Ref<VIPRoomScrollView> list_;
};

}
