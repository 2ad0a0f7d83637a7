/*
 * Runs decode tasks one at a time on a single thread, which takes from `tasks_` and turns to
 * `later_` only when that is empty. Callers add tasks or reorder waiting ones by key, and one
 * mutex guards both queues and the closing flag.
 */
#include "engine/render/DecodeQueue.h"

#include <SDL_image.h>
#include <algorithm>

namespace platform {
namespace {

thread_local bool onWorker = false;

}

DecodeQueue::DecodeQueue() {
    // Left to the first decode, two threads might set the codecs up at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    thread_ = std::thread([this] { work(); });
}

DecodeQueue::~DecodeQueue() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could miss the wake-up between its check and its wait,
        // and the join would hang.
        closing_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void DecodeQueue::push(std::packaged_task<AtlasImages()> task, const void* key, Turn turn) {
    if (!task.valid()) return;
    {
        const std::lock_guard lock(mutex_);
        (turn == Turn::Now ? tasks_ : later_).push_back({std::move(task), key});
    }
    changed_.notify_one();
}

namespace {

// Moves the task of that key from one queue to the front or the back of another; false if it is not there.
template <class Queue>
bool take(Queue& from, Queue& to, const void* key, bool toFront) {
    const auto found = std::ranges::find(from, key, &Queue::value_type::key);
    if (found == from.end()) return false;
    auto task = std::move(*found);
    from.erase(found);
    toFront ? to.push_front(std::move(task)) : to.push_back(std::move(task));
    return true;
}

}

void DecodeQueue::hurry(const void* key) {
    const std::lock_guard lock(mutex_);
    if (!tasks_.empty() && tasks_.front().key == key) return;
    // A task already begun is in neither queue, so nothing happens.
    if (!take(tasks_, tasks_, key, true)) take(later_, tasks_, key, true);
}

void DecodeQueue::promote(const void* key) {
    const std::lock_guard lock(mutex_);
    take(later_, tasks_, key, false);
}

bool DecodeQueue::isWorker() {
    return onWorker;
}

void DecodeQueue::work() {
    onWorker = true;
    while (true) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closing_ || !tasks_.empty() || !later_.empty(); });
        // Checked before the queues, so waiting tasks are dropped, and their futures report a
        // broken promise.
        if (closing_) return;
        std::deque<Task>& queue = tasks_.empty() ? later_ : tasks_;
        std::packaged_task<AtlasImages()> task = std::move(queue.front().work);
        queue.pop_front();
        // The task runs unlocked, so others can push and reorder meanwhile.
        lock.unlock();
        task();
    }
}

}
