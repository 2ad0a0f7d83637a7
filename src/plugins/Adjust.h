#pragma once

#include "Model/Numbers.h"
#include "plugins/SdkWrapper.h"

namespace casino {

/// The attribution SDK that tracks events by the tokens of `edition().adjust`. An empty token is not tracked.
class Adjust final : public Singleton<Adjust, SdkWrapper> {
public:
    void trackEvent(std::string_view token) { trackCallback(token, {}); }
    /// The player's own parameters outrank the given ones.
    void trackCallback(std::string_view token, const Value& params);
    void trackRevenue(std::string_view token, Price amount, std::string_view currency);
    void trackPartnerCallback(std::string_view token, const Value& params);
    void setEnabled(bool on);
    void setOfflineMode(bool on);

private:
    void init() override;
};

}
