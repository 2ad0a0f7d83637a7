#pragma once

#include "Commands.h"
#include "Controllers/Controller.h"

#include <map>

namespace casino {

struct DownloadOptions {
    /// Fetch the file even if it is present.
    bool force = false;
    bool noTimeout = false;
    double timeout = LOAD_MAX_DELAY;
};

/// Fetches single files, by their path on the resource server or by a full address.
///
/// While a request waits, further ones for the same file are dropped with their callbacks.
class HttpRequest : public Singleton<HttpRequest> {
public:
    /// Called once. `alreadyPresent` is false after any download, good or bad: test for the file before using it.
    using Done = Callback<void(const std::string& savedName, bool alreadyPresent)>;

    /// For a file that is present the callback comes at once.
    void downloadFile(std::string_view path, Done done = {}, bool force = false);
    /// The same, but the callback comes at the latest when the time-out ends.
    void downloadFile_2(std::string_view path, Done done = {}, const DownloadOptions& options = {});

    /// The name under which the file is found afterwards: the path itself, or the hash of a full address.
    static std::string savedName(std::string_view path);

private:
    struct Waiting {
        int ticket;
        Done done;
    };

    void init() override;
    void request(std::string_view path, std::string_view serverFolder, Done done, const DownloadOptions& options);
    void finish(const std::string& name, int ticket);

    std::string server_;
    std::map<std::string, Waiting> callbacks_;
    int lastTicket_ = 0;
};

}
