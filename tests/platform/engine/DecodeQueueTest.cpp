/*
 * Checks the order in which `DecodeQueue` runs its tasks: one task blocks on a gate while four
 * more are pushed and two of them are moved forward, and the names they record once it opens give
 * the order.
 */
#include "engine/render/DecodeQueue.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace {

using Turn = DecodeQueue::Turn;

TEST(DecodeQueueTest, WhatIsShownNowGoesBeforeWhatIsPreloadedAndWhatAFrameWaitsForGoesFirst) {
    std::promise<void> started, open;
    std::shared_future<void> gate = open.get_future().share();
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::future<AtlasImages>> done;
    const auto task = [&](std::string name) {
        std::packaged_task<AtlasImages()> work([&, name] {
            const std::lock_guard lock(mutex);
            order.push_back(name);
            return AtlasImages();
        });
        done.push_back(work.get_future());
        return work;
    };
    // Only the addresses matter: they are the keys by which `promote` and `hurry` find the tasks
    // pushed with them.
    const int hurried = 0, promoted = 0;

    DecodeQueue queue;
    std::packaged_task<AtlasImages()> busy([&] {
        started.set_value();
        gate.wait();
        return AtlasImages();
    });
    std::future<AtlasImages> busyDone = busy.get_future();
    queue.push(std::move(busy));
    started.get_future().wait();

    // The busy task has started and waits for `open`, so all four pushes and both changes of turn
    // are made before the queue is let go.
    queue.push(task("hurried"), &hurried, Turn::Later);
    queue.push(task("promoted"), &promoted, Turn::Later);
    queue.push(task("preloaded"), nullptr, Turn::Later);
    queue.push(task("shown"));
    queue.promote(&promoted);
    queue.hurry(&hurried);
    open.set_value();
    for (std::future<AtlasImages>& each : done)
        each.wait();
    EXPECT_THAT(order, testing::ElementsAre("hurried", "shown", "promoted", "preloaded"));
}

}
}
