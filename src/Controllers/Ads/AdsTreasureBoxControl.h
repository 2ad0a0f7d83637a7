#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class AdsTreasureBox;

/// Puts the chest that offers a video into the lobby and the machines.
class AdsTreasureBoxControl : public Singleton<AdsTreasureBoxControl> {
public:
    /// Starts the download when only the pack is missing.
    bool isReady();
    void showAdsBox();

    /// The box made last. A machine may hide it during its features.
    Ref<Node> adsBox;

private:
    static void place(AdsTreasureBox& box);
};

}
