/*
 * Ties an agent to the plug-in manager, which holds its mode and the record of its calls.
 */
#include "sdk/Agent.h"

#include "core/Runtime.h"
#include "sdk/PluginManager.h"

namespace platform::sdk {

bool Agent::isFailing() const {
    // An agent made absent after it was handed out counts as failing too.
    return plugins().mode(name_) != AgentMode::Working;
}

void Agent::record(std::string_view function, const Value& arguments) const {
    plugins().record({name_, std::string(function), arguments.clone()});
}

void Agent::answerLater(const ResultCallback& callback, int code, std::string message) {
    Runtime::current().post(
        plugins().call([callback, code, message = std::move(message)] { callback(code, message); }));
}

}
