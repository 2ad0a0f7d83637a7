#pragma once

#include "Prelude.h"
#include "harness/GameTest.h"
#include "sdk/PluginManager.h"

namespace casino {

using tools::json;

/// A game whose calls into the SDKs can be looked at.
class SdkTest : public tools::GameTest {
protected:
    /// The argument lists with which a function was called, oldest first.
    static Value callsOf(std::string_view agent, std::string_view function) {
        Value found = Value::list();
        for (const sdk::SdkCall& call : sdk::plugins().calls())
            if (call.agent == agent && call.function == function) found.push(call.arguments);
        return found;
    }

    /// The arguments of the app events of that name: name, value and parameters.
    static Value appEvents(std::string_view name) {
        Value found = Value::list();
        for (const Value& arguments : callsOf(sdk::kSocialAgent, "logEvent"))
            if (arguments[1] == name) found.push(arguments);
        return found;
    }

    /// The event texts that went to the log collector.
    static List<std::string> collected() {
        List<std::string> texts;
        for (const Value& post : callsOf(sdk::kLogCollector, "post"))
            texts.push(json(post[3].asText())["event"].asText());
        return texts;
    }

    static void forgetCalls() { sdk::plugins().takeCalls(); }
};

}
