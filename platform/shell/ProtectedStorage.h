#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Secrets such as the login credential, each sealed in a file that only its owner may read.
class ProtectedStorage {
public:
    ProtectedStorage(std::string_view folder, bool durableWrites);

    /// Empty when there is none, and, with a log line, when the file was tampered with.
    std::string get(std::string_view key) const;
    /// A failed write is logged and answered with false.
    bool set(std::string_view key, std::string_view secret);
    bool remove(std::string_view key);

private:
    std::string pathOf(std::string_view key) const;
    std::optional<std::string> readSealingKey() const;
    std::string makeSealingKey();

    std::string folder_;
    bool durableWrites_;
};

}
