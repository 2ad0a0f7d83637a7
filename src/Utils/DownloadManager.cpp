/*
 * Queues downloads and starts the oldest one on each tick. A tick schedules the next even when the
 * queue is empty, so once begun the chain keeps itself going.
 */
#include "Utils/DownloadManager.h"

#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "Utils/Timers.h"

namespace casino {

void DownloadManager::init() {
    lastDownloadTime_ = unixTime();
}

void DownloadManager::addTask(std::string_view name, std::string_view path, Kind kind) {
    if (taskNames_.emplace(name).second) tasks_.push_back({std::string(name), std::string(path), kind});
    // The first tick starts here too: a task added within 120 seconds of `init` only waits in the
    // queue.
    if (unixTime() - lastDownloadTime_ > 2 * DOWNLOAD_INTERVAL) download();
}

void DownloadManager::download() {
    for (int started = 0; started < DOWNLOAD_LIMIT && !tasks_.empty(); ++started) {
        const Task task = std::move(tasks_.front());
        tasks_.pop_front();
        if (task.kind == Kind::Pack)
            quor::downloadZip(task.name, task.path);
        else
            HttpRequest::getInstance().downloadFile(task.name);
    }
    TimerCallFunc::getInstance().addCallFunc("DownloadManager.download", call([this] { download(); }),
                                             DOWNLOAD_INTERVAL, "static");
    lastDownloadTime_ = unixTime();
}

}
