#pragma once

#include "engine/render/Atlas.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace platform {

/// Decodes pictures in order on a thread of its own.
class DecodeQueue {
public:
    DecodeQueue();
    /// Drops what has not been begun.
    ~DecodeQueue();

    void push(std::packaged_task<AtlasImages()> task);
    /// Whether the caller is the thread of a queue.
    static bool isWorker();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::packaged_task<AtlasImages()>> tasks_;
    bool closing_ = false;
    std::thread thread_;
};

}
