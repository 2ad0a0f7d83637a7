/*
 * Starts the "PluginAppsFlyer" agent with the edition's key and forwards named events to it.
 */
#include "plugins/AppsFlyer.h"

#include "Edition.h"
#include "plugins/plugin_host.h"

namespace casino {

void AppsFlyer::init() {
    const std::string& key = edition().AF_DEV_KEY;
    const std::string& appStoreId = edition().AF_IOS_APP_ID;
    // iOS needs both the key and the store id; elsewhere the key is enough.
    if (key.empty() || (plugin::isIOS() && appStoreId.empty()) || !loadAgent("PluginAppsFlyer")) return;
    if (plugin::isIOS())
        invoke("initIOS", {key, appStoreId});
    else
        invoke("init", {key});
}

void AppsFlyer::trackEvent(std::string_view name, const Value& params) {
    if (params) return invoke("trackEvent", {name, params});
    // The map given here passes the test above, so this call to itself happens just once.
    trackEvent(name, Value::map({{AF_InApp_Param_CONTENT_ID, "1234567"}, {AF_InApp_Param_CONTENT_TYPE, "category_a"}}));
}

}
