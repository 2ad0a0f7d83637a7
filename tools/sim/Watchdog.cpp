/*
 * A profiling timer ticks with the processor time that the process uses, and its handler aborts
 * when too many ticks pass between feeds or when peak memory exceeds the limit. The limits are
 * stored before the timer starts, because the handler reads them.
 */
#include "sim/Watchdog.h"

#include "core/Error.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tools::watchdog {

namespace {

constexpr int kTicksPerSecond = 10;

Limits allowed;
std::atomic<int> ticksUnfed;

// Not safe in a signal handler, but the process is lost by now.
[[noreturn]] void bark(const char* why) {
    std::fprintf(stderr, "%s\n%s", why, platform::Error(why).traceback().c_str());
    std::abort();
}

void onTick(int) {
    // With 60 seconds allowed, the 601st tick without a feed aborts.
    if (++ticksUnfed > allowed.seconds * kTicksPerSecond) bark("a frame does not end");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (usage.ru_maxrss / 1024 > allowed.megabytes) bark("memory use is absurd");
}

}

void start(Limits limits) {
    allowed = limits;
    struct sigaction action {};
    action.sa_handler = onTick;
    action.sa_flags = SA_RESTART;
    sigaction(SIGPROF, &action, nullptr);

    const timeval tick{.tv_sec = 0, .tv_usec = 1'000'000 / kTicksPerSecond};
    const itimerval timer{.it_interval = tick, .it_value = tick};
    setitimer(ITIMER_PROF, &timer, nullptr);
}

void feed() {
    ticksUnfed = 0;
}

}
