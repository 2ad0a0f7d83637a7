#pragma once

#include <string>
#include <sys/types.h>

namespace tools {

/// A display of its own for what is to be measured in a real window when the bench runs without one: an X server
/// in memory, started here and ended with this object. Without the server, none is set up and `name` is empty.
class VirtualDisplay {
public:
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// As DISPLAY names it, as ":99".
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

}
