#pragma once

#include "core/Callback.h"
#include "shell/PackError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files;
class HttpTransport;
class KeyValueStore;

struct PackRequest {
    /// "DYNAMICALLY_REPLACED_FILE_NAME" in it stands for the version file's name without ".md5".
    std::string packUrl;
    std::string versionUrl;
    /// Inside the profile. The pack's files join those that are already there.
    std::string folder;
    /// When set (64 hex digits), the zip is used only if the file at its address + ".sig" is the signature of
    /// signedPackBytes (shell/Signature.h). An empty or malformed key verifies nothing.
    std::optional<std::string> publicKey{};
    double connectTimeout = 15;
};

/// What a pack's signature covers: its version text, trimmed, a line end, and the zip. With the version inside, an
/// older signed zip cannot pass for a newer version.
std::string signedPackBytes(std::string_view version, std::string_view zip);

/// Exactly one of onSuccess and onError is called, last.
struct PackHandlers {
    Callback<void()> onSuccess{};
    Callback<void(PackError)> onError{};
    Callback<void(int)> onProgress{}; ///< whole percent
};

struct PackManagerOptions {
    /// One frame's amount of unpacking is shared by every pack in hand, instead of given to each.
    bool sharesUnpacking = false;
};

/// Keeps downloadable packs up to date: fetches the version file and, only if it differs from the stored version, the
/// zip. A pack is installed whole or not at all, and its version is stored last.
class PackManager {
public:
    /// Packs are kept in the store of `files`.
    PackManager(HttpTransport& transport, Files& files, KeyValueStore& store, PackManagerOptions options);
    ~PackManager();

    /// When that version file is already being worked on, only the handlers are replaced.
    void update(PackRequest request, PackHandlers handlers = {});
    bool isUpdating(std::string_view versionUrl) const;
    bool isBusy() const { return !jobs_.empty(); }

    /// The version file's content at the last install; empty when there was none.
    std::string storedVersion(std::string_view versionUrl) const;
    void deleteVersion(std::string_view versionUrl);

    void poll();

private:
    class Job;

    Job* findJob(std::string_view versionUrl) const;
    std::string stagingFolder() const;

    HttpTransport& transport_;
    Files& files_;
    KeyValueStore& store_;
    PackManagerOptions options_;
    std::vector<std::unique_ptr<Job>> jobs_;
    /// What may still be unpacked in this frame, by weight, when the packs share it.
    std::size_t unpackLeft_ = 0;
};

}
