/*
 * Passes event tokens, revenue and on/off switches by method name to the "PluginAdjust" agent,
 * which init() loads when the edition has an app code. Callback events also carry who the player
 * is, read afresh at the time of the event; partner events and revenue go out with the caller's
 * values alone.
 */
#include "plugins/Adjust.h"

#include "Edition.h"
#include "Model/User.h"
#include "plugins/plugin_host.h"
#include "shell/Device.h"

namespace casino {
namespace {

// Shells with a lower apiVersion get no agent: 20150921 is refused, 20150922 passes.
constexpr int kFirstShell = 20150922;

Value playerParameters() {
    Value parameters = Value::map({{"gameDeviceId", device().imei()}});
    const User& user = User::getInstance();
    // Before a user id is known, the device id goes out alone.
    if (!user.user_id) return parameters;
    return parameters.merge(Value::map({{"spinCount", "0"},
                                        {"gameUserId", std::to_string(*user.user_id)},
                                        {"totalPurchase", numberText(user.total_purchase)},
                                        {"purchaseCount", std::to_string(user.purchase_cnt)}}));
}

}

void Adjust::init() {
    const std::string& appToken = edition().adjust.ADJUST_APP_CODE;
    if (appToken.empty() || config().apiVersion < kFirstShell || plugin::isLocalTestServer()) return;
    if (loadAgent("PluginAdjust")) invoke("initAdjust", {appToken, "production", false});
}

void Adjust::trackCallback(std::string_view token, const Value& params) {
    // The clone keeps the merge off the caller's params.
    if (agent && !token.empty()) invoke("trackCallback", {token, params.clone().merge(playerParameters())});
}

void Adjust::trackRevenue(std::string_view token, Price amount, std::string_view currency) {
    if (!token.empty()) invoke("trackRevenue", {token, amount.text(), currency});
}

void Adjust::trackPartnerCallback(std::string_view token, const Value& params) {
    if (!token.empty()) invoke("trackPartnerCallback", {token, params});
}

void Adjust::setEnabled(bool on) {
    invoke("setEnabled", {on});
}

void Adjust::setOfflineMode(bool on) {
    invoke("setOfflineMode", {on});
}

}
