/*
 * Disturbs a running game by chance: slow answers, lost connections and answers, stray taps, trips
 * to the background, restarts and failed downloads. maybeStrike() ends the spells whose time is
 * up, then may start one mishap; download failures and lost answers happen through hooks in the
 * link and the downloads. Mishaps are counted and told to the history through note().
 */
#include "sim/Mishaps.h"

#include "core/Clock.h"
#include "engine/Engine.h"
#include "harness/Link.h"

#include <fmt/core.h>

namespace tools {

using namespace platform;

namespace {

constexpr double kMeanGap = 8; // seconds
constexpr double kDownloadFailureRate = 0.04;

}

Mishaps::Mishaps(Harness& game, History& history, std::uint64_t seed) : game_(game), history_(history), random_(seed) {
    game_.downloads().fails = [this](const std::string& path) { return failsDownload(path); };
    game_.link().loses = [this](const Value& request, const std::vector<Value>&) { return losesAnswer(request); };
}

Mishaps::~Mishaps() {
    game_.downloads().fails = nullptr;
    game_.link().loses = nullptr;
}

void Mishaps::setCalm(bool calm) {
    // Starts no new mishaps, but a slow or offline spell runs its course and an answer due to be
    // lost is still lost; calmDown() cancels these too.
    calm_ = calm;
}

void Mishaps::calmDown() {
    calm_ = true;
    losesNext_ = false;
    // The link itself is put right by the next maybeStrike(), which finds both deadlines passed.
    slowUntil_ = offlineUntil_ = 0;
}

void Mishaps::maybeStrike() {
    // These come before the calm check, so that a spell also ends while calm.
    if (game_.elapsed() >= slowUntil_) game_.link().latency = 0;
    if (game_.elapsed() >= offlineUntil_) game_.link().offline = false;
    // Called once a frame, this strikes every 8 seconds on average.
    if (calm_ || !random_.chance(Clock::kFrameTime / kMeanGap)) return;

    const List<void (Mishaps::*)()> kinds{&Mishaps::tapAnything,    &Mishaps::slowDown,       &Mishaps::visitBackground,
                                          &Mishaps::dropConnection, &Mishaps::loseNextAnswer, &Mishaps::kill};
    (this->*kinds[random_.weighted({8, 3, 2, 1.5, 1.5, 1.5})])();
}

void Mishaps::note(std::string_view what) {
    ++count_;
    history_.note(what);
}

bool Mishaps::failsDownload(const std::string& path) {
    if (calm_ || !random_.chance(kDownloadFailureRate)) return false;
    note("the download of " + path + " fails");
    return failedDownloads_ = true;
}

void Mishaps::slowDown() {
    game_.link().latency = random_.real(0.1, 4);
    slowUntil_ = game_.elapsed() + random_.real(2, 15);
    note(fmt::format("answers take {:.1f} s", game_.link().latency));
}

void Mishaps::dropConnection() {
    note("the connection drops");
    // Half the time the link stays usable after the drop, and the deadline below then has nothing
    // to end.
    game_.link().offline = random_.chance(0.5);
    offlineUntil_ = game_.elapsed() + random_.real(0.5, 8);
    game_.drop();
}

/// The connection stays up, and the server does what it was asked; only its answer is lost on the way.
void Mishaps::loseNextAnswer() {
    // Not noted yet: it counts once an answer is really lost.
    losesNext_ = true;
}

bool Mishaps::losesAnswer(const Value& request) {
    // The exchange clears the flag, so one request loses its answer and the next is served as
    // usual.
    if (!std::exchange(losesNext_, false)) return false;
    note(fmt::format("the answer to \"{}\" never comes", request[1].asText()));
    return true;
}

void Mishaps::visitBackground() {
    const bool losesConnection = random_.chance(0.25);
    note(losesConnection ? "to the background and back, losing the connection" : "to the background and back");
    game_.background();
    game_.skip(random_.real(1, 600));
    game_.foreground();
    if (losesConnection) game_.drop();
}

void Mishaps::tapAnything() {
    const List<TapTarget> targets(engine().input().tapTargets());
    if (targets.empty()) return;
    const TapTarget target = random_.pick(targets);
    note(fmt::format("a tap on {} at {:.0f} {:.0f}", target.node->path(), target.point.x, target.point.y));
    game_.tap(target.point);
}

void Mishaps::kill() {
    note("a kill and a restart");
    ++kills_;
    game_.restart();
}

}
