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
        closing_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void DecodeQueue::push(std::packaged_task<AtlasImages()> task, const void* key) {
    if (!task.valid()) return;
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back({std::move(task), key});
    }
    changed_.notify_one();
}

void DecodeQueue::hurry(const void* key) {
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(tasks_, key, &Task::key);
    if (found == tasks_.end() || found == tasks_.begin()) return;
    Task task = std::move(*found);
    tasks_.erase(found);
    tasks_.push_front(std::move(task));
}

bool DecodeQueue::isWorker() {
    return onWorker;
}

void DecodeQueue::work() {
    onWorker = true;
    while (true) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closing_ || !tasks_.empty(); });
        if (closing_) return;
        std::packaged_task<AtlasImages()> task = std::move(tasks_.front().work);
        tasks_.pop_front();
        lock.unlock();
        task();
    }
}

}
