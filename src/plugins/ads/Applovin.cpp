/*
 * Loads AppLovin, requests the first video and reports purchases and events in the form each
 * platform expects.
 */
#include "plugins/ads/Applovin.h"

#include "plugins/plugin_host.h"

namespace casino {
namespace {

constexpr int kLastShellWithoutRevenue = 20160707;

}

void Applovin::init() {
    if (!loadAgent("PluginApplovin")) return;
    forwardOutcomes();
    // Comes after forwardOutcomes, so the callback is in place before the first request.
    preload();
}

void Applovin::setUserID(std::int64_t userId) {
    invoke("setUserID", {std::to_string(userId)});
}

void Applovin::trackRevenue(std::string_view transaction, std::string_view productId, Price amount) {
    // Shells up to and including 20160707 are skipped.
    if (config().apiVersion <= kLastShellWithoutRevenue) return;
    Value parameters = Value::map({{"currency", "USD"}, {"amount", amount.text()}});
    // iOS takes the product id inside the parameter map, Android as a separate argument before it.
    if (plugin::isIOS())
        invoke("trackRevenue", {transaction, parameters.set("product_id", productId)});
    else if (plugin::isAndroid())
        invoke("trackRevenue", {transaction, productId, parameters});
}

void Applovin::trackEvent(std::string_view name, const Value& parameters) {
    invoke("trackEvent", {name, parameters});
}

}
