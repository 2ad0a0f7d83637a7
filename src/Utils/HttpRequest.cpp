/*
 * Downloads files into the resource folder and calls back once for each accepted request.
 * `request` files the callback under the saved name, then starts the download and perhaps a
 * time-out. Both end in `finish`, where the first to arrive takes the callback and the other finds
 * nothing to do.
 */
#include "Utils/HttpRequest.h"

#include "Config.h"
#include "Utils/Log.h"
#include "Utils/Timers.h"
#include "shell/FileDownloader.h"
#include "shell/Files.h"
#include "shell/MessageType.h"
#include "shell/Shell.h"

namespace casino {
namespace {

bool isFullAddress(std::string_view path) {
    return path.find("http://") != std::string_view::npos || path.find("https://") != std::string_view::npos;
}

}

void HttpRequest::init() {
    server_ = quor::resourceServer();
}

void HttpRequest::downloadFile(std::string_view path, Done done, bool force) {
    // Without a time-out the name stays taken until the downloader answers, and further requests
    // for it are dropped until then.
    request(path, developerConfig().isTestFile(path) ? "test/" : "", std::move(done),
            {.force = force, .noTimeout = true});
}

void HttpRequest::downloadFile_2(std::string_view path, Done done, const DownloadOptions& options) {
    request(path, "", std::move(done), options);
}

std::string HttpRequest::savedName(std::string_view path) {
    return isFullAddress(path) ? hashName(path) : std::string(path);
}

void HttpRequest::request(std::string_view path, std::string_view serverFolder, Done done,
                          const DownloadOptions& options) {
    const std::string name = savedName(path);
    if (callbacks_.contains(name)) return;
    // This answer comes before anything is registered, so the callback runs inside the caller's
    // own call.
    if (!options.force && isSafeName(name) && files().exists(name)) return done(name, true);

    // The ticket keeps a late time-out or answer from ending a later request for the same file.
    const int ticket = ++lastTicket_;
    // Registered before the download starts, so that even an immediate answer finds its entry.
    callbacks_.emplace(name, Waiting{ticket, std::move(done)});
    if (!options.noTimeout)
        TimerCallFunc::getInstance().addCallFunc(call([=, this] { finish(name, ticket); }), options.timeout, *this);

    const std::string address =
        isFullAddress(path) ? std::string(path) : fmt::format("{}{}{}", server_, serverFolder, path);
    Shell::current().downloader().download(address, quor::resourceRoot(), name, call([=, this] {
                                               log::d("download {} {}", static_cast<int>(MessageType::download), name);
                                               finish(name, ticket);
                                           }));
}

void HttpRequest::finish(const std::string& name, int ticket) {
    const auto waiting = callbacks_.find(name);
    // If request 1 timed out and request 2 waits for the same name, the late answer to 1 carries
    // the wrong ticket and is ignored.
    if (waiting == callbacks_.end() || waiting->second.ticket != ticket) return;
    // The callback is copied out and its entry erased before the call, so it may request the same
    // file again.
    const Done done = waiting->second.done;
    callbacks_.erase(waiting);
    done(name, false);
}

}
