#include "bench/PlayBench.h"

#include "core/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "shell/Memory.h"
#include "sim/Sim.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>

namespace tools {

using namespace platform;

namespace {

/// The count does not depend on the window's size, and software rendering is quick at this one.
constexpr Size kSmallFrame{160, 90};

/// Draws every few frames, since nothing that adds to the count lasts less than that.
class DrawCallMeter {
public:
    void onFrame() {
        constexpr int kFramesPerSample = 4;
        if (++frames_ % kFramesPerSample != 0) return;
        engine().capture();
        most_ = std::max(most_, engine().drawCalls());
    }
    Value result() const { return Value::map({{"calls", most_}}); }

private:
    int frames_ = 0;
    int most_ = 0;
};

SimReport playOrFail(int machineId, const SimOptions& options) {
    SimReport report = simulate(machineId, options);
    if (!report.failure.empty()) fail(fmt::format("machine {}: {}", machineId, report.failure));
    return report;
}

double megabytes(std::string_view statusField) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(statusField)) return std::stod(line.substr(statusField.size() + 1)) / 1024;
    fail("cannot read this process's memory use");
}

/// `entering` runs before each machine is entered, `entered` once it is at rest, and `played` after it has had its
/// spins; each is given the machine.
struct TourHooks {
    std::function<void(int)> entering{};
    std::function<void(int)> entered{};
    std::function<void(int)> played{};
};

void tour(Harness& game, const List<int>& machines, const TourHooks& hooks = {}) {
    for (int id : machines) {
        const auto run = [id](const std::function<void(int)>& hook) {
            if (hook) hook(id);
        };
        run(hooks.entering);
        game.enter(id);
        run(hooks.entered);
        for (const char* episode : {"win", "lose"}) {
            game.force(episode);
            game.spin();
            game.playOut();
        }
        run(hooks.played);
        game.toLobby();
        // The harness's record of the wire, which nothing here reads, would otherwise count as the game's memory.
        game.link().forgetFrames();
    }
}

void tour(Harness& game) {
    tour(game, client::builtMachines());
}

/// What three tours leave alive beyond one.
struct LiveCounts {
    int nodes = 0;
    int textures = 0;
    int callbacks = 0;

    static LiveCounts now(Harness& game) {
        return {game.countNodesOutsideScenes(), Texture::liveCount(), detail::Closure::liveCount()};
    }
};

/// What the client's memory goes to: its textures, and the heap that it has in use.
Value memorySplit() {
    constexpr double kMegabyte = 1 << 20;
    const AtlasUsage textures = engine().surface().renderer().atlas().usage();
    return Value::map({{"textures_mb", static_cast<double>(textures.bytes) / kMegabyte},
                       {"wanted_mb", static_cast<double>(textures.wantedBytes) / kMegabyte},
                       {"heap_mb", static_cast<double>(mallinfo2().uordblks) / kMegabyte}});
}

/// Long enough for the lobby's or a machine's opening moves, and for its pictures to arrive.
constexpr double kSettleSeconds = 5;

}

Value measureMachineDrawCalls(int machineId) {
    // The timed events whose panels stand beside the reels, since they add to every frame of the machine.
    const std::vector<int> sideWidgetEvents{0, 1, 10};
    DrawCallMeter meter;
    playOrFail(machineId, {.game = {.frameSize = kSmallFrame, .events = sideWidgetEvents},
                           .spins = 0,
                           .afterFrame = [&] { meter.onFrame(); }});
    return meter.result();
}

Value measureLobbyDrawCalls() {
    constexpr int kTilesPerPage = 8;
    constexpr int kDragFrames = 30;
    Harness game({.frameSize = kSmallFrame});
    game.toLobby();

    DrawCallMeter meter;
    for (int page = 0; page <= client::builtMachines().size() / kTilesPerPage; ++page) {
        game.press({700, 240});
        for (int frame : range(1, 3 * kDragFrames)) {
            if (frame < kDragFrames) game.move({700 - 20 * frame, 240});
            if (frame == kDragFrames) game.release();
            game.step();
            meter.onFrame();
        }
    }
    return meter.result();
}

