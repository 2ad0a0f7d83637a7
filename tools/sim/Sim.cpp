#include "sim/Sim.h"

#include "core/Error.h"
#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/Link.h"
#include "harness/Tapper.h"
#include "painter/Content.h"
#include "server/slots/Machine.h"
#include "sim/Damage.h"
#include "sim/Ledger.h"
#include "sim/Mishaps.h"
#include "sim/Sides.h"
#include "sim/Wanderer.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tools {

using namespace platform;

namespace {

constexpr int kFramesPerLook = 6;
/// Dialogs may follow a spin after a short pause.
constexpr double kSettleTime = 0.5;
constexpr double kLobbySettleTime = 5;
/// A feature that has been cut short again and again is given the time to end.
constexpr double kCalmAfter = 90;
constexpr double kRetryInterval = 1;
constexpr int kSpinsInHand = 20;
constexpr double kFastStopRate = 0.25;
constexpr int kSpinsPerOuting = 100;
constexpr double kWalkTime = 60;
constexpr double kSpellTime = 45;
/// A client that fails in every frame has no more to show.
constexpr std::size_t kMostErrorsInSpell = 20;
constexpr int kMostNodes = 30'000;
/// The moments after a machine's entry at which the side check looks, as the entry's widgets stand.
constexpr double kEntryMoments[] = {1, 4};
constexpr int kTournament = 4;
/// A player taken out of the other machine by new logins again and again goes on without joining.
constexpr int kMostJoinTries = 3;
/// How long the update dialog's pack stays on its way after its first download failed.
constexpr double kUpdatePackDelay = 30;
/// The answers of the collects that pay the lobby's bonuses.
constexpr std::string_view kBonusCollects[] = {"collect_daily_bonus", "collect_special_bonus"};

/// A check that did not hold.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The player has come up against what the edition keeps them out of the machines with.
struct Barred {};

GameOptions seededFor(int machineId, GameOptions options) {
    options.seed = Random(options.seed * 1'000'003 + machineId).next() >> 16;
    if (!options.profile.empty()) options.profile += fmt::format("/{}", machineId);
    return options;
}

int outings(std::optional<int> asked, const SimOptions& options) {
    return asked.value_or(options.faults ? 1 + options.spins / kSpinsPerOuting : 0);
}

std::string digestOf(Harness& game) {
    std::size_t hash = std::hash<double>()(game.elapsed());
    const FrameLog& frames = game.link().received();
    for (std::size_t index = 0; index < frames.size(); ++index)
        hash = hash * 31 + std::hash<std::string>()(frames.text(index));
    return fmt::format("{:08x}", static_cast<std::uint32_t>(hash));
}

int purchasesIn(const FrameLog& frames) {
    int sales = 0;
    for (std::size_t index = 0; index < frames.size(); ++index)
        if (frames.command(index) == "new_pay" || frames.command(index).ends_with("_verify")) ++sales;
    return sales;
}

int levelUpsIn(const Value& value) {
    if (!value.isTable()) return 0;
    int records = 0;
    if (value.isMap()) {
        for (const auto& [key, field] : value.entries())
            records += key == "levelup" && field.isList() ? field.size() : levelUpsIn(field);
    } else {
        for (const Value& item : value)
            records += levelUpsIn(item);
    }
    return records;
}

int levelUpsIn(const FrameLog& frames) {
    int records = 0;
    for (std::size_t index = 0; index < frames.size(); ++index)
        if (frames.text(index).find("\"levelup\"") != std::string::npos) records += levelUpsIn(frames.frame(index)[2]);
    return records;
}

class Simulation {
public:
    Simulation(int machineId, const SimOptions& options)
        : id_(machineId), options_(options), game_(seededFor(machineId, options.game)), random_(game_.options.seed) {
        if (options.sides) sides_.emplace(machineId, screenOf(options.game));
    }
    // The game is torn down after the fields that its wait for the update dialog's pack reads.
    ~Simulation() { game_.downloads().waits = nullptr; }
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    SimReport run() {
        try {
            try {
                prepare();
                play(options_.spins);
                for (int left = outings(options_.walks, options_); left > 0; --left)
                    walk();
                for (int left = outings(options_.spells, options_); left > 0; --left)
                    spell();
                leave();
                restartAtBarrier();
            } catch (const Barred&) {
                proveBarrier();
            }
        } catch (const Failure& failure) {
            report_.failure = failure.what();
        } catch (const std::exception& error) {
            report_.failure = fmt::format("stall: {}\n{}", error.what(), game_.problems());
        }
        return finishReport();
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
        unforced_ = episodes_;
        mishaps_.calmDown();
        withholdUpdatePack();
        game_.tapper().chance = &random_;
        game_.start();
    }

