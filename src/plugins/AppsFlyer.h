#pragma once

#include "Controllers/Controller.h"

namespace casino {

inline constexpr const char* AF_LOGIN = "af_login";

/// The attribution SDK that tracks events by name.
// TODO(analytics): not built yet; behaves as a closed feature.
class AppsFlyer : public Singleton<AppsFlyer> {
public:
    void trackEvent(std::string_view name, const Value& params = {}) {}
};

}
