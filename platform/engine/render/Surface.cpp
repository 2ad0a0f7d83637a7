#include "engine/render/Surface.h"

#include "core/Error.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sdl.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <link.h>
#include <vector>

namespace platform {
namespace {

constexpr int kSmallestWindow = 200;

[[noreturn]] void failWithSdlError(std::string_view what) {
    fail(std::string(what) + ": " + SDL_GetError());
}

/// Graphics drivers leak their tables each time they are unloaded, so those that came with a context are made to stay.
void keepLibrariesLoaded() {
    std::vector<std::string> libraries;
    const auto collect = [](dl_phdr_info* library, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(collect, &libraries);
    for (const std::string& library : libraries)
        if (void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}

struct VideoSystem {
    explicit VideoSystem(bool inWindow) {
        if (!inWindow) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Without a window nobody would see the quit event that these signals turn into.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        // Under X11 the context comes from EGL, where a window's buffer can be asked to keep the last frame.
        if (inWindow) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (!inWindow) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (result != 0) failWithSdlError("cannot start the video system");
    }
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// A window larger than the screen would lose its edges, so it is shrunk to fit, keeping its shape.
Size fitToScreen(Size size) {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0) return size;
    const double scale = std::min({1.0, screen.w / size.width, screen.h / size.height});
    return {std::floor(size.width * scale), std::floor(size.height * scale)};
}

SDL_Window* createWindow(Size size, const std::string& title, Uint32 flags) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                            static_cast<int>(size.height), flags | SDL_WINDOW_OPENGL);
}

SDL_Window* openWindow(bool inWindow, Size size, const std::string& title) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = inWindow ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    if (inWindow) size = fitToScreen(size);
    SDL_Window* window = createWindow(size, title, flags);
    // Without EGL, the system's own way.
    if (!window && inWindow && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
        SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
        window = createWindow(size, title, flags);
    }
    if (!window) failWithSdlError("cannot open a window");
    if (inWindow) SDL_SetWindowMinimumSize(window, kSmallestWindow, kSmallestWindow);
    return window;
}

SDL_GLContext createContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) failWithSdlError("cannot get an OpenGL ES 2 context");
    SDL_GL_SetSwapInterval(1);
    keepLibrariesLoaded();
    return context;
}

/// Asks that the window's buffer still hold the frame shown when the next is drawn, which spares putting back a copy
/// of it. Gives whether it will; only EGL can be asked.
bool keepFrameAfterSwap() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint id = 0, count = 0, types = 0, behaviour = 0;
    EGLConfig config{};
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id)) return false;
    const std::array<EGLint, 3> byId = {EGL_CONFIG_ID, id, EGL_NONE};
    if (!eglChooseConfig(display, byId.data(), &config, 1, &count) || count != 1 ||
        !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types) || !(types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT))
        return false;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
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

Surface::Surface(bool inWindow, Size pixels, const std::string& title)
    : state_(std::make_unique<State>(inWindow, pixels, title)) {
    // The offscreen buffer is never swapped, so it still shows the last frame when the next is drawn; a window's may
    // be made to.
    state_->renderer.setScreenKeepsPixels(!inWindow || keepFrameAfterSwap());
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
