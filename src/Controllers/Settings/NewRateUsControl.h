#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The rate-us prompt.
// TODO(settings): not built yet; behaves as a closed feature.
class NewRateUsControl : public Singleton<NewRateUsControl> {
public:
    void onEnterTheme() {}
};

}
