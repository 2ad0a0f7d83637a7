/*
 * Runs numbered jobs in forked processes, up to a given number at a time, and hands their results
 * back to the parent. A child writes its job's value as JSON to a file named after its index in a
 * temporary folder, then exits without returning to the caller's code. The parent waits for
 * whichever child ends, finds its index by process id and reads that file.
 */
#include "harness/Workers.h"

#include "core/Error.h"
#include "shell/TempFolder.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

namespace tools {

using platform::Value;

namespace {

[[noreturn]] void work(const std::function<Value(int)>& job, int index, const platform::TempFolder& results) {
    int status = 0;
    try {
        results.write(std::to_string(index), job(index).toJson());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = 1;
    }
    std::fflush(nullptr);
    _exit(status); // the destructors are the parent's
}

Value readResult(const std::string& file) {
    std::ifstream in(file);
    return Value::fromJson(std::string(std::istreambuf_iterator<char>(in), {})).value_or(Value());
}

}

// JOBS, as for ./dev, caps the workers when several builds share the machine.
int defaultWorkerCount() {
    if (const char* jobs = std::getenv("JOBS"); jobs && std::atoi(jobs) > 0) return std::atoi(jobs);
    // hardware_concurrency may answer 0, and a single thread halves to 0, so at least one worker
    // is kept.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
}

void runInWorkers(int count, int atOnce, const std::function<Value(int)>& job,
                  const std::function<void(int, const Value&)>& done) {
    const platform::TempFolder results;
    std::map<pid_t, int> running;
    for (int next = 1; next <= count || !running.empty();) {
        if (next <= count && std::ssize(running) < atOnce) {
            // Output still buffered here would be copied into the child and printed twice.
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child < 0) platform::fail("cannot start a worker");
            if (child == 0) work(job, next, results);
            running[child] = next++;
            continue;
        }
        const pid_t ended = wait(nullptr);
        if (ended < 0) platform::fail("a worker was lost");
        if (const auto worker = running.extract(ended))
            done(worker.mapped(), readResult(results.path() + std::to_string(worker.mapped())));
    }
}

}
