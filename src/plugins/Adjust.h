#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The attribution SDK.
// TODO(analytics): not built yet; behaves as a closed feature.
class Adjust : public Singleton<Adjust> {
public:
    /// An empty token is not tracked.
    void trackEvent(std::string_view token) {}
    void trackCallback(std::string_view token, const Value& params) {}
};

}
