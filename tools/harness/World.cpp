#include "harness/World.h"

#include "AppOptions.h"
#include "Environment.h"
#include "engine/Engine.h"
#include "harness/Client.h"
#include "painter/Build.h"
#include "painter/Content.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

namespace tools {

using namespace platform;

namespace {

/// Without TZ the C library looks at /etc/localtime again at every local time it works out, thousands of times in one
/// start; naming that same zone, unless another is named, keeps it to one look. Set before main, while no other thread
/// runs.
const bool kZoneNamed = setenv("TZ", ":/etc/localtime", 0) == 0;

/// The named sets, and those that paint the art of the kinds that the edition ships with.
std::vector<std::string> setsFor(const GameOptions& options) {
    std::vector<std::string> sets = options.sets;
    const std::string appFolder = std::string(standin::paint::build::kProjectFolder) + "/";
    const casino::BundledArt art = casino::bundledArt(casino::readEditionsTable(appFolder),
                                                      casino::readConfig(appFolder, options.edition, options.config));
    const auto add = [&sets](bool wanted, const char* set) {
        if (wanted && std::ranges::find(sets, set) == sets.end()) sets.emplace_back(set);
    };
    add(art.roundTiles, "round_tiles");
    add(art.doubleSizeLaunch, "loading_double");
    add(art.doubleSizeFourSale, "four_sale_double");
    return sets;
}

/// Reading the recipes takes a while, so one process reads them once for each choice of sets.
const standin::Content& contentFor(const GameOptions& options) {
    static std::map<std::pair<std::vector<std::string>, std::vector<std::string>>, standin::Content> known;
    const std::vector<std::string> sets = setsFor(options);
    standin::ContentOptions art{.sets = sets, .recipeFolders = options.recipeFolders};
    art.recipeFolders.insert(art.recipeFolders.begin(), standin::projectRecipeFolder());
    return known.try_emplace({sets, options.recipeFolders}, art).first->second;
}

}

Harness::World::World(const GameOptions& options)
    : options_(options), trace_(options.trace || std::getenv("CASINO_TRACE")),
      profile_(options.profile.empty() ? scratch_.path() : std::filesystem::absolute(options.profile).string() + "/"),
      startTime_(startTime()), content(contentFor(options)), site(content, profile_ + "standin"),
      server(content, serverOptions()), link(server), downloads(site, [this](const std::string& fault) {
          errorReported({fault, ""});
      }) {
    link.trace = trace_;
    if (options.profile.empty()) packStore.emplace(profile_, false);
}

// A kept profile holds accounts whose sales and missions began on its clock: a world that started it over at the
// date would have them begin again. As in a run of the game against the stand-in, its clock keeps its lead over the
// computer's.
double Harness::World::startTime() {
    if (options_.profile.empty()) return static_cast<double>(standin::parseServerTime(options_.date));
    keptClock_.emplace(profile_ + "standin/clock");
    // The default date is no date named: a profile started at another date goes on from its own.
    const std::string named = options_.date == GameOptions().date ? "" : options_.date;
    return keptClock_->start(named, options_.date, platform::Clock::systemNow());
}

void Harness::World::keepClock() const {
    if (keptClock_) keptClock_->keep(now(), platform::Clock::systemNow());
}

standin::ServerOptions Harness::World::serverOptions() {
    return {.seed = options_.seed,
            .folder = options_.profile.empty() ? "" : profile_ + "standin/accounts",
            .player = options_.player,
            .economy = options_.economy,
            .batchSize = options_.batchSize,
            .events = options_.events,
            .clock = [this] { return now(); },
            .onFault =
                [this](const std::string& fault) {
                    errorReported({fault, ""});
                }};
}

void Harness::World::launch() {
    if (appFolder_.empty()) appFolder_ = content.appFolder();
    casino::AppOptions launch;
    launch.runtime = {.seed = options_.seed + launches_++, .now = now(), .diagnostics = this};
    launch.shell = {.profileFolder = profile_,
                    .appFolder = appFolder_,
                    .durableWrites = false,
                    .socketTransport = &link,
                    .httpTransport = &downloads,
                    .packStore = packStore ? &*packStore : nullptr,
                    .identitySeed = options_.seed};
    launch.edition = options_.edition;
    launch.configOverrides = options_.config.clone();
    launch.configOverrides.set("UpdatePublicKey", site.publicKey());
    launch.tablet = options_.tablet;
    launch.engine.frameSize = options_.frameSize;
    if (options_.drawn)
        launch.engine.output =
            options_.window ? platform::EngineOptions::Output::Window : platform::EngineOptions::Output::Offscreen;
    app = std::make_unique<casino::App>(launch);
    keepClock();
}

void Harness::World::kill() {
    keepClock();
    link.close();
    app.reset();
    balancesTaken_ = 0;
}

void Harness::World::step() {
    for (int step = 0; step < dueSteps_; ++step)
        advance();
    if (options_.drawn) platform::engine().render();
    if (options_.paced) pace();
    link.pump(now());
}

void Harness::World::advance() {
    link.pump(now());
    ++frames_;
    app->frame();
    const int taken = client::balancesTaken();
    link.read(taken > std::exchange(balancesTaken_, taken));
}

// A slow frame is not made up for by quicker ones after it. Unless the steps catch up, as a window's loop has them do,
// the game's clock falls behind real time by what the frame overran.
void Harness::World::pace() {
    constexpr double kFrameTime = platform::Clock::kFrameTime;
    // As many as a window's loop runs at once.
    constexpr int kMostSteps = 15;
    const double now = platform::Clock::systemNow();
    if (nextFrameAt_ == 0) nextFrameAt_ = now;
    if (now < nextFrameAt_) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
    if (!options_.catchesUp) {
        nextFrameAt_ = std::max(now, nextFrameAt_) + kFrameTime;
        return;
    }
    const double overrun = std::max(0.0, platform::Clock::systemNow() - nextFrameAt_);
    const int due = 1 + static_cast<int>(overrun / kFrameTime);
    nextFrameAt_ += due * kFrameTime;
    dueSteps_ = std::min(due, kMostSteps);
}

void Harness::World::logged(LogLevel level, std::string_view line) {
    if (trace_) Diagnostics::logged(level, fmt::format("[{:.2f}] {}", elapsed(), line));
    if (level != LogLevel::Debug) log.emplace_back(line);
}

void Harness::World::errorReported(const ErrorReport& report) {
    errors.push_back(report.traceback.empty() ? report.message : report.message + "\n" + report.traceback);
    if (trace_) Diagnostics::logged(LogLevel::Error, errors.back());
}

void Harness::World::resourceMissing(std::string_view path) {
    if (trace_) Diagnostics::logged(LogLevel::Warning, fmt::format("missing {}", path));
    if (std::ranges::find(missing, path) == missing.end()) missing.emplace_back(path);
}

}