    /// The profile is fresh, so an update that cannot be declined finds its dialog's pack missing: its first download
    /// fails and the next one takes a while, and all that time the player must be kept out as well.
    void withholdUpdatePack() {
        Downloads& downloads = game_.downloads();
        downloads.fails = [this, mishap = std::move(downloads.fails)](const std::string& path) {
            if (client::barrier() != client::Barrier::Update || !client::isUpdatePack(path) || updatePackFailedAt_)
                return mishap && mishap(path);
            history_.note("the download of the update dialog's pack fails");
            updatePackFailedAt_ = game_.elapsed();
            return true;
        };
        downloads.waits = [this](const std::string& path) {
            return updatePackFailedAt_ && client::isUpdatePack(path) &&
                   game_.elapsed() < *updatePackFailedAt_ + kUpdatePackDelay;
        };
    }

    SimReport finishReport() {
        report_.virtualSeconds = game_.elapsed();
        report_.damaged = damage_.count();
        report_.faults = mishaps_.count() + damage_.count();
        report_.kills = mishaps_.kills();
        report_.purchases = purchasesIn(game_.link().received());
        report_.levelUps = levelUpsIn(game_.link().received());
        report_.digest = digestOf(game_);
        if (!report_.failure.empty() && !history_.text().empty())
            report_.failure += "\nbefore that:\n" + history_.text();
        if (sides_) {
            report_.sideMeetings = sides_->found();
            const std::vector<std::string> unasked = sides_->unasked();
            if (!unasked.empty() && report_.failure.empty())
                report_.failure = fmt::format("sides: {} meetings that no layout asks for:\n  {}", unasked.size(),
                                              fmt::join(unasked, "\n  "));
        }
        return report_;
    }

    /// Gets into the machine from wherever the player is, spins, and ends at rest with nothing left to force.
    void play(int spins) {
        const int goal = report_.spins + spins;
        lastRest_ = game_.elapsed();
        game_.tapper().begin(lastRest_);
        for (;; advance()) {
            const double waited = game_.elapsed() - lastRest_;
            if (waited > options_.stallAfter)
                throw Failure("stall: " + game_.describeScreen() + "\n" + game_.problems());
            mishaps_.setCalm(!options_.faults || tolerant_ || waited > kCalmAfter);
            if (!comesToRest()) continue;
            if (!tolerant_) checkMachine();
            if (sides_ && !tolerant_)
                sides_->look(report_.spins == 0 ? std::string("at rest after the entry")
                                                : fmt::format("at rest after spin {}{}", report_.spins, lastEpisode_));
            if (report_.spins >= goal && unforced_.empty() && game_.server().forced().empty()) return;
            topUp();
            spin();
            ++report_.spins;
        }
    }

    /// Wanders off, and must then find the lobby clear, the balance right and the machine playable.
    void walk() {
        history_.note("a walk begins");
        mishaps_.calmDown();
        // Taps as a player's: whatever opens over the way out on the way, such as the board of a bar just filled,
        // is dealt with first.
        returnToLobby();
        leftMidSpin_ = false;
        bonusRead_ = game_.link().received().size();
        mishaps_.setCalm(!options_.faults);
        for (const double end = game_.elapsed() + kWalkTime; game_.elapsed() < end; advance()) {
            wanderer_.maybeAct();
            checkBonusCollects();
        }
        bonusesCollected_.clear();
        bonusesToCheck_.clear();

        history_.note("the walk ends");
        mishaps_.calmDown();
        returnToLobby();
        // The win of a spin that the player walked out on shows only at the next entry.
        if (!leftMidSpin_ || game_.coins() > game_.account().coins()) checkBalance();
        play(1);
    }

