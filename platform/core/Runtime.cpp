/*
 * Drives the work around a frame and routes logs and errors. beginFrame advances the clock and
 * runs the posted callbacks; endFrame destroys what was retired. The free functions reach the
 * current Runtime, and those that report also work without one, through a console fallback.
 */
#include "core/Runtime.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

namespace platform {

void Diagnostics::logged(LogLevel level, std::string_view line) {
    // Indexed by the number of the LogLevel, so the order must match the enum.
    static constexpr const char* kPrefixes[] = {"debug: ", "", "warning: ", "error: "};
    std::fputs(fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], line).c_str(), stderr);
}

void Diagnostics::errorReported(const ErrorReport& report) {
    logged(LogLevel::Error, fmt::format("{}\n{}", report.message, report.traceback));
}

void Diagnostics::resourceMissing(std::string_view path) {
    logged(LogLevel::Warning, fmt::format("missing resource: {}", path));
}

Runtime::Runtime() : Runtime(Options()) {}

Runtime::Runtime(const Options& options)
    : clock_(options.now), random_(options.seed), diagnostics_(options.diagnostics) {}

Runtime::~Runtime() {
    // Dropping callbacks can release the last hold on an object, so this comes before the retired
    // objects are destroyed.
    posted_.clear();
    errorHandler_ = nullptr;
    destroyRetired();
}

void Runtime::beginFrame() {
    clock_.tick();
    // The queue is emptied before the loop, so a callback posted by one of these waits for the
    // next frame instead of changing the vector being walked.
    for (const Callback<>& callback : std::exchange(posted_, {}))
        guarded(callback);
}

void Runtime::endFrame() {
    destroyRetired();
}

void Runtime::post(Callback<> callback) {
    posted_.push_back(std::move(callback));
}

Diagnostics& Runtime::diagnostics() {
    static Diagnostics console;
    // The console serves when there is no Runtime, or when its options named no diagnostics.
    return exists() && current().diagnostics_ ? *current().diagnostics_ : console;
}

Random& rng() {
    return Runtime::current().random();
}

std::int64_t unixTime() {
    return Runtime::current().clock().unixTime();
}

double preciseTime() {
    return Runtime::current().clock().now();
}

void logLine(LogLevel level, std::string_view line) {
    Runtime::diagnostics().logged(level, line);
}

void reportError(const ErrorReport& report) {
    Runtime::diagnostics().errorReported(report);
    if (!Runtime::exists()) return;

    // An error inside the handler is shown above, but must not call the handler again.
    Runtime& runtime = Runtime::current();
    // The exchange returns the old flag: the first report sees false and goes on, while a nested
    // one sees true and returns, leaving the outer call to clear it.
    if (std::exchange(runtime.handlingError_, true)) return;
    guarded([&] { runtime.errorHandler_(report); });
    runtime.handlingError_ = false;
}

void reportError(const std::exception& error) {
    // Only our own errors carry stored frames; other exceptions are reported with an empty
    // traceback.
    const auto* ours = dynamic_cast<const Error*>(&error);
    reportError(ErrorReport{error.what(), ours ? ours->traceback() : ""});
}

void reportMissing(std::string_view path) {
    if (Runtime::exists()) {
        auto& seen = Runtime::current().missing_;
        // A path is reported once in the life of a Runtime. Without a Runtime nothing is
        // remembered, so repeats are logged again.
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) return;
        seen.emplace_back(path);
    }
    Runtime::diagnostics().resourceMissing(path);
}

}
