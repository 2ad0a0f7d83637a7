#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class AdsTreasureBox;
class Theme;

/// Puts the chest that offers a video into the lobby and the machines.
class AdsTreasureBoxControl : public Singleton<AdsTreasureBoxControl> {
public:
    /// Starts the download when only the pack is missing.
    bool isReady();
    void showAdsBox();
    /// Whether a machine entered now gets the chest beside its reels. Starts no download.
    static bool standsIn(const Theme& machine);

    /// The box made last. A machine may hide it during its features.
    Ref<Node> adsBox;

private:
    static void place(AdsTreasureBox& box);
};

}