    /// Plays or wanders while replies are damaged. Errors are in order then, but a new login must make the game
    /// playable, and once what was saved meanwhile has been played out nothing may be left of them.
    void spell() {
        history_.note("a spell of damaged replies begins");
        mishaps_.calmDown();
        tolerant_ = true;
        damage_.setActive(true);
        sufferDamage();
        damage_.setActive(false);

        game_.server().forced().clear();
        logInAnew();
        play(1);
        mishaps_.kill();
        game_.takeErrors();
        game_.takeMissing();
        tolerant_ = false;
        play(1);
    }

    void sufferDamage() {
        const bool wanders = random_.chance(0.3);
        if (random_.chance(wanders ? 0.7 : 0.3)) logInAnew();
        const double end = game_.elapsed() + kSpellTime;
        try {
            for (; game_.elapsed() < end && game_.errors().size() < kMostErrorsInSpell; advance()) {
                if (wanders) {
                    wanderer_.maybeAct();
                } else if (comesToRest()) {
                    if (game_.server().forced().empty()) game_.force(random_.pick(episodes_));
                    spin();
                }
            }
        } catch (const Error& error) {
            history_.note(fmt::format("the screen is broken: {:.80}", error.what()));
        }
    }

    void logInAnew() {
        if (random_.chance(0.5)) return mishaps_.kill();
        history_.note("the connection drops, for a new login");
        game_.drop();
        game_.wait(kSettleTime);
        if (game_.sees("reconnect")) game_.tap("reconnect");
        game_.wait(kSettleTime);
        game_.tapper().begin(game_.elapsed());
    }

    /// Closes whatever is open by taps alone.
    void returnToLobby() {
        const double start = game_.elapsed();
        game_.tapper().begin(start);
        for (double coveredAt = start; game_.elapsed() - coveredAt < kLobbySettleTime; advance()) {
            const double now = game_.elapsed();
            if (now - start > options_.stallAfter) throw Failure("stall: " + game_.describeScreen());
            checkBarrier();
            if (client::isInLobby() && isOnline() && isWithinReach(client::lobbyLandmark())) continue;
            coveredAt = now;
            if (const Ref<Node> exit = wayBack(); isWithinReach(exit))
                game_.tap(exit->worldBox().center());
            else if (const auto point = game_.tapper().next(now))
                game_.tap(*point);
        }
    }

    bool isOnline() { return game_.link().isLoggedIn() && game_.link().isQuiet(); }

    /// One look at the game, and a step towards the spin button. True when it has been within reach for a while.
    bool comesToRest() {
        checkBarrier();
        const double now = game_.elapsed();
        if (client::machineId() == id_ && isOnline() && game_.atRest()) {
            if (now - lastBusy_ < kSettleTime) return false;
            lastRest_ = lastBusy_ = now;
            feature_ = {};
            return true;
        }
        lastBusy_ = now;
        if (client::isInLobby() || (client::machineId() != 0 && client::machineId() != id_))
            tryToEnter();
        else if (const Ref<Node> exit = client::sceneExit(); isWithinReach(exit))
            game_.tap(exit->worldBox().center());
        else if (restartsMidMove(now))
            return false;
        else if (const auto point = game_.tapper().next(now); point && !restartsAtPrompt(now))
            game_.tap(*point);
        return false;
    }

    /// A feature taken up again after a restart may stand over an idle machine, its spin button out of reach.
    bool isInForcedFeature() const {
        return feature_.isForced && client::machineId() == id_ && !client::areReelsTurning() &&
               (!client::isMachineIdle() || !isWithinReach(client::spinButton()));
    }

    /// The wheel still turning, the board still turning over, the round going on: a moment after the player's first
    /// move in a forced feature the client is killed, and must take the feature up again from there. A stray tap may
    /// have made that move, so a feature that has gone on a while without one counts as moved.
    bool restartsMidMove(double now) {
        constexpr double kAfterMove = 1.5, kAfterSight = 6;
        if (feature_.restartedMidMove || !isInForcedFeature()) return false;
        if (!feature_.seenAt) feature_.seenAt = now;
        const double since = feature_.firstMoveAt ? *feature_.firstMoveAt : *feature_.seenAt;
        if (now - since < (feature_.firstMoveAt ? kAfterMove : kAfterSight)) return false;
        feature_.restartedMidMove = true;
        restartInFeature("in the midst of the feature");
        return true;
    }

