/*
 * Runs the game client for a test: it makes the world on first use, launches the client in it and
 * moves both on frame by frame. Calls that need a running client pass through requireClient, which
 * starts one when there is none. Each wait comes down to tryUntil, which checks a condition and
 * runs a frame in turn, and many of those conditions also tap away what lies in the path. The
 * world outlives the client, so the server's accounts, errors and read positions carry over a stop
 * or a restart.
 */
#include "harness/Harness.h"

#include "engine/Engine.h"
#include "harness/Client.h"
#include "harness/World.h"
#include "painter/Content.h"
#include "sdk/PluginManager.h"
#include "server/slots/Machine.h"
#include "shell/Preferences.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tools {

using namespace platform;

namespace {

// Measured by elapsed(), so in seconds of frames run, however long those take to compute.
constexpr double kLoadingTimeout = 120;
/// A screen must stay clear this long to count as clear: pop-ups follow one another after short pauses.
constexpr double kLobbySettleTime = 2;
constexpr double kMachineSettleTime = 0.5;
// Counts different errors; a repeated one takes no second place.
constexpr std::size_t kMostErrorsShown = 5;

Value toList(const std::vector<std::string>& texts) {
    return List<std::string>(texts);
}

/// The error names the child, the node and then the layout, each in quotes.
std::string adviceForError(const standin::Content& content, const std::string& error) {
    // Other errors get no advice. For a first line with "a", "b" and "c" in quotes, the advice is
    // for child "a" in layout "c"; with fewer than three quoted names the layout is passed as
    // empty.
    if (!error.starts_with("missing child")) return {};
    std::vector<std::string> quoted;
    // Quotes on later lines must not count, or one could be taken for the layout when the first
    // line has fewer than three.
    const std::string line = error.substr(0, error.find('\n'));
    for (auto open = line.find('"'); open != std::string::npos;) {
        const auto close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        quoted.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('"', close + 1);
    }
    return quoted.empty() ? "" : content.adviceForChild(quoted.size() > 2 ? quoted[2] : "", quoted[0]) + "\n";
}

}

Value json(std::string_view text) {
    const auto value = Value::fromJson(text);
    if (!value) fail(fmt::format("not JSON: {}", text));
    return *value;
}

// Builds nothing yet, so `options` can still be changed until the first call that needs the world.
Harness::Harness(GameOptions initial) : options(std::move(initial)) {}

// A test may have called stop() already, so World::kill has to bear a second call.
Harness::~Harness() {
    stop();
}

// Made once and never replaced; start() and stop() change only the client inside it.
Harness::World& Harness::world() {
    if (!world_) world_ = std::make_unique<World>(options);
    return *world_;
}

// It makes a full start. A bare client must therefore be started by name, before any call that
// would come here.
void Harness::requireClient() {
    if (!world().app) start();
}

// The check goes through world(), which also makes sure that world_ is set for the lines below.
// `isBare` is kept for restart() and open().
void Harness::start() {
    if (world().app) fail("the client is already running");
    world_->isBare = false;
    world_->launch();
    guarded([this] { world_->app->start(); });
}

// The order matters: install() runs frames and so gets its empty scene first, and the login is
// made on the server's side only once the connection is open.
void Harness::startBare(const std::vector<std::string>& packs) {
    if (world().app) fail("the client is already running");
    world_->isBare = true;
    world_->launch();
    client::showEmptyScene();
    for (const std::string& pack : packs)
        install(pack);

    client::connect();
    waitUntil([this] { return link().isOpen(); });
    step();
    // The client's own record goes into the login, as its start-up is not there to send it.
    const Value acknowledged = client::databaseRecord("spin_index");
    client::applyLogin(link().logInUnseen(Value::map({{"duid", "bare"}, {"spin_ack", acknowledged}})));
    step();
    // The frames and SDK calls up to here are marked as read, so that the next sent() and events()
    // give only what the test brings about.
    world_->sentRead[""] = link().sent().size();
    events();
}

