#include "bench/PlayBench.h"
#include "bench/SpriteBench.h"
#include "core/Error.h"
#include "harness/Client.h"
#include "harness/CommandLine.h"
#include "harness/Workers.h"

#include <fmt/core.h>

#include <cmath>

using namespace platform;
using namespace tools;

namespace {

double rounded(double figure) {
    return std::round(figure * 100) / 100;
}

/// In a fresh process and with the computer to itself, so that no measurement colours another.
Value measureAlone(const std::function<Value()>& measure) {
    Value figures;
    runInWorkers(
        1, 1, [&](int) { return measure(); }, [&](int, const Value& outcome) { figures = outcome; });
    if (!figures) fail("a measurement failed");
    return figures;
}

int mostDrawCalls() {
    const List<int> machines = client::builtMachines();
    int most = 0;
    const auto job = [&](int index) {
        return machines.has(index) ? measureMachineDrawCalls(machines[index]) : measureLobbyDrawCalls();
    };
    runInWorkers(machines.size() + 1, defaultWorkerCount(), job, [&](int index, const Value& outcome) {
        const std::string screen = machines.has(index) ? fmt::format("machine {}", machines[index]) : "the lobby";
        if (!outcome) fail(screen + " could not be measured");
        fmt::print("{}: {} draw calls\n", screen, outcome["calls"].asInt());
        most = std::max(most, outcome["calls"].asInt());
    });
    return most;
}

/// The first machine, whose art is among the richest.
constexpr int kRestingMachine = 10001;

Value spriteFigures() {
    const SpriteTimes times = measureSprites();
    return Value::map({{"ratio", times.ratio()},
                       {"engine_ms", times.engine * 1000},
                       {"own_ms", times.ownCpu * 1000},
                       {"floor_ms", times.floor * 1000}});
}

}

int main() try {
    useNoDevices();
    // This goes first, since it also has all the art painted, which the figures below must not include.
    const int drawCalls = mostDrawCalls();

    const Value sprites = measureAlone(spriteFigures);
    fmt::print("sprites: {:.2f} ms a frame, of which the engine's own {:.2f} ms; raw batch {:.2f} ms\n",
               sprites["engine_ms"].asDouble(), sprites["own_ms"].asDouble(), sprites["floor_ms"].asDouble());
    const Value sim = measureAlone(measureSimSpeed);
    const Value tours = measureAlone(measureTours);
    const Value lobbyFps = measureAlone([] { return measureOneThreadFps(std::nullopt); });
    const Value machineFps = measureAlone([] { return measureOneThreadFps(kRestingMachine); });
    const Value drawn = measureAlone(measureDrawnTour);
    for (const auto& [screen, fps] : {std::pair{"the lobby", lobbyFps}, {"a machine", machineFps}})
        fmt::print("{} with one rasteriser thread: {:.1f} frames a second, {:.1f} of them drawn\n", screen,
                   fps["fps"].asDouble(), fps["drawn"].asDouble());
    fmt::print("drawn tour: {:.0f} MB in the lobby, {:.0f} MB at most, {} pictures decoded and {} uploaded in play\n",
               drawn["lobby_mb"].asDouble(), drawn["peak_mb"].asDouble(), drawn["frame_decodes"].asInt(),
               drawn["frame_uploads"].asInt());

    fmt::print("{}\n", Value::map({{"sprites_vs_floor", rounded(sprites["ratio"].asDouble())},
                                   {"engine_ms", rounded(sprites["own_ms"].asDouble())},
                                   {"max_draw_calls", drawCalls},
                                   {"sim_speed", sim["speed"].asInt()},
                                   {"fps_one_thread_lobby", rounded(lobbyFps["fps"].asDouble())},
                                   {"fps_one_thread_machine", rounded(machineFps["fps"].asDouble())},
                                   {"peak_rss_mb", tours["peak_mb"].asInt()},
                                   {"window_rss_mb", Value::map({{"lobby", drawn["lobby_mb"].asInt()},
                                                                 {"peak", drawn["peak_mb"].asInt()}})},
                                   {"frame_decodes", drawn["frame_decodes"]},
                                   {"frame_uploads", drawn["frame_uploads"]},
                                   {"rss_growth", rounded(tours["growth"].asDouble())},
                                   {"leaked_nodes", tours["leaked_nodes"]},
                                   {"leaked_textures", tours["leaked_textures"]},
                                   {"leaked_callbacks", tours["leaked_callbacks"]}})
                           .toJson());
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "casino-bench: {}\n", error.what());
    return 1;
}
