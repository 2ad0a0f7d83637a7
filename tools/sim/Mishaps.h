#pragma once

#include "core/Random.h"
#include "sim/History.h"

namespace tools {

/// What a bad day does to a game: slow answers, answers that never come, lost connections, trips to the background,
/// taps in mid-animation, failed downloads and kills, all drawn from a seed.
class Mishaps {
public:
    Mishaps(Harness& game, History& history, std::uint64_t seed);
    ~Mishaps();

    /// Call it once a frame.
    void maybeStrike();
    /// While it is calm nothing new goes wrong.
    void setCalm(bool calm);
    /// Ends the slow answers and the outage too.
    void calmDown();
    void kill();

    int count() const { return count_; }
    int kills() const { return kills_; }
    bool hasFailedDownloads() const { return failedDownloads_; }

private:
    void note(std::string_view what);
    bool failsDownload(const std::string& path);
    bool losesAnswer(const Value& request);
    void slowDown();
    void dropConnection();
    void loseNextAnswer();
    void visitBackground();
    void tapAnything();

    Harness& game_;
    History& history_;
    platform::Random random_;
    bool calm_ = false;
    bool failedDownloads_ = false;
    bool losesNext_ = false;
    double slowUntil_ = 0;
    double offlineUntil_ = 0;
    int count_ = 0;
    int kills_ = 0;
};

}
