#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// One reader of outside data. It may refuse its input, but must not crash, hang, leak or throw.
struct Reader {
    std::string_view name;
    void (*read)(std::string_view bytes);
    /// Sound inputs for the fuzzer to start from.
    std::vector<std::string> (*samples)();
};

std::vector<Reader> shellReaders();
/// They need a running Engine whose search path holds the profile.
std::vector<Reader> engineReaders();

}