// A pack without a recipe fails here at once instead of using up the loading time-out.
void Harness::install(const std::string& serverPath) {
    requireClient();
    const auto folder = content().packFolder(serverPath);
    if (!folder) fail(fmt::format("no recipe makes the pack \"{}\"", serverPath));
    client::downloadPack(folder->substr(0, folder->size() - 1), serverPath);
    waitUntil([] { return !client::isDownloading(); }, kLoadingTimeout);
}

// Leaves the world in place, so that errors, log and accounts can still be read afterwards.
void Harness::stop() {
    if (world_) world_->kill();
}

void Harness::restart() {
    const bool bare = world().isBare;
    stop();
    bare ? startBare() : start();
}

// Uses open() rather than enter(), whose tapping could answer the saved game's dialog before this
// does. It returns right after the tap, with the bonus game still to be played.
void Harness::resumeSaved(int machineId) {
    restart();
    toLobby();
    open(machineId);
    waitFor("saved/play");
    tap("saved/play");
}

void Harness::waitForLobbyScene() {
    tapper().begin(elapsed());
    // The condition does the tapping itself. Each tap runs frames of its own, so it gives false
    // afterwards and the scene is looked at afresh.
    waitUntil(
        [this] {
            if (client::isInLobby()) return true;
            if (const auto point = tapper().next(elapsed())) tap(*point);
            return false;
        },
        kLoadingTimeout);
}

void Harness::leave() {
    playOut();
    // A tip that any touch closes may lie over the way out; a touch there closes it.
    double pokeAt = elapsed() + 1;
    waitUntil([&] {
        // A wait given up meanwhile ends the connection, and the new login may take the player out by itself.
        if (client::machineId() == 0) return true;
        if (isWithinReach(client::leaveButton())) return true;
        // One touch a second at most, which leaves the tip time to go before the next try.
        if (elapsed() >= pokeAt && client::leaveButton()) {
            tap(pointOn(client::leaveButton()));
            pokeAt = elapsed() + 1;
        }
        return false;
    });
    // Asked again because the wait also ends when the player is already out, and then there is no
    // button to tap.
    if (client::machineId() != 0) tap(pointOn(client::leaveButton()));
    waitForLobbyScene();
}

void Harness::toLobby() {
    requireClient();
    if (client::machineId() != 0) leave();
    waitForLobbyScene();
    double coveredAt = elapsed();
    waitUntil(
        [&] {
            // Any cover starts the count anew: clear from second 10 and covered at 11.5, the lobby
            // must then stay clear for two full seconds from the last covered look.
            if (isWithinReach(client::lobbyLandmark())) return elapsed() - coveredAt >= kLobbySettleTime;
            coveredAt = elapsed();
            if (const auto point = tapper().next(elapsed())) tap(*point);
            return false;
        },
        kLoadingTimeout);
    // A new player's only way on is through the machine that the guide points at.
    if (client::machineId() != 0) toLobby();
}

void Harness::open(int machineId) {
    requireClient();
    server().forgetMachinesBut(machineId);
    server().machine(machineId); // says what is wrong with its recipe, which beats a time-out
    // Skipped when a machine is already open, since the client can go from one to the next without
    // the lobby.
    if (!world_->isBare && client::machineId() == 0) waitForLobbyScene();
    install(client::machinePack(machineId));

    // Opening the machine that is already open leaves its id as it was, so only a change of scene
    // shows that the new one runs.
    const Ref<Node> before = engine().runningScene();
    client::openMachine(machineId);
    waitUntil([&] { return engine().runningScene() != before && client::machineId() == machineId; }, 5);
}

void Harness::enter(int machineId) {
    open(machineId);
    playOut();
}

void Harness::step() {
    requireClient();
    world_->step();
}

// Rounds to whole frames; less than half a frame runs none.
void Harness::wait(double seconds) {
    for (auto frames = std::llround(seconds * Clock::kFramesPerSecond); frames > 0; --frames)
        step();
}

