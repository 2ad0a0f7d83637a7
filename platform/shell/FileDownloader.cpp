/*
 * Saves the body of an HTTP answer under the profile: the target path is checked before a request
 * goes out, and the client's callback then writes the file and reports to the caller.
 */
#include "shell/FileDownloader.h"

#include "shell/Files.h"
#include "shell/HttpClient.h"
#include "shell/detail/Log.h"

namespace platform {

void FileDownloader::download(std::string url, std::string_view folder, std::string_view name, Done done) {
    // The name is checked by itself too: an empty one with folder "a" would join to "a/", which
    // insideProfile accepts.
    const std::string path = isSafeName(name) ? files_.insideProfile(fmt::format("{}/{}", folder, name)) : "";
    if (path.empty()) {
        logError("refused to download \"{}\": it would lie outside the cache", name);
        Runtime::current().post(call([done] { done(false); }));
        return;
    }
    ++running_;
    http_.request({.url = std::move(url)}, call([this, path, done](const HttpResponse& response) {
                      // Lowered first, so that isBusy() no longer counts this request when `done`
                      // asks.
                      --running_;
                      done(save(path, response));
                  }));
}

bool FileDownloader::save(const std::string& path, const HttpResponse& response) {
    if (response.isWholeFile() && !response.body.empty())
        return files_.write(path, response.body.view(), response.source ? &*response.source : nullptr);
    logWarning("cannot download \"{}\": {}", path.substr(files_.writablePath().size()),
               response.isWholeFile() ? "it is empty" : response.describe());
    return false;
}

}
