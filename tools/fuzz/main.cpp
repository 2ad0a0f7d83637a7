// The libFuzzer target over every reader of outside data. The first byte of an input chooses the reader.

#include "Readers.h"
#include "core/Runtime.h"
#include "engine/Engine.h"
#include "shell/Files.h"
#include "shell/Shell.h"
#include "shell/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <fmt/core.h>
#include <fstream>

namespace tools {
namespace {

using namespace platform;

/// Bad input earns a log line. An error that reaches the top-level handler is a finding.
class StrictDiagnostics : public Diagnostics {
    void logged(LogLevel, std::string_view) override {}
    void resourceMissing(std::string_view) override {}
    void errorReported(const ErrorReport& report) override {
        Diagnostics::errorReported(report);
        std::abort();
    }
};

class Fuzzer {
public:
    Fuzzer() {
        files().addSearchPath(profile_.path());
        for (const Reader& reader : engineReaders())
            readers_.push_back(reader);
    }

    void read(std::string_view input) {
        if (input.empty()) return;
        const Reader& reader = readers_[static_cast<unsigned char>(input.front()) % readers_.size()];
        guarded([&] { reader.read(input.substr(1)); });
    }

    void writeSamples(std::string_view corpus) const {
        for (std::size_t index = 0; index < readers_.size(); ++index) {
            int number = 0;
            for (const std::string& sample : readers_[index].samples()) {
                std::ofstream file(fmt::format("{}/{}-{}", corpus, readers_[index].name, ++number), std::ios::binary);
                file << static_cast<char>(index) << sample;
            }
        }
    }

private:
    StrictDiagnostics diagnostics_;
    Runtime runtime_{{.diagnostics = &diagnostics_}};
    TempFolder profile_;
    Shell shell_{{.profileFolder = profile_.path(), .appFolder = profile_.path(), .durableWrites = false}};
    Engine engine_{{.output = EngineOptions::Output::Offscreen, .frameSize = {32, 18}}};
    std::vector<Reader> readers_ = shellReaders();
};

Fuzzer& fuzzer() {
    static Fuzzer instance;
    return instance;
}

}
}

/// libFuzzer passes over flags with two dashes: "--samples=DIR" fills a corpus with sound inputs.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr std::string_view kSamplesFlag = "--samples=";
    for (int i = 1; i < *argc; ++i) {
        const std::string_view argument = (*argv)[i];
        if (argument.starts_with(kSamplesFlag)) tools::fuzzer().writeSamples(argument.substr(kSamplesFlag.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tools::fuzzer().read({reinterpret_cast<const char*>(data), size});
    return 0;
}
