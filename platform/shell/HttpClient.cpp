/*
 * Hands each request to the transport and keeps the transfer with its callback until poll() finds
 * a response, calls back and drops both.
 */
#include "shell/HttpClient.h"

#include "core/Runtime.h"

namespace platform {

void HttpClient::post(std::string url, std::vector<std::string> headers, std::string body, Done done) {
    request({.url = std::move(url), .body = std::move(body), .headers = std::move(headers)}, std::move(done));
}

void HttpClient::request(HttpQuery query, Done done) {
    pending_.push_back({transport_.start(std::move(query)), std::move(done)});
}

void HttpClient::poll() {
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        const auto response = entry->transfer->take();
        // The callback may add a request: a list keeps `entry` valid, and the step onward is taken
        // only afterwards.
        if (response) guarded([&] { entry->done(*response); });
        entry = response ? pending_.erase(entry) : std::next(entry);
    }
}

}
