#pragma once

namespace platform {

/// Has the allocator give buffers of a megabyte or more back to the system as soon as they are freed. Packs, their
/// files and decoded pictures pass through memory whole, and would otherwise stay in the heap's high-water mark.
void returnLargeBuffersAtOnce();

}
