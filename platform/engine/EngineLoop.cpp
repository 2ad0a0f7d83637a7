// The real-time loop, and the window's events.

#include "core/Runtime.h"
#include "engine/Engine.h"
#include "engine/render/Surface.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

/// After a longer stall the game goes on from where it was rather than racing to catch up.
constexpr int kMaxStepsPerFrame = 15;
/// The game's wall clock is set right when it is off by this many seconds.
constexpr double kMaxClockDrift = 0.5;

/// Tells how many fixed steps are due in real time.
class Pacer {
public:
    /// Sleeps until at least one is.
    int awaitSteps() {
        constexpr auto kStep = std::chrono::duration_cast<Steady::duration>(Seconds(Clock::kFrameTime));
        std::this_thread::sleep_until(nextStep_);
        const Steady::time_point now = Steady::now();
        const auto due = 1 + (now - nextStep_) / kStep;
        nextStep_ += due * kStep;
        return static_cast<int>(std::min<std::int64_t>(due, kMaxStepsPerFrame));
    }

private:
    using Steady = std::chrono::steady_clock;
    Steady::time_point nextStep_ = Steady::now();
};

Vec2 toWorld(Engine& engine, int x, int y) {
    const Size window = engine.surface().windowSize();
    const Size design = engine.designSize();
    return {x / window.width * design.width, (1 - y / window.height) * design.height};
}

void handleKey(Input& input, const SDL_KeyboardEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        if (!down) input.key(Key::Back);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!down) input.key(Key::Enter);
        break;
    case SDLK_BACKSPACE: // on the way down, so that holding it repeats
        if (down) input.key(Key::Backspace);
        break;
    default: break;
    }
}

void handleWindow(Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: engine.setForeground(false); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: engine.setForeground(true); break;
    // What the window showed may be gone.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: engine.redrawNextFrame(); break;
    default: break;
    }
}

// SDL turns the first finger into mouse events, so these serve touch screens too.
void handle(Engine& engine, const SDL_Event& event) {
    Input& input = engine.input();
    switch (event.type) {
    case SDL_QUIT: engine.quit(); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) input.press(toWorld(engine, event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION: input.move(toWorld(engine, event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) input.release();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(input, event.key); break;
    case SDL_TEXTINPUT: input.type(event.text.text); break;
    case SDL_WINDOWEVENT: handleWindow(engine, event.window); break;
    default: break;
    }
}

}

void Engine::runLoop(std::optional<double> seconds) {
    surface();
    Clock& clock = Runtime::current().clock();
    const double clockOffset = clock.now() - Clock::systemNow();
    const double end = seconds ? Clock::systemNow() + *seconds : std::numeric_limits<double>::infinity();
    for (Pacer pacer; !quitRequested_ && Clock::systemNow() < end;) {
        const int steps = pacer.awaitSteps();
        for (SDL_Event event; SDL_PollEvent(&event);)
            handle(*this, event);
        for (int i = 0; i < steps; ++i)
            step();
        if (const double now = Clock::systemNow() + clockOffset; std::abs(clock.now() - now) > kMaxClockDrift)
            clock.setNow(now);
        // The game runs on in the background, where it keeps its connection, but is not drawn.
        if (foreground_) render();
    }
}

}
