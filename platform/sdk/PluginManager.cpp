/*
 * Hands out the sandbox agents by name, making one on its first request and keeping it in a map.
 * The getters all go through agent, which looks at the device and the mode before it touches the
 * map. The agents in turn come back here to ask for their mode and to record their calls.
 */
#include "sdk/PluginManager.h"

#include "sdk/AdAgent.h"
#include "sdk/AndroidBridge.h"
#include "sdk/LogCollector.h"
#include "sdk/SocialAgent.h"
#include "sdk/StoreAgents.h"
#include "sdk/SupportAgent.h"
#include "sdk/WindowsPayments.h"
#include "shell/Shell.h"

#include <algorithm>
#include <array>

namespace platform::sdk {

namespace {

/// Nobody takes the calls in an ordinary run, so the older half is dropped at this size.
constexpr std::size_t kMaxCalls = 4000;

constexpr std::array kAdPlugins{"PluginAdmob",      "PluginAdcolony", "PluginApplovin", "PluginVungle",
                                "PluginChartboost", "PluginFBAds",    "PluginNuvi"};
// These get the plain SdkAgent, which records and does nothing more.
constexpr std::array kRecordingPlugins{"PluginAdjust", "PluginAppsFlyer", "Bugly"};

bool isAmong(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool onAndroid() {
    const TargetPlatform platform = Shell::current().platform();
    return platform == TargetPlatform::Android || platform == TargetPlatform::Amazon;
}

bool onWindowsPhone() {
    return Shell::current().platform() == TargetPlatform::WindowsPhone;
}

}

Value SdkCall::toValue() const {
    return Value::map({{"agent", agent}, {"function", function}, {"arguments", arguments}});
}

PluginManager& plugins() {
    return PluginManager::current();
}

PluginManager::PluginManager() = default;
PluginManager::~PluginManager() = default;

// The type of the first request decides what a slot holds, so one name must not be asked for as
// two unrelated types.
template <class T>
Ref<T> PluginManager::agent(std::string_view name, bool onThisDevice) {
    // The mode is tested on each request. An absent agent stays in its slot, and the same object
    // is given out again once the mode changes back.
    if (!onThisDevice || mode(name) == AgentMode::Absent) return nullptr;
    Owned<Agent>& slot = agents_[std::string(name)];
    if (!slot) slot = create<T>(name);
    return slot.ref().template as<T>();
}

Ref<SdkAgent> PluginManager::loadPlugin(std::string_view name) {
    if (name == "IAPGooglePlay") return agent<AndroidStoreAgent>(name);
    if (name == "IOSIAP") return agent<IosStoreAgent>(name);
    if (name == "IAPPayssion") return agent<WebStoreAgent>(name);
    if (isAmong(name, kAdPlugins)) return agent<AdAgent>(name);
    if (name == "PluginHelpshift") return agent<SupportAgent>(name);
    // The list serves as the device test here, so a name that is in none of the lists gives null.
    return agent<SdkAgent>(name, isAmong(name, kRecordingPlugins));
}

Ref<SocialAgent> PluginManager::socialAgent() {
    return agent<SocialAgent>(kSocialAgent, !onWindowsPhone());
}

Ref<SdkAgent> PluginManager::userPlugin() {
    return agent<SdkAgent>(kUserPlugin, !onWindowsPhone());
}

Ref<AndroidBridge> PluginManager::androidBridge() {
    return agent<AndroidBridge>(kAndroidBridge, onAndroid());
}

Ref<WindowsPayments> PluginManager::windowsPayments() {
    return agent<WindowsPayments>(kWindowsPayments, onWindowsPhone());
}

// Shares its name, and so its mode, with socialAgent. The two device tests are opposites, which
// keeps both types from claiming the one slot on the same platform.
Ref<WindowsSocial> PluginManager::windowsSocial() {
    return agent<WindowsSocial>(kSocialAgent, onWindowsPhone());
}

Ref<LogCollector> PluginManager::logCollector() {
    return agent<LogCollector>(kLogCollector);
}

// The agent need not exist yet; the mode waits under its name.
void PluginManager::setMode(std::string_view agent, AgentMode mode) {
    modes_[std::string(agent)] = mode;
}

AgentMode PluginManager::mode(std::string_view agent) const {
    const auto entry = modes_.find(agent);
    return entry == modes_.end() ? AgentMode::Working : entry->second;
}

std::vector<SdkCall> PluginManager::takeCalls() {
    return std::exchange(calls_, {});
}

void PluginManager::record(SdkCall call) {
    // At 4000 calls the oldest 2000 go and the new one makes 2001. Dropping them in bulk saves
    // moving the whole vector for each further call.
    if (calls_.size() == kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

}
