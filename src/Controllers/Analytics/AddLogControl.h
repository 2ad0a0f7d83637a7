#pragma once

#include "Controllers/Controller.h"

namespace casino {

enum class LogTarget { Facebook, Mixpanel, Nuvi };

/// Routes a named event to the analytics services, trimmed to the parameters that each of them keeps. Fire and forget.
class AddLogControl : public Singleton<AddLogControl> {
public:
    struct Event {
        LogTarget target;
        std::string_view name;
    };

    /// `addLog({{LogTarget::Facebook, "Leave Slot"}, {LogTarget::Mixpanel, "10OUT_THEME"}}, params)`
    void addLog(std::initializer_list<Event> events, const Value& params = {});
    void addLog(LogTarget target, std::string_view name, const Value& params = {}) { addLog({{target, name}}, params); }
};

}
