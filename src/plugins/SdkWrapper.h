#pragma once

#include "Controllers/Controller.h"

namespace platform::sdk {
class SdkAgent;
}

namespace casino {

/// The base of the wrappers that hold an agent. Without one, calls do nothing and questions answer false or 0.
class SdkWrapper : public Object {
protected:
    /// False when the build has no such plug-in.
    bool loadAgent(std::string_view pluginName);
    void invoke(std::string_view function, std::initializer_list<Value> arguments = {}) const;
    bool invokeBool(std::string_view function, std::initializer_list<Value> arguments = {}) const;
    int invokeInt(std::string_view function, std::initializer_list<Value> arguments = {}) const;

    Ref<sdk::SdkAgent> agent;
};

}
