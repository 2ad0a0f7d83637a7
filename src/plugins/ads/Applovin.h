/*
 * Adds revenue and event tracking to the common advertising operations, and passes on the user id
 * that AdsWrapper ignores by default.
 */
#pragma once

#include "Model/Numbers.h"
#include "plugins/ads/AdsWrapper.h"

namespace casino {

class Applovin final : public Singleton<Applovin, AdsWrapper> {
public:
    void setUserID(std::int64_t userId) override;

    void trackRevenue(std::string_view transaction, std::string_view productId, Price amount);
    void trackEvent(std::string_view name, const Value& parameters);

private:
    void init() override;
};

}