    /// The same at the next thing that the feature asks the player to tap, for a wheel that a dialog opens.
    bool restartsAtPrompt(double now) {
        if (!isInForcedFeature()) return false;
        if (!feature_.firstMoveAt) {
            feature_.firstMoveAt = now;
            return false;
        }
        if (feature_.restartedAtPrompt) return false;
        feature_.restartedAtPrompt = true;
        restartInFeature("at the feature's second question");
        return true;
    }

    void restartInFeature(std::string_view when) {
        ++report_.featureRestarts;
        history_.note(fmt::format("a restart {}", when));
        game_.restart();
        game_.tapper().begin(game_.elapsed());
    }

    /// The control that a player takes back to the lobby from here, when it can be taken now. A screen whose
    /// dialogs open one another may keep the tapper busy for ever.
    static Ref<Node> wayBack() {
        if (const Ref<Node> leave = client::leaveButton()) return client::isMachineIdle() ? leave : nullptr;
        return client::sceneExit();
    }

    void advance() {
        for (int frame = 0; frame < kFramesPerLook; ++frame) {
            game_.step();
            if (options_.afterFrame) options_.afterFrame();
            mishaps_.maybeStrike();
        }
        if (engine().isQuitRequested()) game_.restart();
        if (sides_) lookAfterEntry();
        if (sides_) lookAtPassing();
        leftMidSpin_ |=
            std::exchange(spinning_, client::machineId() != 0 && !client::isMachineIdle()) && client::machineId() == 0;
        checkAllocations();
        checkAnswers();
        if (!tolerant_) checkProblems();
    }

    /// The widgets of an entry stand in their places a moment after it, and again once its pop-ups have come.
    void lookAfterEntry() {
        if (client::machineId() != id_) return;
        const double now = game_.elapsed();
        if (const Ref<Node> scene = engine().runningScene(); scene != enteredScene_) {
            enteredScene_ = scene;
            enteredAt_ = now;
            entryLooks_ = 0;
        }
        if (entryLooks_ >= std::ssize(kEntryMoments) || now < enteredAt_ + kEntryMoments[entryLooks_]) return;
        if (!tolerant_) sides_->look(fmt::format("{:.0f} s after an entry", kEntryMoments[entryLooks_]));
        ++entryLooks_;
    }

    /// A tip that shows for a few seconds and takes itself away may come and go between the looks at rest: what
    /// passes so is looked at while it shows, once the widgets of the entry stand in their places.
    void lookAtPassing() {
        if (tolerant_ || client::machineId() != id_ || entryLooks_ == 0 || !client::isMachineIdle()) return;
        sides_->lookAtPassing(fmt::format("{:.0f} s after an entry, while it passed", game_.elapsed() - enteredAt_));
    }

    /// The side check meets the machine as a player does who joined the diamond tournament somewhere else first: in
    /// the first other machine, from the lobby, before this one is entered. True once that is behind the player.
    bool joinTournamentElsewhere() {
        const std::vector<int>& events = options_.game.events;
        if (joinedElsewhere_ || !sides_ || options_.game.player != Player::Veteran ||
            std::ranges::find(events, kTournament) == events.end())
            return true;
        // The login's answer takes the player to the lobby, out of a machine entered while it was on its way.
        if (client::isLoggingIn()) return false;
        const List<int> built = client::builtMachines();
        const auto other = std::ranges::find_if(built, [this](int id) { return id != id_; });
        if (other == built.end()) return joinedElsewhere_ = true;
        history_.note(fmt::format("the diamond tournament is joined in {}", *other));
        game_.open(*other);
        if (!restsIn(*other)) {
            // Back in the lobby, the player goes into the other machine again, as a player would.
            joinedElsewhere_ = ++joinTries_ >= kMostJoinTries;
            history_.note(fmt::format("the player is taken out of {} before joining", *other));
            return false;
        }
        client::joinTournament();
        game_.wait(1);
        if (client::machineId() == *other) game_.leave();
        return joinedElsewhere_ = true;
    }

