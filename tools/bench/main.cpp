/*
 * Measures the game's speed and memory in separate parts and ends with one line of JSON that holds
 * the chosen figures. main turns the words of the command line into a set of parts and runs these
 * in a fixed order, each adding its keys to the same map, line. A measurement runs in a worker and
 * hands its figures back as a Value; the add functions print them for people and put a rounded
 * choice into the map. A measurement that brings nothing back ends the run through fail, so the
 * JSON is printed only when all that was asked for has succeeded.
 */
#include "bench/PlayBench.h"
#include "bench/SpriteBench.h"
#include "bench/VirtualDisplay.h"
#include "core/Error.h"
#include "harness/Client.h"
#include "harness/CommandLine.h"
#include "harness/Workers.h"
#include "shell/TempFolder.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

using namespace platform;
using namespace tools;

namespace {

// Keeps two decimals: 1.236 becomes 123.6, then 124, then 1.24.
double rounded(double figure) {
    return std::round(figure * 100) / 100;
}

/// In a fresh process and with the computer to itself, so that no measurement colours another.
Value measureAlone(const std::function<Value()>& measure) {
    // Stays empty until the callback of the single job fills it, which is how a failed measurement
    // is told from a good one.
    Value figures;
    runInWorkers(
        1, 1, [&](int) { return measure(); }, [&](int, const Value& outcome) { figures = outcome; });
    if (!figures) fail("a measurement failed");
    return figures;
}

// Measures each machine and the lobby as jobs of their own and keeps the largest count. Speed does
// not matter here, so several workers may run at once, unlike in measureAlone.
int mostDrawCalls() {
    const List<int> machines = client::builtMachines();
    int most = 0;
    // There is one job more than there are machines, and the index that the list does not have
    // stands for the lobby: three machines make four jobs. The callback below must use the same
    // test, or names and figures would no longer match.
    const auto job = [&](int index) {
        return machines.has(index) ? measureMachineDrawCalls(machines[index]) : measureLobbyDrawCalls();
    };
    runInWorkers(machines.size() + 1, defaultWorkerCount(), job, [&](int index, const Value& outcome) {
        const std::string screen = machines.has(index) ? fmt::format("machine {}", machines[index]) : "the lobby";
        // A screen without a result ends the whole run, since a maximum over the others could pass
        // for the true one.
        if (!outcome) fail(screen + " could not be measured");
        fmt::print("{}: {} draw calls\n", screen, outcome["calls"].asInt());
        most = std::max(most, outcome["calls"].asInt());
    });
    return most;
}

/// The first machine, whose art is among the richest.
constexpr int kRestingMachine = 10001;

// Turns the times from seconds into milliseconds, so 0.004 becomes 4, and leaves the two ratios as
// they are. They travel as a Value because that is what measureAlone can carry.
Value spriteFigures() {
    const SpriteTimes times = measureSprites();
    return Value::map({{"ratio", times.ratio()},
                       {"engine_ms", times.engine * 1000},
                       {"own_ms", times.ownCpu * 1000},
                       {"floor_ms", times.floor * 1000},
                       {"write_ms", times.write * 1000},
                       {"own_vs_write", times.ownVsWrite()}});
}

/// The figures of each part; all of them, unless some are named.
enum class Part { Calls, Sprites, Sim, Start, Tours, Fps, Drawn };

// The keys are also the words that the command line accepts, so the lookup in main cannot miss. A
// new part needs an entry here, a value in Part and its own step in main.
const std::map<std::string, Part> kParts = {{"calls", Part::Calls}, {"sprites", Part::Sprites}, {"sim", Part::Sim},
                                            {"start", Part::Start}, {"tours", Part::Tours},     {"fps", Part::Fps},
                                            {"drawn", Part::Drawn}};

void addSprites(Value& line) {
    const Value sprites = measureAlone(spriteFigures);
    fmt::print("sprites: {:.2f} ms a frame, of which the engine's own {:.2f} ms; raw batch {:.2f} ms; writing the "
               "vertices alone {:.2f} ms\n",
               sprites["engine_ms"].asDouble(), sprites["own_ms"].asDouble(), sprites["floor_ms"].asDouble(),
               sprites["write_ms"].asDouble());
    line.set("sprites_vs_floor", rounded(sprites["ratio"].asDouble()));
    // The key engine_ms means two things: in this line it is the engine's own time, own_ms, while
    // the engine_ms of the measured figures is the whole frame and is only printed.
    line.set("engine_ms", rounded(sprites["own_ms"].asDouble()));
    line.set("engine_vs_write", rounded(sprites["own_vs_write"].asDouble()));
}

// Times three starts: on a new profile, again on the same one, and without drawing. The order of
// the first two matters, since the second is warm only through what the first left behind.
void addStart(Value& line) {
    // The start is timed in a real window, on a display of the bench's own when it has none.
    std::optional<VirtualDisplay> display;
    // Only a missing DISPLAY brings up a display here. The object lives to the end of the
    // function, so it outlasts the measurements that draw on it.
    if (!std::getenv("DISPLAY")) display.emplace();
    // Has to come before the measurements, which find the display through the environment. An
    // empty name is not passed on.
    if (display && !display->name().empty()) setenv("DISPLAY", display->name().c_str(), 1);
    const TempFolder profiles;
    // Both profile starts get this same path, inside a folder that is new for each run of the
    // bench.
    const std::string profile = profiles.path() + "profile";
    const Value fresh = measureAlone([&] { return measureStart(profile); });
    const Value warm = measureAlone([&] { return measureStart(profile); });
    const Value headless = measureAlone([] { return measureHeadlessStart(kRestingMachine); });
    fmt::print("start to the lobby {}: {:.2f} s with a fresh profile, {:.2f} s again on it ({:.2f} and {:.2f} s of "
               "them on the game's clock); to machine {} without drawing: {:.2f} s\n",
               warm["window"] ? "in a window" : "drawn offscreen", fresh["seconds"].asDouble(),
               warm["seconds"].asDouble(), fresh["game_seconds"].asDouble(), warm["game_seconds"].asDouble(),
               kRestingMachine, headless["seconds"].asDouble());
    // Only the warm start is split into its stages, and these are printed but not added to the
    // line.
    fmt::print("warm start: {:.2f} s until the game runs, {:.2f} s of loading on its clock, {:.2f} s until the lobby "
               "is drawn whole\n",
               warm["launch_seconds"].asDouble(), warm["loading_seconds"].asDouble(), warm["lobby_seconds"].asDouble());
    line.set("start_s", Value::map({{"warm", rounded(warm["seconds"].asDouble())},
                                    {"fresh", rounded(fresh["seconds"].asDouble())},
                                    {"headless", rounded(headless["seconds"].asDouble())}}));
    // Takes back only what was set here, so that later parts do not look for a display that is
    // gone. A DISPLAY from outside is left alone.
    if (display) unsetenv("DISPLAY");
}

// The tours share one process, since growth from the first to the third can only show there.
void addTours(Value& line) {
    const Value tours = measureAlone(measureTours);
    fmt::print("tours: {:.0f} MB at most, {:.1f} MB after the first tour and {:.1f} MB after the third\n",
               tours["peak_mb"].asDouble(), tours["first_mb"].asDouble(), tours["third_mb"].asDouble());
    line.set("peak_rss_mb", tours["peak_mb"].asInt());
    line.set("rss_growth", rounded(tours["growth"].asDouble()));
    // The leak counts go in as they came, without rounding.
    for (const char* key : {"leaked_nodes", "leaked_textures", "leaked_callbacks"})
        line.set(key, tours[key]);
}

void addFps(Value& line) {
    // No machine number means the lobby. The two screens are measured in separate processes, so
    // what the lobby has loaded does not count for the machine.
    const Value lobbyFps = measureAlone([] { return measureOneThreadFps(std::nullopt); });
    const Value machineFps = measureAlone([] { return measureOneThreadFps(kRestingMachine); });
    // The first pair names its type, which the second then takes over.
    for (const auto& [screen, fps] : {std::pair{"the lobby", lobbyFps}, {"a machine", machineFps}})
        fmt::print("{} with one rasteriser thread: {:.1f} frames a second, {:.1f} of them drawn\n", screen,
                   fps["fps"].asDouble(), fps["drawn"].asDouble());
    line.set("fps_one_thread_lobby", rounded(lobbyFps["fps"].asDouble()));
    line.set("fps_one_thread_machine", rounded(machineFps["fps"].asDouble()));
}

// Prints far more than it records: the causes of late pictures, their rounds and the split of the
// lobby's memory are there to explain the figures and do not reach the JSON.
void addDrawn(Value& line, const DrawnTourOptions& options) {
    const Value drawn = measureAlone([&] { return measureDrawnTour(options); });
    fmt::print("drawn tour: {:.0f} MB in the lobby, {:.0f} MB at most (machine {}), {} pictures decoded, {} uploaded "
               "and {} left out of a frame for a while in play\n",
               drawn["lobby_mb"].asDouble(), drawn["peak_mb"].asDouble(), drawn["peak_machine"].asInt(),
               drawn["frame_decodes"].asInt(), drawn["frame_uploads"].asInt(), drawn["late_pictures"].asInt());
    const Value& causes = drawn["late_causes"];
    // The rounds are printed as JSON because they are a list with a figure for each round.
    fmt::print("late pictures: {} in each round of play, {} while entering; waiting for their decoding {}, asked for "
               "by the frame {}, of these on the card before {}\n",
               drawn["late_rounds"].toJson(), drawn["late_entering"].asInt(), causes["decoding"].asInt(),
               causes["unasked"].asInt(), causes["again"].asInt());
    const Value& split = drawn["lobby_split"];
    fmt::print("lobby: textures {:.0f} MB, of which {:.0f} MB still wanted; heap in use {:.0f} MB with the server's\n",
               split["textures_mb"].asDouble(), split["wanted_mb"].asDouble(), split["heap_mb"].asDouble());
    fmt::print("glyphs in play: {} rendered on the game's thread, {} of them inside a draw, {} uploaded inside one; "
               "{} rendered on their own thread\n",
               drawn["play_glyph_renders"].asInt(), drawn["frame_glyphs"].asInt(), drawn["frame_glyph_uploads"].asInt(),
               drawn["worker_glyph_renders"].asInt());
    line.set("window_rss_mb", Value::map({{"lobby", drawn["lobby_mb"].asInt()}, {"peak", drawn["peak_mb"].asInt()}}));
    // The counts from here on are copied unrounded under the keys they already have.
    line.set("frame_decodes", drawn["frame_decodes"]);
    line.set("frame_uploads", drawn["frame_uploads"]);
    line.set("late_pictures", drawn["late_pictures"]);
    line.set("frame_glyphs", drawn["frame_glyphs"]);
    line.set("frame_glyph_uploads", drawn["frame_glyph_uploads"]);
    line.set("play_glyph_renders", drawn["play_glyph_renders"]);
    line.set("worker_glyph_renders", drawn["worker_glyph_renders"]);
}

}

