#include "engine/render/Surface.h"

#include "core/Error.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl.h"

#include <GLES2/gl2.h>

// Null unless the leak checker is linked in.
extern "C" [[gnu::weak]] void __lsan_disable();
extern "C" [[gnu::weak]] void __lsan_enable();

namespace platform {
namespace {

constexpr int kSmallestWindow = 200;

[[noreturn]] void failWithSdlError(std::string_view what) {
    fail(std::string(what) + ": " + SDL_GetError());
}

/// The graphics driver never frees what it sets up, and is unloaded before the leak checker could tell whose it is.
struct DriverAllocations {
    DriverAllocations() {
        if (__lsan_disable) __lsan_disable();
    }
    DriverAllocations(const DriverAllocations&) = delete;
    ~DriverAllocations() {
        if (__lsan_enable) __lsan_enable();
    }
};

struct VideoSystem {
    explicit VideoSystem(bool inWindow) {
        if (!inWindow) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Without a window nobody would see the quit event that these signals turn into.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (!inWindow) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) failWithSdlError("cannot start the video system");
    }
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

SDL_Window* openWindow(bool inWindow, Size size, const std::string& title) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = inWindow ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                         static_cast<int>(size.height), flags | SDL_WINDOW_OPENGL);
    if (!window) failWithSdlError("cannot open a window");
    if (inWindow) SDL_SetWindowMinimumSize(window, kSmallestWindow, kSmallestWindow);
    return window;
}

SDL_GLContext createContext(SDL_Window* window) {
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) failWithSdlError("cannot get an OpenGL ES 2 context");
    SDL_GL_SetSwapInterval(1);
    return context;
}

}

struct Surface::State {
    State(bool inWindow, Size pixels, const std::string& title)
        : inWindow(inWindow), video(inWindow), window(openWindow(inWindow, pixels, title)),
          context(createContext(window.get())) {}

    bool inWindow;
    VideoSystem video;
    std::unique_ptr<SDL_Window, Releaser<SDL_DestroyWindow>> window;
    std::unique_ptr<void, Releaser<SDL_GL_DeleteContext>> context;
    Renderer renderer;
};

Surface::Surface(bool inWindow, Size pixels, const std::string& title) {
    const DriverAllocations excused;
    state_ = std::make_unique<State>(inWindow, pixels, title);
}

Surface::~Surface() = default;

Renderer& Surface::renderer() {
    return state_->renderer;
}

Size Surface::pixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state_->window.get(), &width, &height);
    return {width, height};
}

Size Surface::windowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(state_->window.get(), &width, &height);
    return {width, height};
}

void Surface::setTitle(const std::string& title) {
    SDL_SetWindowTitle(state_->window.get(), title.c_str());
}

void Surface::present() {
    if (state_->inWindow)
        SDL_GL_SwapWindow(state_->window.get());
    else
        glFinish();
}

}
