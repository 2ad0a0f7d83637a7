#pragma once

#include "core/Callback.h"
#include "shell/Transport.h"

#include <list>

namespace platform {

/// Plain HTTP requests, such as the posts to the log collector.
class HttpClient {
public:
    using Done = Callback<void(const HttpResponse&)>;

    explicit HttpClient(HttpTransport& transport) : transport_(transport) {}

    /// `headers` are whole lines: "Name: value".
    void post(std::string url, std::vector<std::string> headers, std::string body, Done done = {});
    void request(HttpQuery query, Done done = {});

    void poll();

private:
    struct Pending {
        std::unique_ptr<HttpTransfer> transfer;
        Done done;
    };

    HttpTransport& transport_;
    std::list<Pending> pending_;
};

}
