/*
 * Sends named calls to the loaded agent, packing the arguments into one list and converting the
 * result to the type wanted. The wrappers rely on the agent test here instead of repeating it.
 */
#include "plugins/SdkWrapper.h"

#include "sdk/PluginManager.h"

namespace casino {

bool SdkWrapper::loadAgent(std::string_view pluginName) {
    agent = sdk::plugins().loadPlugin(pluginName);
    // A failed load leaves the agent empty, which turns later calls into no-ops.
    return static_cast<bool>(agent);
}

void SdkWrapper::invoke(std::string_view function, std::initializer_list<Value> arguments) const {
    if (agent) agent->dispatch(function, Value::list(arguments));
}

bool SdkWrapper::invokeBool(std::string_view function, std::initializer_list<Value> arguments) const {
    return agent && agent->dispatch(function, Value::list(arguments));
}

int SdkWrapper::invokeInt(std::string_view function, std::initializer_list<Value> arguments) const {
    return agent ? agent->dispatch(function, Value::list(arguments)).asInt() : 0;
}

}