Value measureSimSpeed() {
    const double started = Clock::systemNow();
    double played = 0;
    for (int id : client::builtMachines())
        played += playOrFail(id, {.spins = 50}).virtualSeconds;
    return Value::map({{"speed", played / (Clock::systemNow() - started)}});
}

Value measureTours() {
    Harness game;
    game.toLobby();
    const int nodesBefore = game.countNodesOutsideScenes();
    client::openLobby();

    // Without a window the game keeps what it frees, which a drawing game hands back on its decoding thread once a
    // scene has settled: the reading does that first, so that it counts what the game holds.
    const auto residentAfterTour = [] {
        platform::returnFreeMemory();
        return megabytes("VmRSS");
    };
    tour(game);
    const double afterFirst = residentAfterTour();
    tour(game);
    // By the second tour every cache holds what it keeps. Counting leaves an empty scene behind it.
    const LiveCounts second = LiveCounts::now(game);
    client::openLobby();
    tour(game);
    const double afterThird = residentAfterTour();
    const LiveCounts third = LiveCounts::now(game);
    if (const std::string problems = game.problems(); !problems.empty()) fail(problems);
    return Value::map({{"peak_mb", megabytes("VmHWM")},
                       {"growth", afterThird / afterFirst},
                       {"first_mb", afterFirst},
                       {"third_mb", afterThird},
                       {"leaked_nodes", third.nodes - nodesBefore},
                       {"leaked_textures", third.textures - second.textures},
                       {"leaked_callbacks", third.callbacks - second.callbacks}});
}

Value measureOneThreadFps(std::optional<int> machineId) {
    constexpr double kSeconds = 5;
    // Read when the drawing context is made: what a weak device's fill rate is like.
    setenv("LP_NUM_THREADS", "1", 1);
    Harness game({.drawn = true});
    if (machineId)
        game.enter(*machineId);
    else
        game.toLobby();
    game.wait(kSettleSeconds);

    const std::int64_t shown = engine().framesShown(), drawn = engine().framesDrawn();
    engine().runLoop(kSeconds);
    return Value::map({{"fps", static_cast<double>(engine().framesShown() - shown) / kSeconds},
                       {"drawn", static_cast<double>(engine().framesDrawn() - drawn) / kSeconds}});
}

Value measureStart(const std::string& profile) {
    constexpr double kPatience = 120;
    const bool window = std::getenv("DISPLAY") != nullptr;
    if (window) setenv("SDL_VIDEODRIVER", "x11", 1);
    const double started = Clock::systemNow();
    Harness game({.drawn = true, .window = window, .paced = true, .catchesUp = true, .profile = profile});
    // In view: a frame of the lobby drawn whole, nothing left out while its pictures were on their way.
    std::int64_t drawn = -1;
    int late = 0;
    std::optional<double> launched, inLobby;
    double clockAtLaunch = 0;
    game.waitUntil(
        [&] {
            if (!launched) launched = Clock::systemNow() - started, clockAtLaunch = game.elapsed();
            if (client::isInLobby() && !inLobby) inLobby = game.elapsed();
            const bool whole =
                client::isInLobby() && drawn >= 0 && engine().framesDrawn() > drawn && Texture::latePictures() == late;
            drawn = client::isInLobby() ? engine().framesDrawn() : -1;
            late = Texture::latePictures();
            return whole;
        },
        kPatience);
    if (const std::string problems = game.problems(); !problems.empty()) fail(problems);
    return Value::map({{"seconds", Clock::systemNow() - started},
                       {"game_seconds", game.elapsed()},
                       {"launch_seconds", launched.value_or(0)},
                       {"loading_seconds", inLobby.value_or(game.elapsed()) - clockAtLaunch},
                       {"lobby_seconds", game.elapsed() - inLobby.value_or(game.elapsed())},
                       {"window", window}});
}

