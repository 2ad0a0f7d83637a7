#pragma once

#include "core/Current.h"
#include "sdk/SdkAgent.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

class AndroidBridge;
class LogCollector;
class SocialAgent;
class WindowsPayments;
class WindowsSocial;

// The names of the agents that are not loaded by name, for setMode and in the record of calls.
inline constexpr std::string_view kSocialAgent = "Social";
inline constexpr std::string_view kUserPlugin = "User";
inline constexpr std::string_view kAndroidBridge = "AndroidBridge";
inline constexpr std::string_view kWindowsPayments = "WindowsPayments";
inline constexpr std::string_view kLogCollector = "LogCollector";

struct SdkCall {
    std::string agent;
    std::string function;
    Value arguments; ///< a list

    Value toValue() const;
};

/// Owns the sandbox agents and records what the client gives them. It needs a runtime, a shell and an engine that
/// outlive it.
class PluginManager : public Current<PluginManager>, public Object {
public:
    PluginManager();
    ~PluginManager() override;

    // Each of these gives the same agent every time, and none when it is absent or the device has no such thing.

    Ref<SdkAgent> loadPlugin(std::string_view name);
    /// On Android and iOS.
    Ref<SocialAgent> socialAgent();
    /// Tells its callback about the social session (SocialAgent::SessionCode).
    Ref<SdkAgent> userPlugin();
    Ref<AndroidBridge> androidBridge();
    Ref<WindowsPayments> windowsPayments();
    Ref<WindowsSocial> windowsSocial();
    Ref<LogCollector> logCollector();

    /// Whoever holds an agent that is made absent later sees it fail.
    void setMode(std::string_view agent, AgentMode mode);
    AgentMode mode(std::string_view agent) const;

    /// The latest calls since the last takeCalls, oldest first.
    const std::vector<SdkCall>& calls() const { return calls_; }
    std::vector<SdkCall> takeCalls();
    void record(SdkCall call);

private:
    template <class T>
    Ref<T> agent(std::string_view name, bool onThisDevice = true);

    std::map<std::string, Owned<Agent>, std::less<>> agents_;
    std::map<std::string, AgentMode, std::less<>> modes_;
    std::vector<SdkCall> calls_;
};

PluginManager& plugins();

}
