#pragma once

#include "core/Callback.h"

#include <string>
#include <string_view>

namespace platform {

class Files;
class HttpClient;
struct HttpResponse;

/// Fetches single files into the profile. Only whole files appear, and a failure leaves the earlier file alone.
class FileDownloader : public Object {
public:
    /// Called once, whatever the outcome, with whether the file was saved.
    using Done = Callback<void(bool)>;

    FileDownloader(HttpClient& http, Files& files) : http_(http), files_(files) {}

    /// Saves the file as `name` below `folder`. A name that would leave the folder fails without a request.
    void download(std::string url, std::string_view folder, std::string_view name, Done done = {});
    bool isBusy() const { return running_ > 0; }

private:
    bool save(const std::string& path, const HttpResponse& response);

    HttpClient& http_;
    Files& files_;
    int running_ = 0;
};

}
