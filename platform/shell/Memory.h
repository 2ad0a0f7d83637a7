#pragma once

namespace platform {

/// Has the allocator give buffers of a megabyte or more back to the system as soon as they are freed. Packs, their
/// files and decoded pictures pass through memory whole, and would otherwise stay in the heap's high-water mark.
void returnLargeBuffersAtOnce();

/// Gives the free memory inside the heap back to the system. It takes a few milliseconds, and suits the moment after
/// a change of scene, when much has just been freed.
void returnFreeMemory();

}