    /// Plays the entry's pop-ups out until the machine rests, as the harness's entry does. False when a new login
    /// takes the player out of it first.
    bool restsIn(int machineId) {
        constexpr double kLookInterval = 0.1;
        game_.tapper().begin(game_.elapsed());
        const double end = game_.elapsed() + options_.stallAfter;
        for (double busyAt = game_.elapsed(); game_.elapsed() - busyAt < kSettleTime; game_.wait(kLookInterval)) {
            if (client::machineId() != machineId) return false;
            if (game_.atRest()) continue;
            if (game_.elapsed() >= end)
                throw Failure(fmt::format("stall: {} does not come to rest after its entry; {}", machineId,
                                          game_.describeScreen()));
            if (const auto point = game_.tapper().next(game_.elapsed())) game_.tap(*point);
            busyAt = game_.elapsed();
        }
        return true;
    }

    void tryToEnter() {
        if (client::isDownloading() || !game_.link().isLoggedIn() || game_.elapsed() < nextTry_) return;
        if (client::isInLobby() && !joinTournamentElsewhere()) return;
        if (!client::hasMachine(id_)) {
            nextTry_ = game_.elapsed() + kRetryInterval;
            return game_.install(client::machinePack(id_));
        }
        nodesOutside_ = game_.countNodesOutsideScenes();
        client::openMachine(id_);
        game_.tapper().begin(game_.elapsed());
    }

    void topUp() {
        const std::int64_t needed = roundToInt64(static_cast<double>(client::totalBet()) * kSpinsInHand);
        if (game_.coins() >= needed) return;
        game_.account().addCoins(needed);
        ledger_.deposit(needed);
        client::giveCoins(needed);
    }

    void spin() {
        lastEpisode_.clear();
        if (!unforced_.empty() && game_.server().forced().empty()) {
            lastEpisode_ = fmt::format(" ({})", unforced_.front());
            game_.force(unforced_.popFront());
        }
        // A tap that opens a pop-up in place of the spin leaves the episode for the next tap.
        if (!game_.server().forced().empty()) feature_ = {.isForced = true};

        answersAtSpin_ = game_.link().received().size();
        spunOn_ = engine().runningScene();
        game_.spin();
        if (options_.afterSpin) options_.afterSpin(game_);
        game_.tapper().begin(game_.elapsed());

        if (!random_.chance(kFastStopRate)) return;
        game_.wait(random_.real(0.2, 1.2));
        if (client::areReelsTurning() && isWithinReach(client::spinButton())) game_.spin();
    }

    void checkAllocations() {
        if (Node::liveCount() > kMostNodes) throw Failure(fmt::format("memory: {} nodes", Node::liveCount()));
        for (const std::string& error : game_.errors())
            if (error.starts_with("std::bad_a")) throw Failure("memory: " + error);
    }

    void checkMachine() {
        checkBalance();
        checkLines();
        checkReels();
    }

    /// The client gives the connection up when an answer does not come, and a new login mends the game; but in a
    /// game that the sim has not slowed beyond that limit, nor made an answer go missing, the server left a request
    /// unanswered. While replies are
    /// damaged the client may ask what the server refuses to answer, as a spin of no bet.
    void checkAnswers() {
        const std::vector<std::string>& log = game_.log();
        if (tolerant_) logRead_ = log.size();
        for (; logRead_ < log.size(); ++logRead_) {
            const std::string& line = log[logRead_];
            if (isExcusedWait(line)) continue;
            if (line.find("no answer to") != std::string::npos || line.find("has not come whole") != std::string::npos)
                throw Failure("stall: " + line + "\n" + game_.describeScreen());
        }
    }

    /// The client's wait for an answer that was made to go missing, once for each.
    bool isExcusedWait(const std::string& line) {
        constexpr std::string_view kNoAnswer = "no answer to \"";
        const auto start = line.find(kNoAnswer);
        if (start == std::string::npos) return false;
        const auto name = start + kNoAnswer.size();
        std::multiset<std::string>& lost = game_.link().lost;
        const auto answer = lost.find(line.substr(name, line.find('"', name) - name));
        if (answer == lost.end()) return false;
        lost.erase(answer);
        return true;
    }

