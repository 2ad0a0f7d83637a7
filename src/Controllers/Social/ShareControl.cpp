/*
 * Hands each share action to the Android bridge, which every method fetches again for each call
 * and tests before use, so that on other platforms the call ends without effect.
 */
#include "Controllers/Social/ShareControl.h"

#include "Config.h"
#include "sdk/AndroidBridge.h"
#include "sdk/PluginManager.h"

namespace casino {
namespace {

/// The bridge where there is an Android side to reach.
Ref<sdk::AndroidBridge> bridge() {
    // The result has to be tested by the caller, since it is empty off Android.
    return quor::isAndroid() ? sdk::plugins().androidBridge() : Ref<sdk::AndroidBridge>();
}

}

void ShareControl::sendSMS(std::string_view text, std::string_view imagePath) {
    if (const auto android = bridge()) android->sendSMS(text, imagePath, true);
}

void ShareControl::sendEmail(std::string_view text, std::string_view imagePath) {
    if (const auto android = bridge()) android->sendEmail(text, imagePath, true);
}

void ShareControl::openApp(std::string_view text, std::string_view imagePath, std::string_view package,
                           std::string_view activity) {
    if (const auto android = bridge()) android->shareViaIntentSend(text, imagePath, package, activity);
}

bool ShareControl::checkAppInstalled(const std::string& package) {
    const auto android = bridge();
    // The bridge answers with an optional, and an empty one counts as not installed.
    return android && android->isAppInstalled(package).value_or(false);
}

void ShareControl::goToMarket(std::string_view package) {
    if (const auto android = bridge()) android->goToMarket(package);
}

void ShareControl::copyText(std::string_view text, std::string_view toast) {
    if (const auto android = bridge()) android->copyText(text, toast);
}

void ShareControl::checkAndOpenApp(std::string_view text, std::string_view imagePath, const std::string& package,
                                   std::string_view activity) {
    // Off Android the check gives false, so the call moves on to goToMarket, which finds no bridge
    // either and does nothing.
    if (checkAppInstalled(package))
        openApp(text, imagePath, package, activity);
    else
        goToMarket(package);
}

}
