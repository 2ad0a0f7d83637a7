#pragma once

#include "core/Callback.h"
#include "shell/Transport.h"

#include <list>

namespace platform {

class Files;

/// Fetches single files into the profile. Only whole files appear, and a failure leaves the earlier file alone.
class FileDownloader {
public:
    /// Called once, whatever the outcome, with whether the file was saved.
    using Done = Callback<void(bool)>;

    FileDownloader(HttpTransport& transport, Files& files) : transport_(transport), files_(files) {}

    /// Saves the file as `name` below `folder`. A name that would leave the folder fails without a request.
    void download(std::string url, std::string_view folder, std::string_view name, Done done = {});
    bool isBusy() const { return !pending_.empty(); }

    void poll();

private:
    struct Pending {
        std::unique_ptr<HttpTransfer> transfer;
        std::string path;
        Done done;
    };

    bool save(const std::string& path, const HttpResponse& response);

    HttpTransport& transport_;
    Files& files_;
    std::list<Pending> pending_;
};

}
