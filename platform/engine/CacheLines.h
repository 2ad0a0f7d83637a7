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

/// The one line that holds `address`.
inline void fetchLine(const void* address) {
    __builtin_prefetch(address);
}

/// The lines of a block `lines` long that may begin anywhere in its first: one jump rather than a loop, for the blocks
/// of up to eight lines that nearly all are.
inline void fetchLines(const void* address, std::size_t lines) {
    const char* first = static_cast<const char*>(address);
    __builtin_prefetch(first + lines * kCacheLine - 1);
    switch (lines) {
    default:
        for (std::size_t line = 8; line < lines; ++line)
            __builtin_prefetch(first + line * kCacheLine);
        [[fallthrough]];
    case 8: __builtin_prefetch(first + 7 * kCacheLine); [[fallthrough]];
    case 7: __builtin_prefetch(first + 6 * kCacheLine); [[fallthrough]];
    case 6: __builtin_prefetch(first + 5 * kCacheLine); [[fallthrough]];
    case 5: __builtin_prefetch(first + 4 * kCacheLine); [[fallthrough]];
    case 4: __builtin_prefetch(first + 3 * kCacheLine); [[fallthrough]];
    case 3: __builtin_prefetch(first + 2 * kCacheLine); [[fallthrough]];
    case 2: __builtin_prefetch(first + kCacheLine); [[fallthrough]];
    case 1: __builtin_prefetch(first); [[fallthrough]];
    case 0: break;
    }
}

}