// The condition is checked before the first frame and once more after the last, so a timeout of 0
// still gives it one look. Frames that the condition itself runs count towards the timeout.
bool Harness::tryUntil(const std::function<bool()>& condition, double timeout) {
    requireClient();
    for (const double end = elapsed() + timeout; !condition(); step())
        if (elapsed() >= end) return false;
    return true;
}

void Harness::waitUntil(const std::function<bool()>& condition, double timeout) {
    if (!tryUntil(condition, timeout)) fail(fmt::format("gave up waiting after {} s; {}", timeout, describeScreen()));
}

void Harness::waitFor(std::string_view name, double timeout) {
    if (!tryUntil([&] { return sees(name); }, timeout))
        fail(fmt::format("\"{}\" did not appear in {} s; {}", name, timeout, describeScreen()));
}

// Needs no client: the sum is kept in the world, and the clock is set at once only when an app is
// there to read it.
void Harness::skip(double seconds) {
    world().skipped += seconds;
    if (world_->app) Runtime::current().clock().setNow(world_->now());
}

double Harness::elapsed() const {
    return world_ ? world_->elapsed() : 0;
}

// Returns two frames after the touch goes down, with the spin still under way; playOut() sees it
// to its end. The tapper must note the screen before the tap, while the machine is still idle.
void Harness::spin() {
    requireClient();
    const Ref<Node> button = client::spinButton();
    if (!isWithinReach(button)) fail("the spin button is out of reach; " + describeScreen());
    if (client::isMachineIdle()) tapper().noteFurniture();
    tap(pointOn(button));
}

// The episode is checked only against an open machine. Forced from the lobby it is queued as it
// is, and a wrong name does not show here.
void Harness::force(const Value& episode) {
    if (const int id = world().app ? client::machineId() : 0; id != 0) {
        const standin::Machine& machine = server().machine(id);
        if (episode.isMap())
            machine.checkTemplate(episode);
        else if (!machine.findEpisode(episode.asText()))
            fail(fmt::format("machine {} has no episode \"{}\"", id, episode.asText()));
    }
    server().forced().push(episode);
}

// All three are needed: an idle machine may still have an answer on its way, or a pop-up over its
// button.
bool Harness::atRest() {
    requireClient();
    return client::isMachineIdle() && link().isQuiet() && isWithinReach(client::spinButton());
}

// Looks about every 0.1 s and ends after 0.5 s without a busy look. If the last busy look was at
// 3.0, it ends at about 3.5; a pop-up seen at 3.3 moves that to 3.8 or later, as the tap's frames
// come on top. The timeout is checked only on busy looks, so a machine that is settling when time
// runs out still passes.
void Harness::playOut(double timeout) {
    constexpr double kLookInterval = 0.1;
    tapper().begin(elapsed());
    const double end = elapsed() + timeout;
    for (double busyAt = elapsed(); elapsed() - busyAt < kMachineSettleTime; wait(kLookInterval)) {
        if (atRest()) continue;
        if (elapsed() >= end)
            fail(fmt::format("no way back to the spin button in {} s; {}", timeout, describeScreen()));
        if (const auto point = tapper().next(elapsed())) tap(*point);
        busyAt = elapsed();
    }
}

Tapper& Harness::tapper() {
    return world().tapper;
}

Value Harness::sent() {
    const FrameLog& all = link().sent();
    List<Value> frames;
    // Frames that the log has forgotten are passed over: with 10 read, 25 forgotten and 30 in all,
    // this gives 25 to 29.
    for (auto index = std::max(std::exchange(world_->sentRead[""], all.size()), all.firstKept()); index < all.size();
         ++index)
        frames.push(all.frame(index));
    return frames;
}

// Each command has a read position of its own, apart from that of sent() without a name, so the
// calls do not take frames from one another.
Value Harness::sent(std::string_view command) {
    const FrameLog& all = link().sent();
    Value payloads = Value::list();
    const auto read = std::exchange(world_->sentRead[std::string(command)], all.size());
    for (auto index = std::max(read, all.firstKept()); index < all.size(); ++index) {
        if (all.command(index) != command) continue;
        // Lists count from 1: the command is at 1 and the payload at 2.
        const Value payload = all.frame(index)[2];
        // An absent payload becomes an empty map, so that the list has one entry for each frame
        // sent.
        payloads.push(payload ? payload : Value::map());
    }
    return payloads;
}

