#include "bench/PlayBench.h"

#include "core/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "harness/Client.h"
#include "sim/Sim.h"

#include <fstream>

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

void tour(Harness& game) {
    for (int id : client::builtMachines()) {
        game.enter(id);
        for (const char* episode : {"win", "lose"}) {
            game.force(episode);
            game.spin();
            game.playOut();
        }
        game.toLobby();
    }
}

}

Value measureMachineDrawCalls(int machineId) {
    DrawCallMeter meter;
    playOrFail(machineId, {.game = {.frameSize = kSmallFrame}, .spins = 0, .afterFrame = [&] { meter.onFrame(); }});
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

    tour(game);
    const double afterFirst = megabytes("VmRSS");
    tour(game);
    tour(game);
    const double afterThird = megabytes("VmRSS");
    const int leaked = game.countNodesOutsideScenes() - nodesBefore;
    if (const std::string problems = game.problems(); !problems.empty()) fail(problems);
    return Value::map({{"peak_mb", megabytes("VmHWM")}, {"growth", afterThird / afterFirst}, {"leaked_nodes", leaked}});
}

}
