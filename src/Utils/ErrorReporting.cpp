/*
 * Sends an error to the log, the crash reporter, the log collector and, in debug mode, a message
 * box. `handleError` writes the log first, so the error is on record before any reporting begins.
 * Each receiver has its own conditions, and failing those of one does not always rule out the
 * next.
 */
#include "Utils/ErrorReporting.h"

#include "Edition.h"
#include "HotUpdate.h"
#include "Model/User.h"
#include "Utils/Log.h"
#include "Utils/Socket.h"
#include "plugins/Splunk.h"
#include "plugins/plugin_host.h"
#include "shell/Device.h"

namespace casino {
namespace {

constexpr int kLastShellWithoutCrashReporter = 20180606;

bool namesMissingModule(std::string_view message) {
    // The order counts: "module 'a' not found" matches, "not found: module" does not.
    const auto start = message.find("module");
    return start != std::string_view::npos && message.find("not found", start) != std::string_view::npos;
}

void tellCrashReporter(const ErrorReport& error) {
    if (config().BuglyID.empty() || config().apiVersion <= kLastShellWithoutCrashReporter || appDebugMode()) return;
    plugin::buglyReportException(error.message, error.traceback);
}

/// The last three digits carry the edition's number.
std::string playerKey() {
    // Asks for the instance first, so that reporting an error never creates the user.
    if (!User::hasInstance() || quor::potp().server().empty()) return "xxx";
    const User& user = User::getInstance();
    // User 12345 with package 7 becomes 12345007. The two parts stay separable only while the
    // package number is below 1000.
    return std::to_string(1000 * user.user_id.value_or(0) + user.package_id);
}

}

void sendMsgToServer(const ErrorReport& error) {
    // Comes before the early returns, so it also happens on a local test server.
    if (quor::keepsPackVersions() && namesMissingModule(error.message)) forgetScriptVersion();
    tellCrashReporter(error);
    if (plugin::isLocalTestServer()) return;
    if (!edition().has(EditionFlag::ReportsErrors)) return;

    std::string text = fmt::format("id={}, bug=[ (version={}, code_ver:{})SCRIPT ERROR: {} trace:{}]", playerKey(),
                                   config().version, quor::code_ver(), error.message, error.traceback);
    std::erase_if(text, [](char c) { return c == '"' || c == '\''; });
    log::d("sendMsgToServer uid: {}", playerKey());
    log::d("sendMsgToServer info: {}", text);
    if (!appDebugMode()) Splunk::sendErrorData(text);
}

void handleError(const ErrorReport& error) {
    const std::string text = fmt::format("SCRIPT ERROR: {}\n{}", error.message, error.traceback);
    const std::string rule(40, '-');
    log::i("{}\n{}\n{}", rule, text, rule);
    sendMsgToServer(error);
    if (appDebugMode()) device().showMessageBox(text);
}

}
