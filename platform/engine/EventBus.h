#pragma once

#include "core/Callback.h"
#include "core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The default value names no listener.
enum class EventListenerId : std::uint64_t { None };

/// Sent by the engine when the window is minimised and restored.
inline constexpr std::string_view kEnterBackgroundEvent = "engine.background";
inline constexpr std::string_view kEnterForegroundEvent = "engine.foreground";

/// Named events. A listener lasts until it is removed or the owner of its callback goes.
class EventBus {
public:
    EventListenerId listen(std::string_view name, Callback<void(const Value&)> handler);
    void remove(EventListenerId id);
    /// Runs the listeners at once, in the order in which they were added.
    void dispatch(std::string_view name, const Value& data = {});

private:
    struct Entry {
        EventListenerId id;
        std::string name;
        Callback<void(const Value&)> handler;
    };

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

}
