#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// What our own code throws. The frame loop catches it, reports it and goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    /// The calls that led to the throw, one a line. Slow: the names are looked up only now.
    std::string traceback() const;

private:
    static constexpr int kMaxFrames = 24;
    void* frames_[kMaxFrames];
    int frameCount_;
};

[[noreturn]] void fail(std::string_view message);

}
