#pragma once

#include "Controllers/Controller.h"

#include <deque>
#include <set>

namespace casino {

/// Starts one queued download a minute, so that art needed soon does not compete with what the player waits for.
class DownloadManager : public Singleton<DownloadManager> {
public:
    enum class Kind { File = 1, Pack = 2 };

    static constexpr int DOWNLOAD_INTERVAL = 60;
    static constexpr int DOWNLOAD_LIMIT = 1;

    /// Queues a name once a run. A pack goes from the server `path` into the folder `name`; a file is fetched by name.
    void addTask(std::string_view name, std::string_view path, Kind kind);
    /// Starts the next task and schedules the next tick.
    void download();

private:
    struct Task {
        std::string name;
        std::string path;
        Kind kind;
    };

    void init() override;

    std::deque<Task> tasks_;
    std::set<std::string> taskNames_;
    std::int64_t lastDownloadTime_ = 0;
};

}
