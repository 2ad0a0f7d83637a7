#pragma once

#include "plugins/AppsFlyerNames.h"
#include "plugins/SdkWrapper.h"

namespace casino {

/// The attribution SDK that tracks events by name.
class AppsFlyer final : public Singleton<AppsFlyer, SdkWrapper> {
public:
    /// Without parameters, two default ones are sent.
    void trackEvent(std::string_view name, const Value& params = {});

private:
    void init() override;
};

}
