#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

/// The server's announcements, which scroll through a strip under the lobby's header.
class BoradcastManager : public Singleton<BoradcastManager> {
public:
    enum class Type { Urgent = 1, Frequent = 2, Normal = 3 };

    /// Queues a message; see `TickerStrip` for its markup. False while the strip's art is missing.
    bool showBoradcast(std::string_view message, Type type);
    /// Starts the next message once the last one has made room.
    void update();
    /// Lets the next message start at once.
    void clearCurrentMsg() { completeOneMsg_ = true; }

    /// 0 drops all announcements.
    int showBoradcastSetting = 1;

private:
    void init() override;
    void enqueue(std::string_view message, Type type);

    List<std::string> queue_;
    bool completeOneMsg_ = true;
    /// When the last frequent message was accepted.
    double timeCalculator_ = 0;
};

}
