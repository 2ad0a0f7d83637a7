#include "sim/Sim.h"

#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "painter/Content.h"
#include "server/slots/Machine.h"
#include "sim/Mishaps.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace tools {

using namespace platform;

namespace {

constexpr int kFramesPerLook = 6;
/// Dialogs may follow a spin after a short pause.
constexpr double kSettleTime = 0.5;
/// A feature that has been cut short again and again is given the time to end.
constexpr double kCalmAfter = 90;
constexpr double kRetryInterval = 1;
constexpr int kSpinsInHand = 20;
constexpr double kFastStopRate = 0.25;

/// A check that did not hold.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

GameOptions seededFor(int machineId, GameOptions options) {
    options.seed = Random(options.seed * 1'000'003 + machineId).next() >> 16;
    if (!options.profile.empty()) options.profile += fmt::format("/{}", machineId);
    return options;
}

class Simulation {
public:
    Simulation(int machineId, const SimOptions& options)
        : id_(machineId), options_(options), game_(seededFor(machineId, options.game)), random_(game_.options.seed) {}

    SimReport run() {
        try {
            prepare();
            while (!lookAndAct())
                advance();
            leave();
        } catch (const Failure& failure) {
            report_.failure = failure.what();
        } catch (const std::exception& error) {
            report_.failure = fmt::format("stall: {}\n{}", error.what(), game_.problems());
        }
        report_.virtualSeconds = game_.elapsed();
        if (!mishaps_) return report_;
        report_.faults = mishaps_->count();
        if (!report_.failure.empty()) report_.failure += "\nthe last faults:\n" + mishaps_->history();
        return report_;
    }

private:
    const standin::Machine& machine() { return game_.server().machine(id_); }

    void prepare() {
        try {
            episodes_ = {"win", "big_win", "mega_win"};
            for (const standin::Episode& episode : machine().episodes)
                episodes_.push(episode.name);
        } catch (const std::exception& error) {
            throw Failure(fmt::format("recipe: {}", error.what()));
        }
        if (options_.faults) mishaps_.emplace(game_, random_.next());
        game_.tapper().chance = &random_;
        game_.start();
    }

    /// One look at the game. True when all has been played.
    bool lookAndAct() {
        checkProblems();
        const double now = game_.elapsed();
        if (now - lastRest_ > options_.stallAfter) throw Failure("stall: " + game_.describeScreen());
        if (mishaps_) mishaps_->setCalm(now - lastRest_ > kCalmAfter);

        if (client::machineId() == id_ && game_.link().isLoggedIn() && game_.atRest())
            return now - lastBusy_ >= kSettleTime && atRest();
        lastBusy_ = now;
        if (engine().isQuitRequested())
            game_.restart();
        else if (client::isInLobby() || (client::machineId() != 0 && client::machineId() != id_))
            tryToEnter();
        else if (const auto point = game_.tapper().next(now))
            game_.tap(*point);
        return false;
    }

    void advance() {
        for (int frame = 0; frame < kFramesPerLook; ++frame) {
            game_.step();
            if (options_.afterFrame) options_.afterFrame();
            if (mishaps_) mishaps_->maybeStrike();
        }
    }

    void tryToEnter() {
        if (client::isDownloading() || !game_.link().isLoggedIn() || game_.elapsed() < nextTry_) return;
        const std::string pack = fmt::format("theme_resource/theme{}", id_);
        if (!client::hasPack(pack)) {
            nextTry_ = game_.elapsed() + kRetryInterval;
            return game_.install(pack);
        }
        nodesOutside_ = game_.countNodesOutsideScenes();
        client::openMachine(id_);
        game_.tapper().begin(game_.elapsed());
    }

    bool atRest() {
        lastRest_ = lastBusy_ = game_.elapsed();
        checkBalance();
        checkLines();
        checkReels();
        if (report_.spins >= options_.spins && episodes_.empty() && game_.server().forced().empty()) return true;
        spin();
        return false;
    }

    void spin() {
        if (const std::int64_t needed = client::totalBet() * kSpinsInHand; game_.coins() < needed) {
            game_.account().addCoins(needed);
            client::giveCoins(needed);
        }
        if (!episodes_.empty() && game_.server().forced().empty()) game_.force(episodes_.popFront());

        answersAtSpin_ = game_.link().received().size();
        spunOn_ = engine().runningScene();
        game_.spin();
        ++report_.spins;
        if (options_.afterSpin) options_.afterSpin(game_);
        game_.tapper().begin(game_.elapsed());

        if (!random_.chance(kFastStopRate)) return;
        game_.wait(random_.real(0.2, 1.2));
        if (client::areReelsTurning() && isWithinReach(client::spinButton())) game_.spin();
    }

