#include "shell/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnLargeBuffersAtOnce() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising its own after the first large buffer is freed, which would put
    // the next ones in the heap, where the small allocations made beside them keep the memory from going back.
    constexpr int kLargeBuffer = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}
