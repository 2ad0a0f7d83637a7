#pragma once

#include "Prelude.h"
#include "engine/Layer.h"

namespace casino {

/// The banner that sweeps across a machine when the coins have run out. It takes every touch meanwhile.
class OutofcoinsView final : public Layer {
public:
    /// Without its pack there is no banner, and `done` is called at once.
    void show(Callback<> done);

private:
    /// Gives the seconds until it is over.
    double playAnimate();
};

}