    void checkProblems() {
        // A file whose download was made to fail is missing by right.
        const auto wasWithheld = [&](const std::string& path) { return game_.content().file(path).has_value(); };
        if (mishaps_ && mishaps_->hasFailedDownloads() && std::ranges::all_of(game_.missing(), wasWithheld))
            game_.takeMissing();
        if (!game_.errors().empty() || !game_.missing().empty()) throw Failure(game_.problems());
    }

    void checkBalance() {
        const std::int64_t kept = game_.account().coins();
        for (const auto& [whose, coins] : {std::pair{"client", client::coins()}, {"header", client::shownCoins()}}) {
            if (coins == kept) continue;
            throw Failure(fmt::format("balance: the {} has {}, the server {} (a difference of {}); the last result: {}",
                                      whose, coins, kept, coins - kept, game_.received("batch_spin").toJson()));
        }
    }

    void checkLines() {
        if (report_.spins == 0 && !machine().paysWays() && client::payLines() != machine().lines)
            throw Failure("recipe: its pay lines are not the machine's own");
    }

    /// The result of the last tap, if that led to one spin with nothing special about it.
    Value plainResult() {
        if (!spunOn_ || spunOn_ != engine().runningScene()) return {};
        List<Value> results;
        const std::vector<Value>& frames = game_.link().received();
        for (auto index = answersAtSpin_; index < frames.size(); ++index)
            if (frames[index][1] == "batch_spin") results.push(frames[index][2]["list"][1]);
        return results.size() == 1 && !results[1]["episode"] ? results[1] : Value();
    }

    void checkReels() {
        const Value sent = plainResult()["item_list"];
        if (!sent) return;
        const Value shown = client::reelKeys();
        const Value expanding = machine().play["every"]["expand"];
        for (int reel : range(1, sent.size())) {
            if (expanding && shown[reel][1] == expanding) continue;
            for (int row : range(1, sent[reel].size())) {
                // A machine may draw its cash and feature symbols under keys of its own.
                const Value symbol = machine().countsAs(sent[reel][row]);
                const bool isPlain = symbol.isNumber() && symbol.asInt() < machine().play["symbols"].asInt();
                if (isPlain && machine().countsAs(shown[reel][row]) != symbol)
                    throw Failure(
                        fmt::format("reels: they show {}, the server sent {}", shown.toJson(), sent.toJson()));
            }
        }
    }

    void leave() {
        if (mishaps_) mishaps_->setCalm(true);
        game_.leave();
        const int left = game_.countNodesOutsideScenes() - nodesOutside_;
        checkProblems();
        if (left > 0) throw Failure(fmt::format("leak: {} nodes were left behind after leaving", left));
    }

    const int id_;
    const SimOptions& options_;
    Harness game_;
    Random random_;
    std::optional<Mishaps> mishaps_;
    SimReport report_;
    List<std::string> episodes_;
    double lastRest_ = 0;
    double lastBusy_ = 0;
    double nextTry_ = 0;
    int nodesOutside_ = 0;
    std::size_t answersAtSpin_ = 0;
    Ref<Node> spunOn_;
};

}

Value SimReport::toValue() const {
    return Value::map({{"spins", spins}, {"faults", faults}, {"virtual_s", virtualSeconds}, {"failure", failure}});
}

SimReport SimReport::from(const Value& value) {
    return {value["spins"].asInt(), value["faults"].asInt(), value["virtual_s"].asDouble(),
            value["failure"].asText("it crashed")};
}

SimReport simulate(int machineId, const SimOptions& options) {
    return Simulation(machineId, options).run();
}

std::string repeatCommand(int machineId, const SimOptions& options) {
    const GameOptions& game = options.game;
    std::string command =
        fmt::format("./dev sim --machines {} --spins {} --seed {}", machineId, options.spins, game.seed);
    if (options.faults) command += " --faults";
    if (game.player == Player::New) command += " --player new";
    if (!game.edition.empty()) command += " --edition " + game.edition;
    if (game.economy) command += fmt::format(" --economy {}", *game.economy);
    if (game.date != GameOptions().date) command += fmt::format(" --date '{}'", game.date);
    if (!game.profile.empty()) command += fmt::format(" --profile '{}'", game.profile);
    for (const std::string& set : game.sets)
        command += " --sets " + set;
    return command;
}

}