// The try spans the whole body, so an error from any part becomes one line on stderr and exit code
// 1.
int main(int argc, char** argv) try {
    CLI::App cli("Speed and memory figures; the parts named, or all of them.");
    std::vector<std::string> named;
    cli.add_option("parts", named, "calls, sprites, sim, start, tours, fps, drawn")->check(CLI::IsMember(kParts));
    DrawnTourOptions tour;
    // Takes a list such as 10001,10002 as two machines.
    cli.add_option("--machines", tour.machines, "the drawn tour's machines (default all)")->delimiter(',');
    cli.add_option("--rounds", tour.rounds, "how many times the drawn tour goes round them")
        ->transform(Decimal)
        ->check(CLI::PositiveNumber);
    // Returns from main on a wrong option or a call for help, before anything is measured.
    CLI11_PARSE(cli, argc, argv);
    // A set drops repeated names, and the order in which they were typed has no effect.
    std::set<Part> parts;
    for (const std::string& name : named)
        parts.insert(kParts.at(name));
    const auto wanted = [&](Part part) { return parts.empty() || parts.contains(part); };

    useNoDevices();
    Value line = Value::map();
    // This goes first, since it also has all the art painted, which the figures below must not include.
    if (wanted(Part::Calls)) line.set("max_draw_calls", mostDrawCalls());
    if (wanted(Part::Sprites)) addSprites(line);
    // This part prints nothing of its own; its figure appears only in the JSON.
    if (wanted(Part::Sim)) line.set("sim_speed", measureAlone(measureSimSpeed)["speed"].asInt());
    if (wanted(Part::Start)) addStart(line);
    if (wanted(Part::Tours)) addTours(line);
    if (wanted(Part::Fps)) addFps(line);
    if (wanted(Part::Drawn)) addDrawn(line, tour);
    fmt::print("{}\n", line.toJson());
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "casino-bench: {}\n", error.what());
    return 1;
}