Value measureHeadlessStart(int machineId) {
    const double started = Clock::systemNow();
    Harness game;
    game.enter(machineId);
    return Value::map({{"seconds", Clock::systemNow() - started}});
}

Value measureDrawnTour(const DrawnTourOptions& options) {
    // The memory that the game itself takes: the software rasteriser's code, which a device's driver has in place of
    // it, is not counted.
    const auto held = [] { return megabytes("RssAnon"); };
    Harness game({.drawn = true, .paced = true});
    game.server();
    const double serverMb = held();
    game.toLobby();
    client::openLobby();
    game.wait(kSettleSeconds);
    const double lobbyMb = held() - serverMb;
    const Value lobbySplit = memorySplit();

    const List<int> machines = options.machines.empty() ? client::builtMachines() : List<int>(options.machines);
    double peakMb = lobbyMb;
    int peakMachine = 0;
    const auto notePeak = [&](int machine) {
        if (const double mb = held() - serverMb; mb > peakMb) peakMb = mb, peakMachine = machine;
    };
    int decodesAtEntry = 0, frameDecodes = 0, uploadsAtEntry = 0, frameUploads = 0, lateAtEntry = 0, late = 0;
    int lateBeforeEntry = 0, lateEntering = 0;
    int glyphsAtEntry = 0, frameGlyphs = 0, glyphUploadsAtEntry = 0, frameGlyphUploads = 0;
    int rendersAtEntry = 0, playRenders = 0, workerRendersAtEntry = 0, workerRenders = 0;
    const LateCounts causesBefore = Texture::lateCounts();
    TourHooks hooks;
    hooks.entering = [&](int) { lateBeforeEntry = Texture::latePictures(); };
    hooks.entered = [&](int machine) {
        decodesAtEntry = TextureCache::mainThreadDecodes();
        uploadsAtEntry = Texture::drawUploads();
        lateAtEntry = Texture::latePictures();
        lateEntering += lateAtEntry - lateBeforeEntry;
        glyphsAtEntry = Typeface::lateRenders();
        glyphUploadsAtEntry = Label::lateUploads();
        rendersAtEntry = Typeface::renders();
        workerRendersAtEntry = Typeface::workerRenders();
        notePeak(machine);
    };
    hooks.played = [&](int machine) {
        frameDecodes += TextureCache::mainThreadDecodes() - decodesAtEntry;
        frameUploads += Texture::drawUploads() - uploadsAtEntry;
        late += Texture::latePictures() - lateAtEntry;
        frameGlyphs += Typeface::lateRenders() - glyphsAtEntry;
        frameGlyphUploads += Label::lateUploads() - glyphUploadsAtEntry;
        playRenders += Typeface::renders() - rendersAtEntry;
        workerRenders += Typeface::workerRenders() - workerRendersAtEntry;
        notePeak(machine);
    };
    Value lateRounds = Value::list();
    for (int round = 1; round <= options.rounds; ++round) {
        const int lateBefore = late;
        tour(game, machines, hooks);
        lateRounds.push(late - lateBefore);
    }
    if (const std::string problems = game.problems(); !problems.empty()) fail(problems);
    const LateCounts causes = Texture::lateCounts() - causesBefore;
    return Value::map(
        {{"lobby_mb", lobbyMb},
         {"lobby_split", lobbySplit},
         {"peak_mb", peakMb},
         {"peak_machine", peakMachine},
         {"frame_decodes", frameDecodes},
         {"frame_uploads", frameUploads},
         {"late_pictures", late},
         {"late_rounds", lateRounds},
         {"late_entering", lateEntering},
         {"late_causes",
          Value::map({{"decoding", causes.decoding}, {"unasked", causes.unasked}, {"again", causes.again}})},
         {"frame_glyphs", frameGlyphs},
         {"frame_glyph_uploads", frameGlyphUploads},
         {"play_glyph_renders", playRenders},
         {"worker_glyph_renders", workerRenders}});
}

}