Value Harness::received(std::string_view command) {
    const FrameLog& all = link().received();
    // Compares before it counts down, so the unsigned index stops at firstKept() and cannot wrap
    // below 0.
    for (auto index = all.size(); index-- > all.firstKept();)
        if (all.command(index) == command) return all.frame(index)[2];
    return {};
}

Value Harness::events() {
    return sdk::PluginManager::exists() ? Value(List<sdk::SdkCall>(sdk::plugins().takeCalls())) : Value::list();
}

// The message goes straight to the client; the server does not learn of it.
void Harness::push(std::string_view command, const Value& payload) {
    requireClient();
    if (!link().isOpen()) fail("the client is not connected");
    link().push(Value::list({command, payload}));
    step();
}

// Needs no client, so an answer can be laid ready before the start, as with patch().
void Harness::reply(std::string_view command, const Value& payload) {
    link().replaceNext(std::string(command), payload);
}

void Harness::patch(std::string_view command, const Value& fields) {
    link().patchNext(std::string(command), fields);
}

void Harness::drop() {
    requireClient();
    link().drop();
    step();
}

void Harness::background() {
    requireClient();
    engine().setForeground(false);
    step();
}

void Harness::foreground() {
    requireClient();
    engine().setForeground(true);
    step();
}

Link& Harness::link() {
    return world().link;
}

Downloads& Harness::downloads() {
    return world().downloads;
}

std::int64_t Harness::coins() {
    requireClient();
    return client::coins();
}

Value Harness::state() {
    requireClient();
    standin::Account* known = server().accounts().find(link().accountId());
    return Value::map({{"scene", scene()},
                       {"coins", coins()},
                       {"server_coins", known ? known->coins() : 0},
                       {"level", client::level()},
                       {"errors", toList(errors())},
                       {"missing", toList(missing())},
                       {"live_nodes", Node::liveCount()}});
}

Value Harness::pref(std::string_view key) {
    requireClient();
    return preferences().get(key);
}

Value Harness::db(std::string_view key) {
    requireClient();
    return client::databaseRecord(key);
}

standin::GameServer& Harness::server() {
    return world().server;
}

const standin::Content& Harness::content() {
    return world().content;
}

standin::Account& Harness::account() {
    standin::Account* known = server().accounts().find(link().accountId());
    return known ? *known : server().unclaimedAccount();
}

namespace {
// The getters return references, so before there is a world they need a list that outlives the
// call.
const std::vector<std::string> kNone;
}

const std::vector<std::string>& Harness::errors() const {
    return world_ ? world_->errors : kNone;
}

const std::vector<std::string>& Harness::missing() const {
    return world_ ? world_->missing : kNone;
}

const std::vector<std::string>& Harness::log() const {
    return world_ ? world_->log : kNone;
}

std::vector<std::string> Harness::takeErrors() {
    return std::exchange(world().errors, {});
}

std::vector<std::string> Harness::takeMissing() {
    return std::exchange(world().missing, {});
}

// Errors A, A and B show A and B once each, then "(3 errors in all)". Using world_ inside the
// loops is sound because both lists are empty without it.
std::string Harness::problems() const {
    std::string text;
    std::vector<std::string> shown;
    for (const std::string& error : errors()) {
        if (shown.size() == kMostErrorsShown || std::ranges::count(shown, error) > 0) continue;
        shown.push_back(error);
        text += fmt::format("error: {}\n{}", error, adviceForError(world_->content, error));
    }
    if (errors().size() > shown.size()) text += fmt::format("({} errors in all)\n", errors().size());
    for (const std::string& path : missing())
        text += fmt::format("missing: {}\n{}\n", path, world_->content.adviceForFile(path));
    return text;
}

}
