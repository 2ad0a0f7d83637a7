#pragma once

#include "App.h"
#include "core/Runtime.h"
#include "harness/Harness.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "painter/ResourceSite.h"
#include "server/KeptClock.h"
#include "shell/MemoryPackStore.h"
#include "shell/TempFolder.h"

namespace tools {

/// Everything that outlives a restart of the client, and the client of the moment.
class Harness::World final : public platform::Diagnostics {
public:
    explicit World(const GameOptions& options);

    void launch();
    void kill();
    void step();
    /// Seconds since 1970.
    double now() const { return startTime_ + skipped + elapsed(); }
    double elapsed() const { return static_cast<double>(frames_) * platform::Clock::kFrameTime; }

    void logged(platform::LogLevel level, std::string_view line) override;
    void errorReported(const platform::ErrorReport& report) override;
    void resourceMissing(std::string_view path) override;

private:
    standin::ServerOptions serverOptions();
    /// Waits for the rest of the frame's real time.
    void pace();
    /// Runs a step of the game, without drawing.
    void advance();
    double startTime();
    void keepClock() const;

    const GameOptions options_;
    const bool trace_;
    const platform::TempFolder scratch_;
    const std::string profile_;
    /// A kept profile's clock, which its next world goes on from.
    std::optional<standin::KeptClock> keptClock_;
    const double startTime_;
    std::string appFolder_;
    std::int64_t frames_ = 0;
    std::uint64_t launches_ = 0;
    /// The client's count of the balances that it took from the server, as of its last frame.
    int balancesTaken_ = 0;
    /// In the system's seconds; none before the first frame.
    double nextFrameAt_ = 0;
    /// The steps that the next frame runs.
    int dueSteps_ = 1;

public:
    std::vector<std::string> errors, missing, log;
    double skipped = 0;
    bool isBare = false;
    /// How far `sent` has read, for all frames (under "") and for each command.
    std::map<std::string, std::size_t, std::less<>> sentRead;

    const standin::Content& content;
    standin::ResourceSite site;
    standin::GameServer server;
    Link link;
    Downloads downloads;
    /// A throw-away profile keeps its packs and downloads in memory; one that is kept has them on disk, so that a
    /// later run finds them.
    std::optional<platform::MemoryPackStore> packStore;
    Tapper tapper;
    std::unique_ptr<casino::App> app;
};

}
