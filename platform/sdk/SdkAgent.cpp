/*
 * Sends named calls through dispatch, which records them before perform answers.
 */
#include "sdk/SdkAgent.h"

#include "core/Runtime.h"

namespace platform::sdk {

void SdkAgent::setCallback(ResultCallback callback) {
    callback_ = std::move(callback);
    onCallbackSet();
}

void SdkAgent::report(int code, std::string message) const {
    // The callback is read when the post runs, so one set in the meantime gets the report.
    Runtime::current().post(call([this, code, message = std::move(message)] { callback_(code, message); }));
}

Value SdkAgent::perform(std::string_view, const Value&) {
    return {};
}

Value SdkAgent::dispatch(std::string_view function, const Value& arguments) {
    record(function, arguments);
    return perform(function, arguments);
}

}
