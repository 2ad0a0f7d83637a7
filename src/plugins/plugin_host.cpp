#include "plugins/plugin_host.h"

#include "Prelude.h"
#include "sdk/PluginManager.h"

namespace casino::plugin {
namespace {

constexpr std::string_view kCrashReporter = "Bugly";

}

void buglySetUserId(std::string_view userId) {
    if (const auto reporter = sdk::plugins().loadPlugin(kCrashReporter)) reporter->invoke("setUserId", userId);
}

void buglyReportException(std::string_view message, std::string_view traceback) {
    if (const auto reporter = sdk::plugins().loadPlugin(kCrashReporter))
        reporter->invoke("reportException", message, traceback);
}

}
