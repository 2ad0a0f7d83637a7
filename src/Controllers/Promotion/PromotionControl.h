#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The four-sale offer rotation.
// TODO(promotions): not built yet; behaves as a closed feature.
class PromotionControl : public Singleton<PromotionControl> {
public:
    void onEnterTheme() {}
    void onExitTheme() {}
};

}