    void checkProblems() {
        // A file whose download was made to fail is missing by right.
        const auto wasWithheld = [&](const std::string& path) { return game_.content().file(path).has_value(); };
        if (mishaps_.hasFailedDownloads() && std::ranges::all_of(game_.missing(), wasWithheld)) game_.takeMissing();
        if (!game_.errors().empty() || !game_.missing().empty()) throw Failure(game_.problems());
    }

    void checkBalance() {
        constexpr double kCoinFlightTime = 1.5;
        game_.tryUntil([] { return client::shownCoins() == client::coins(); }, kCoinFlightTime);
        const std::int64_t kept = game_.account().coins();
        const bool lags = mayLagBehindServer();
        for (const auto& [whose, coins] : {std::pair{"client", client::coins()}, {"header", client::shownCoins()}}) {
            if (coins == kept || lags) continue;
            throw Failure(fmt::format("balance: the {} has {}, the server {} (a difference of {}); the last result: {}",
                                      whose, coins, kept, coins - kept, game_.received("batch_spin").toJson()));
        }
        if (const std::string problem = ledger_.check(kept, lags ? kept : client::coins()); !problem.empty())
            throw Failure(problem);
    }

    /// A bonus paid twice shows in a quiet lobby once its coins have landed; waiting for the walk's end would let a
    /// later login's balance hide it. From the first collect of a walk, the client may hold no more than the server.
    void checkBonusCollects() {
        const FrameLog& frames = game_.link().received();
        for (bonusRead_ = std::max(bonusRead_, frames.firstKept()); bonusRead_ < frames.size(); ++bonusRead_) {
            const std::string& command = frames.command(bonusRead_);
            if (std::ranges::find(kBonusCollects, command) == std::end(kBonusCollects)) continue;
            bonusesCollected_.insert(command);
            bonusesToCheck_.insert(command);
        }
        // A login's answer that the client is yet to read still carries the balance that it will take.
        if (bonusesCollected_.empty() || leftMidSpin_ || !client::isInLobby() || !isOnline() ||
            game_.link().hasUnread())
            return;
        if (client::shownCoins() != client::coins() || mayLagBehindServer()) return;
        const std::int64_t kept = game_.account().coins();
        if (client::coins() > kept)
            throw Failure(fmt::format("balance: after {} the client has {}, the server {} (a difference of {})",
                                      fmt::join(bonusesCollected_, " and "), client::coins(), kept,
                                      client::coins() - kept));
        if (!bonusesToCheck_.empty())
            history_.note(
                fmt::format("the balance holds after {}", fmt::join(std::exchange(bonusesToCheck_, {}), " and ")));
    }

    /// What the server paid in an answer that never came, the client learns only when it next takes the server's
    /// balance, from an answer made after the lost one: a login, an entry that it stays for, or a reply whose balance
    /// it raises its own to where that is short. A spin's balance it only compares with its own, and the answer to an
    /// entry that it has left, or that it asked before the last one, it throws away.
    bool mayLagBehindServer() {
        Link& link = game_.link();
        if (!link.lostAt) return false;
        if (!link.balanceTakenFrom || *link.balanceTakenFrom <= *link.lostAt) return true;
        link.lostAt.reset();
        return false;
    }

    void checkLines() {
        if (report_.spins > 0 || machine().paysWays()) return;
        const auto lines = client::payLines();
        // A super lever that a stray tap has raised plays the machine's lines twice over.
        auto twice = machine().lines;
        for (const auto& line : machine().lines)
            twice.push(line);
        if (lines != machine().lines && lines != twice)
            throw Failure("recipe: its pay lines are not the machine's own");
    }

    static Value bottomFirst(const Value& columns) {
        Value turned = Value::list();
        for (const Value& column : columns) {
            Value cells = Value::list();
            for (int row = column.size(); row >= 1; --row)
                cells.push(column[row]);
            turned.push(cells);
        }
        return turned;
    }

    /// The result of the last tap, if that led to one spin with nothing special about it.
    Value plainResult() {
        if (!spunOn_ || spunOn_ != engine().runningScene()) return {};
        List<Value> results;
        const FrameLog& frames = game_.link().received();
        for (auto index = answersAtSpin_; index < frames.size(); ++index)
            if (frames.command(index) == "batch_spin") results.push(frames.frame(index)[2]["list"][1]);
        return results.size() == 1 && !results[1]["episode"] ? results[1] : Value();
    }

