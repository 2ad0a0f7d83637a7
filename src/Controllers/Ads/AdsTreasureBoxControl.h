#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The treasure box that offers a video.
// TODO(ads): not built yet; behaves as a closed feature.
class AdsTreasureBoxControl : public Singleton<AdsTreasureBoxControl> {
public:
    void showAdsBox() {}
};

}
