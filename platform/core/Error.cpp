/*
 * Stores raw return addresses when an error is constructed and turns them into text only when a
 * traceback is asked for.
 */
#include "core/Error.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <cstdlib>

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform {
namespace {

std::string describeFrame(void* address) {
#if __has_feature(address_sanitizer)
    char text[1024] = {};
    // A return address points past its call, so one byte back lands inside the calling
    // instruction.
    __sanitizer_symbolize_pc(static_cast<char*>(address) - 1, "%f %s:%l", text, sizeof text);
    return text;
#else
    char** names = backtrace_symbols(&address, 1);
    std::string text = names ? names[0] : "?";
    // The array and its strings are a single block, so one free is enough, and free accepts null.
    std::free(names);
    return text;
#endif
}

}

Error::Error(const std::string& message) : runtime_error(message), frameCount_(backtrace(frames_, kMaxFrames)) {}

std::string Error::traceback() const {
    std::string text;
    // Frame 0 is the Error constructor itself.
    for (int i = 1; i < frameCount_; ++i) {
        const std::string frame = describeFrame(frames_[i]);
        const bool inLibrary = frame.find(" /usr/") != std::string::npos || frame.ends_with(":0");
        if (!inLibrary) text += fmt::format("  {}\n", frame);
    }
    return text;
}

void fail(std::string_view message) {
    throw Error(std::string(message));
}

}
