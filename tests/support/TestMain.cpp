#include <gmock/gmock.h>

#include <cstdlib>

// When a library's thread-local block happens to start 16 bytes into a page, the sanitizer runtime takes the bytes
// before it for a header and records a block of a made-up size, which the leak check at exit then reads and crashes
// on (about one process in 256 that loads the software renderer). The blocks lie on the heap, where the leak check
// finds them without the record. The runtime looks this up by its reserved name.
// The sims allocate in every frame, and the runtime unwinds and stores each allocation's stack: kept to ten frames
// rather than thirty, that takes a tenth less of their time. A report still gives the bad access's own stack in full.
extern "C" const char* __asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "intercept_tls_get_addr=0:malloc_context_size=10";
}

int main(int argc, char** argv) {
    // Tests need neither a display nor a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
