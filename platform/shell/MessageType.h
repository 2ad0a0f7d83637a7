#pragma once

namespace platform {

/// The codes of the shell's events.
enum class MessageType {
    socket_open = 2,
    socket_message = 3,
    socket_error = 4,
    socket_close = 5,
    download = 6,
    enter_background = 7,
    enter_foreground = 8,
};

}
