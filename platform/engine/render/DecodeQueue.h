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

    /// What a screen shows now goes before what it may show later.
    enum class Turn { Now, Later };

    /// `key` names the task for `hurry` and `promote`.
    void push(std::packaged_task<AtlasImages()> task, const void* key = nullptr, Turn turn = Turn::Now);
    /// Moves a task that has not been begun ahead of all others.
    void hurry(const void* key);
    /// Gives a task that was to come later its turn among those for now.
    void promote(const void* key);
    /// Whether the caller is the thread of a queue.
    static bool isWorker();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    struct Task {
        std::packaged_task<AtlasImages()> work;
        const void* key;
    };

    std::deque<Task> tasks_;
    std::deque<Task> later_;
    bool closing_ = false;
    std::thread thread_;
};

}
