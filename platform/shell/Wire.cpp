/*
 * Frames JSON for a byte stream and cuts such a stream back into frames. FrameReader collects
 * bytes in feed, and next is called until it gives nothing; the first error stops both for good.
 */
#include "shell/Wire.h"

#include <fmt/core.h>

namespace platform {
namespace {

constexpr std::size_t kLengthSize = 4;

}

std::optional<std::string> encodeFrame(const Value& frame) {
    return encodeFrameText(frame.toJson());
}

std::optional<std::string> encodeFrameText(std::string_view json) {
    if (json.size() > kMaxFrameSize) return std::nullopt;
    std::string bytes;
    bytes.reserve(4 + json.size());
    // Highest byte first: 300 bytes of JSON give the prefix 00 00 01 2C.
    for (const int shift : {24, 16, 8, 0})
        bytes += static_cast<char>(json.size() >> shift);
    return bytes += json;
}

void FrameReader::feed(std::string_view bytes) {
    if (failed()) return;
    // Used bytes are dropped only here, so next just moves an offset instead of shifting the
    // buffer for each frame.
    buffer_.erase(0, consumed_);
    consumed_ = 0;
    buffer_ += bytes;
}

std::optional<Value> FrameReader::next() {
    const std::string_view waiting = std::string_view(buffer_).substr(consumed_);
    if (failed() || waiting.size() < kLengthSize) return std::nullopt;

    std::size_t length = 0;
    for (const char byte : waiting.substr(0, kLengthSize))
        length = length << 8 | static_cast<unsigned char>(byte);
    // Checked before waiting for the body, so an absurd length fails at once instead of letting
    // the buffer grow.
    if (length > kMaxFrameSize) return fail(fmt::format("a frame of {} bytes is too large", length));
    if (waiting.size() < kLengthSize + length) return std::nullopt;

    auto frame = Value::fromJson(waiting.substr(kLengthSize, length));
    consumed_ += kLengthSize + length;
    if (!frame) return fail("a frame is not JSON");
    if (!frame->isList() || !(*frame)[1].isText()) return fail("a frame does not start with a command name");
    return frame;
}

std::nullopt_t FrameReader::fail(std::string error) {
    error_ = std::move(error);
    return std::nullopt;
}

}
