#pragma once

#include "plugins/ads/AdsWrapper.h"

namespace casino {

/// The social network's own advertising. No edition chooses it at present.
class FBAds final : public Singleton<FBAds, AdsWrapper> {
private:
    void init() override;
};

}