    void checkReels() {
        Value sent = plainResult()["item_list"];
        if (!sent) return;
        if (machine().play["rows_from_top"]) sent = bottomFirst(sent);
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

    void checkBarrier() {
        const client::Barrier barrier = client::barrier();
        if (barrier == client::Barrier::Update && (client::isInLobby() || client::machineId() != 0))
            throw Failure("barrier: the update let the player in before its dialog came: " + game_.describeScreen());
        if ((barrier == client::Barrier::Update && client::showsUpdateDialog()) ||
            (barrier == client::Barrier::Migration && client::isInLobby()))
            throw Barred{};
    }

    /// A new player may rise above the levels that a closed lobby lets in while playing.
    void restartAtBarrier() {
        if (client::barrier() == client::Barrier::None) return;
        history_.note("a restart, which must keep the player out");
        game_.restart();
        play(1);
        throw Failure("barrier: the player got into a machine although the edition keeps them out");
    }

    /// Wanders for a while, through mishaps, and the barrier must hold all the time.
    void proveBarrier() {
        const client::Barrier barrier = client::barrier();
        const bool isUpdate = barrier == client::Barrier::Update;
        history_.note(isUpdate ? "the update dialog shows" : "the lobby is closed");
        mishaps_.calmDown();
        mishaps_.setCalm(!options_.faults);
        for (const double end = game_.elapsed() + kWalkTime; game_.elapsed() < end; advance()) {
            wanderer_.maybeAct();
            if (isUpdate && (client::isInLobby() || client::machineId() != 0))
                throw Failure("barrier: the update was declined: " + game_.describeScreen());
            if (!isUpdate && client::isInLobby() && isWithinReach(client::lobbyLandmark()))
                throw Failure("barrier: the lobby takes touches: " + game_.describeScreen());
        }
        mishaps_.calmDown();
        if (isUpdate) proveUpdateLeadsToStore();
        report_.barrier = isUpdate ? "the update dialog holds the player" : "the lobby takes no touches";
    }

    /// The player may come back to the connection-lost dialog over the update dialog: its buttons lead to a new
    /// login, whose loading screen holds the update dialog again. A scene that a new login replaces under the finger
    /// takes no tap, so the dialog must have stood a moment.
    void proveUpdateLeadsToStore() {
        constexpr double kReachTimeout = 60;
        const double start = game_.elapsed();
        for (;;) {
            for (double coveredAt = game_.elapsed(); game_.elapsed() - coveredAt < kSettleTime; advance()) {
                if (game_.elapsed() - start > kReachTimeout)
                    throw Failure("barrier: the update dialog is out of reach: " + game_.describeScreen());
                if (isWithinReach(client::updateDownloadButton())) continue;
                coveredAt = game_.elapsed();
                if (isWithinReach(game_.find("reconnect"))) game_.tap("reconnect");
            }
            // A lost login's connection-lost dialog may come over the update dialog in the very frame of the tap.
            if (!isWithinReach(client::updateDownloadButton())) continue;
            const int openings = client::storePageOpenings();
            game_.tap("download");
            game_.wait(kSettleTime);
            if (client::storePageOpenings() != openings) break;
            if (isWithinReach(client::updateDownloadButton()))
                throw Failure("barrier: the update dialog did not open the store page");
        }
        if (!client::showsUpdateDialog()) throw Failure("barrier: the update dialog went away");
    }

    void leave() {
        mishaps_.calmDown();
        game_.leave();
        const int left = game_.countNodesOutsideScenes() - nodesOutside_;
        checkProblems();
        if (left > 0) throw Failure(fmt::format("leak: {} nodes were left behind after leaving", left));
    }

    const int id_;
    const SimOptions& options_;
    Harness game_;
    Random random_;
    History history_{game_};
    Mishaps mishaps_{game_, history_, random_.next()};
    Wanderer wanderer_{game_, history_, random_.next()};
    Damage damage_{game_, history_, random_.next()};
    Ledger ledger_{game_};
    /// Replies have been damaged, so errors and wrong amounts are no failure for now.
    bool tolerant_ = false;
    bool spinning_ = false;
    bool leftMidSpin_ = false;
    /// What the sim has done in the feature of the episode that it forced last.
    struct Feature {
        bool isForced = false;
        std::optional<double> seenAt{};
        std::optional<double> firstMoveAt{};
        bool restartedMidMove = false;
        bool restartedAtPrompt = false;
    };
    Feature feature_;
    SimReport report_;
    List<std::string> episodes_;
    List<std::string> unforced_;
    double lastRest_ = 0;
    double lastBusy_ = 0;
    double nextTry_ = 0;
    int nodesOutside_ = 0;
    std::size_t answersAtSpin_ = 0;
    std::size_t bonusRead_ = 0;
    /// The bonus collects of this walk, and those since the balance was last found right.
    std::set<std::string> bonusesCollected_;
    std::set<std::string> bonusesToCheck_;
    std::size_t logRead_ = 0;
    Ref<Node> spunOn_;
    std::optional<double> updatePackFailedAt_{};
    std::optional<SideCheck> sides_{};
    bool joinedElsewhere_ = false;
    int joinTries_ = 0;
    Ref<Node> enteredScene_;
    double enteredAt_ = 0;
    std::ptrdiff_t entryLooks_ = 0;
    /// The episode that the last spin forced, as the side check names its moment.
    std::string lastEpisode_{};
};

}

void SimReport::add(const SimReport& other) {
    spins += other.spins;
    faults += other.faults;
    kills += other.kills;
    damaged += other.damaged;
    purchases += other.purchases;
    levelUps += other.levelUps;
    featureRestarts += other.featureRestarts;
    virtualSeconds += other.virtualSeconds;
}

Value SimReport::toValue() const {
    Value meetings = Value::list();
    for (const std::string& meeting : sideMeetings)
        meetings.push(meeting);
    return Value::map({{"spins", spins},
                       {"faults", faults},
                       {"kills", kills},
                       {"damaged", damaged},
                       {"purchases", purchases},
                       {"level_ups", levelUps},
                       {"feature_restarts", featureRestarts},
                       {"virtual_s", virtualSeconds},
                       {"digest", digest},
                       {"barrier", barrier},
                       {"side_meetings", meetings},
                       {"failure", failure}});
}

SimReport SimReport::from(const Value& value) {
    std::vector<std::string> meetings;
    for (const Value& meeting : value["side_meetings"])
        meetings.push_back(meeting.asText());
    return {.spins = value["spins"].asInt(),
            .faults = value["faults"].asInt(),
            .kills = value["kills"].asInt(),
            .damaged = value["damaged"].asInt(),
            .purchases = value["purchases"].asInt(),
            .levelUps = value["level_ups"].asInt(),
            .featureRestarts = value["feature_restarts"].asInt(),
            .virtualSeconds = value["virtual_s"].asDouble(),
            .digest = value["digest"].asText("unknown"),
            .barrier = value["barrier"].asText(),
            .sideMeetings = std::move(meetings),
            .failure = value["failure"].asText("it crashed")};
}

SimReport simulate(int machineId, const SimOptions& options) {
    return Simulation(machineId, options).run();
}

std::string repeatCommand(int machineId, const SimOptions& options) {
    const GameOptions& game = options.game;
    std::string command =
        fmt::format("./dev sim --machines {} --spins {} --seed {}", machineId, options.spins, game.seed);
    if (options.faults) command += " --faults";
    if (options.walks) command += fmt::format(" --walks {}", *options.walks);
    if (options.spells) command += fmt::format(" --spells {}", *options.spells);
    if (options.sides) command += " --sides";
    if (game.player == Player::New) command += " --player new";
    if (!game.edition.empty()) command += " --edition " + game.edition;
    if (game.economy) command += fmt::format(" --economy {}", *game.economy);
    if (game.date != GameOptions().date) command += fmt::format(" --date '{}'", game.date);
    if (!game.events.empty()) command += fmt::format(" --event {}", fmt::join(game.events, ","));
    if (!game.profile.empty()) command += fmt::format(" --profile '{}'", game.profile);
    if (game.tablet) command += " --tablet";
    if (game.frameSize != (game.tablet ? kTabletWindow : GameOptions().frameSize))
        command += fmt::format(" --window {}x{}", game.frameSize.width, game.frameSize.height);
    for (const std::string& set : game.sets)
        command += " --sets " + set;
    return command;
}

}
