#pragma once

#include "core/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A message is a 4-byte big-endian length and that much UTF-8 JSON: the frame [command, payload].
inline constexpr std::size_t kMaxFrameSize = 4 * 1024 * 1024;

/// The bytes of one message; nothing when the frame is too large.
std::optional<std::string> encodeFrame(const Value& frame);
/// The same, for a frame whose JSON text is at hand.
std::optional<std::string> encodeFrameText(std::string_view json);

/// Cuts a byte stream into frames. After bad input it gives no more, and the connection should be closed.
class FrameReader {
public:
    void feed(std::string_view bytes);
    /// The next whole frame: a list that starts with the command name.
    std::optional<Value> next();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Whether a stream that ended here would have been cut inside a message.
    bool hasPartialFrame() const { return consumed_ < buffer_.size(); }

private:
    std::nullopt_t fail(std::string error);

    std::string buffer_;
    std::size_t consumed_ = 0;
    std::string error_;
};

}
