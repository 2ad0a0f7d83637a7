#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t kCacheLine = 64;

/// Asks memory for the cache lines that hold `bytes` from `address` on, and goes on without waiting for them: for
/// what a loop reaches a few turns later, which the processor cannot foresee when it follows pointers.
inline void fetchAhead(const void* address, std::size_t bytes) {
    const char* first = static_cast<const char*>(address);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(first + offset);
    __builtin_prefetch(first + bytes - 1);
}

}
