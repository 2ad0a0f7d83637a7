#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The entry into a machine, and its cup ranking.
// TODO(ranking): not built yet; behaves as a closed feature.
class ThemeRankControl : public Singleton<ThemeRankControl> {
public:
    bool isOpen() { return false; }
    bool isOpenInLevel() const { return false; }
};

}
