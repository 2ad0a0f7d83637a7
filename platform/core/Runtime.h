#pragma once

#include "core/Callback.h"
#include "core/Clock.h"
#include "core/Current.h"
#include "core/Random.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct ErrorReport {
    std::string message;
    std::string traceback;
};

/// Sees what a run logs, throws and lacks. The default prints to stderr; tests and tools collect.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    virtual void logged(LogLevel level, std::string_view line);
    virtual void errorReported(const ErrorReport& report);
    /// Called once a run for each missing resource.
    virtual void resourceMissing(std::string_view path);
};

/// What every layer shares: time, chance, calls put off to a later frame, and the top-level error handler.
/// It is built before the shell and the engine and outlives them.
class Runtime : public Current<Runtime> {
public:
    struct Options {
        std::uint64_t seed = 1;
        double now = 1'700'000'000;
        Diagnostics* diagnostics = nullptr; ///< must outlive the runtime
    };

    Runtime();
    explicit Runtime(const Options& options);
    ~Runtime();

    Clock& clock() { return clock_; }
    Random& random() { return random_; }

    /// Moves the clock one step and runs what was posted before this frame.
    void beginFrame();
    /// Destroys the objects retired in this frame.
    void endFrame();
    /// Runs the callback at the start of the next frame, under the error handler.
    void post(Callback<> callback);

    /// The client's own handler, called after the diagnostics for each reported error.
    void setErrorHandler(Callback<void(const ErrorReport&)> handler) { errorHandler_ = std::move(handler); }

private:
    friend void logLine(LogLevel, std::string_view);
    friend void reportError(const ErrorReport&);
    friend void reportMissing(std::string_view);
    static Diagnostics& diagnostics();

    Clock clock_;
    Random random_;
    Diagnostics* diagnostics_;
    Callback<void(const ErrorReport&)> errorHandler_;
    bool handlingError_ = false;
    std::vector<Callback<>> posted_;
    std::vector<std::string> missing_;
};

/// The run's generator: `rng().between(1, 6)`.
Random& rng();
/// The device's time since 1970, in whole seconds and with the fraction.
std::int64_t unixTime();
double preciseTime();

// These work without a runtime too, and then print to stderr.
void logLine(LogLevel level, std::string_view line);
void reportError(const ErrorReport& report);
void reportError(const std::exception& error);
void reportMissing(std::string_view path);

/// Runs a function under the top-level error handler. False when it threw.
template <class F>
bool guarded(F&& function) {
    try {
        function();
        return true;
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

}
