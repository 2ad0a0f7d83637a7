#pragma once

namespace tools::watchdog {

struct Limits {
    /// Processor time, so that a busy computer does not count. A frame may have to wait for a pack to be painted.
    int seconds = 60;
    /// The address sanitizer's own needs are a good part of this.
    long megabytes = 2000;
};

/// From now on this process aborts, and prints the calls that it was in, when it works too long without being fed or
/// takes too much memory.
void start(Limits limits = {});
void feed();

}
