/*
 * Starts the SDK wrappers that are needed at launch and passes crash data to the reporting
 * plug-in.
 */
#include "plugins/plugin_host.h"

#include "Utils/Socket.h"
#include "plugins/Adjust.h"
#include "plugins/AppsFlyer.h"
#include "plugins/Facebook.h"
#include "plugins/Helpshift.h"
#include "plugins/Mixpanel.h"
#include "plugins/Nuvi.h"
#include "plugins/ads/Adcolony.h"
#include "sdk/PluginManager.h"

namespace casino::plugin {
namespace {

constexpr std::string_view kCrashReporter = "Bugly";

}

void init() {
    Facebook::getInstance();
    AppsFlyer::getInstance();
    Mixpanel::getInstance();
    Nuvi::getInstance();
    Adcolony::getInstance();
    Adjust::getInstance();
    // Created at launch only when the configuration holds a key for it.
    if (!config().HELPSHIFT_API_KEY.empty()) Helpshift::getInstance();
}

bool isLocalTestServer() {
    // Matches the text anywhere in the server's name; other private address ranges are not
    // recognised.
    return quor::potp().server().find("192.168") != std::string::npos;
}

void buglySetUserId(std::string_view userId) {
    // Loading can yield nothing, in which case the user id is dropped without notice.
    if (const auto reporter = sdk::plugins().loadPlugin(kCrashReporter)) reporter->invoke("setUserId", userId);
}

void buglyReportException(std::string_view message, std::string_view traceback) {
    if (const auto reporter = sdk::plugins().loadPlugin(kCrashReporter))
        reporter->invoke("reportException", message, traceback);
}

}
