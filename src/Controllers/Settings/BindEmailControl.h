#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The prompt to bind an e-mail address.
// TODO(settings): not built yet; behaves as a closed feature.
class BindEmailControl : public Singleton<BindEmailControl> {
public:
    void onEnterTheme() {}
};

}
