/*
 * Keeps the analytics interface callable while doing nothing: the event, profile and identity
 * methods have empty bodies and drop their arguments. Callers need no check before using it.
 */
#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The product-analytics SDK. No edition loads it, so nothing here has an effect.
class Mixpanel final : public Singleton<Mixpanel> {
public:
    void addLogByCtl(std::string_view name, const Value& params) {}
    void addLoginMixPanelLog(std::string_view name, const Value& params = {}) {}

    void trackEvent(std::string_view name, const Value& params = {}) {}
    void trackCharge(double dollars, const Value& params = {}) {}
    void timeEvent(std::string_view name) {}
    void registerSuperProperties(const Value& properties) {}
    void registerSuperPropertiesOnce(const Value& properties) {}
    void identify(std::string_view id) {}
    void alias(std::string_view alias, std::string_view id) {}
    void flush() {}
    void peopleIdentifier(std::string_view id) {}
    void peopleSet(const Value& properties) {}
    void peopleIncrement(const Value& properties) {}
    // Both tweak lookups answer with an empty optional, which differs from 0 or false. A caller
    // must bring its own default, for example through value_or.
    std::optional<double> floatTweak(std::string_view name) { return {}; }
    std::optional<bool> boolTweak(std::string_view name) { return {}; }
};

}
