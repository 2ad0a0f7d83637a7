#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The ticker of announcements.
// TODO(lobby): not built yet; behaves as a closed feature.
class BoradcastManager : public Singleton<BoradcastManager> {
public:
};

}
