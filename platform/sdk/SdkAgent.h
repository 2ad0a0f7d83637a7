#pragma once

#include "sdk/Agent.h"

namespace platform::sdk {

/// A plug-in whose operations are called by name. By itself it only records them, which is all that the analytics
/// and support plug-ins do.
class SdkAgent : public Agent {
public:
    using Agent::Agent;

    /// `agent->invoke("trackEvent", name, parameters)`; an argument is anything that makes a Value.
    template <class... Args>
    void invoke(std::string_view function, const Args&... args) {
        dispatch(function, Value::list({Value(args)...}));
    }
    template <class... Args>
    bool invokeBool(std::string_view function, const Args&... args) {
        return static_cast<bool>(dispatch(function, Value::list({Value(args)...})));
    }
    template <class... Args>
    int invokeInt(std::string_view function, const Args&... args) {
        return dispatch(function, Value::list({Value(args)...})).asInt();
    }

    /// `arguments` is a list. Gives the function's answer, if it has one.
    Value dispatch(std::string_view function, const Value& arguments);

    void setCallback(ResultCallback callback);
    void setDebugMode(bool on) { invoke("setDebugMode", on); }
    void configDeveloperInfo(const Value& info) { invoke("configDeveloperInfo", info); }
    void payForProduct(const Value& order) { invoke("payForProduct", order); }
    virtual std::string pluginVersion() const { return "sandbox"; }

    /// Hands an outcome to the callback on the next frame.
    void report(int code, std::string message = {}) const;

protected:
    virtual Value perform(std::string_view function, const Value& arguments);
    virtual void onCallbackSet() {}

private:
    ResultCallback callback_;
};

}
