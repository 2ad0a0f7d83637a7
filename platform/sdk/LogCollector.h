#pragma once

#include "sdk/Agent.h"

namespace platform::sdk {

/// Stands where the HTTP log collector would: a post is recorded as the call "post" and goes no further.
class LogCollector final : public Agent {
public:
    using Agent::Agent;

    /// `headers` maps names to texts. Nobody learns the outcome.
    void post(std::string_view url, const Value& headers, std::string_view body) const {
        record("post", Value::list({url, headers, body}));
    }
};

}
