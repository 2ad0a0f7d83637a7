/*
 * Reads the system clock as fractional seconds since its epoch.
 */
#include "core/Clock.h"

#include <chrono>

namespace platform {

double Clock::systemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}
