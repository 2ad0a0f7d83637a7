#pragma once

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Value.h"
#include "harness/GameOptions.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
}
namespace standin {
class Content;
class GameServer;
}

namespace tools {

using platform::Value;

class Downloads;
class Link;
class Tapper;

/// JSON written in a test: `json(R"({"coins": 5})")`. Throws when it is none.
Value json(std::string_view text);

/// The whole client without a window, in virtual time, against the stand-in servers in this process. A run is a
/// function of its options. What cannot be done (a tap on nothing, a wait that never ends) throws and says why.
///
/// Only one can run at a time. Set `options` first; any call that needs the client starts it if need be.
class Harness {
public:
    explicit Harness(GameOptions initial = {});
    ~Harness();

    GameOptions options;

    // Starting

    /// Starts the client as a player would; no frame has run yet.
    void start();
    /// Starts an App with an empty scene and nothing of the start-up, for one dialog or controller. The packs (server
    /// paths such as "res/exit") are installed, and what the client sends reaches the server as a logged-in player's.
    void startBare(const std::vector<std::string>& packs = {});
    /// Puts a pack into the profile as a finished download would.
    void install(const std::string& serverPath);
    /// Gets past loading and pop-ups into the lobby.
    void toLobby();
    /// Gets past loading and pop-ups into a machine, and waits until it is at rest. After `startBare` it goes there
    /// directly, which is quicker but leaves out the packs that the login and the lobby fetch.
    void enter(int machineId);
    /// The same, but returns as soon as the machine's scene runs: for whatever happens on entry.
    void open(int machineId);
    /// Taps the header's way out of the machine, and returns as soon as the lobby's scene runs.
    void leave();

    // Time

    void step();
    void wait(double seconds);
    /// Throws when the condition has not come true in time.
    void waitUntil(const std::function<bool()>& condition, double timeout = 30);
    /// The same without throwing.
    bool tryUntil(const std::function<bool()>& condition, double timeout = 30);
    /// Until a node of that name is visible.
    void waitFor(std::string_view name, double timeout = 30);
    /// Lets time pass on both clocks without running frames.
    void skip(double seconds);
    /// The seconds of frames run so far, over all restarts.
    double elapsed() const;

    // Input, through the real touch path, in design units; each event is followed by one frame. A name is that of the
    // topmost visible node, or a path "a/b" in which b lies anywhere below a.

    void tap(std::string_view name);
    void tap(platform::Vec2 point);
    void press(platform::Vec2 point);
    void move(platform::Vec2 point);
    void release();
    void back();
    void type(std::string_view text);
    /// Closes by its close button each layer of new stamps that comes within the timeout, as a player would; those of
    /// a purchase follow its dialogs, and one batch may follow another. Gives how many it closed.
    int closeNewStamps(double timeout = 10);

    // What is on screen

    /// Empty when no such node is visible.
    platform::Ref<platform::Node> find(std::string_view name);
    bool sees(std::string_view name);
    platform::Vec2 centerOf(std::string_view name);
    /// The text of that label, or of the first label below that node.
    std::string text(std::string_view name);
    /// Whether any visible label's text, or sprite's picture, contains this.
    bool showsText(std::string_view part);
    bool showsPicture(std::string_view part);
    /// The visible nodes in drawing order, each with `path`, `kind`, `box`, and `text` or `picture`.
    Value tree();
    /// Writes a PNG of the frame.
    void shot(const std::string& file);
    std::string scene();
    /// The scene and the controls within reach, for a message.
    std::string describeScreen();

    // Playing a machine

    /// Taps the spin button.
    void spin();
    /// Picks the next episode: the name of one, or a template in full (docs/stand-in.md).
    void force(const Value& episode);
    /// Whether a machine is open with nothing going on and its spin button within reach.
    bool atRest();
    /// Waits, and taps whatever asks for a tap, until the machine is at rest again.
    void playOut(double timeout = 900);
    /// What does that tapping (harness/Tapper.h).
    Tapper& tapper();

    // The wire. Frames are [command, payload].

    /// The frames that the client has sent since the last call.
    Value sent();
    /// The payloads that it has sent under one command since the last such call.
    Value sent(std::string_view command);
    /// The payload of the last frame that the client received under a command; absent when there was none.
    Value received(std::string_view command);
    /// What the client has given the SDK agents since the last call.
    Value events();
    /// Delivers a message now.
    void push(std::string_view command, const Value& payload = Value::map());
    /// Replaces the next answer to a command, or supplies one that the server would not give.
    void reply(std::string_view command, const Value& payload);
    /// Merges fields into the next answer to a command. For "batch_spin", fields other than `list` go to its first
    /// result. A field set to false is removed.
    void patch(std::string_view command, const Value& fields);

    // Mishaps

    void drop();
    void background();
    void foreground();
    /// Kills the client without warning and starts it again on the same profile.
    void restart();
    /// Restarts, opens the machine from the lobby and plays on the bonus game that it saved.
    void resumeSaved(int machineId);
    /// Slow answers and refused connections (harness/Link.h).
    Link& link();
    /// Slow, failing and withheld downloads (harness/Link.h).
    Downloads& downloads();

    // State

    /// The client's balance.
    std::int64_t coins();
    /// `scene`, `coins`, `server_coins`, `level`, `errors`, `missing` and `live_nodes`.
    Value state();
    /// The nodes that controllers keep, or that have leaked. It leaves an empty scene running.
    int countNodesOutsideScenes();
    Value pref(std::string_view key);
    /// A record of the client's local database.
    Value db(std::string_view key);

    standin::GameServer& server();
    const standin::Content& content();
    /// The player's account on the server. It may be changed before the client starts.
    standin::Account& account();

    /// What has reached the top-level error handler or gone wrong in the server, and the resources that were asked
    /// for in vain. A test that expects some takes them.
    const std::vector<std::string>& errors() const;
    const std::vector<std::string>& missing() const;
    std::vector<std::string> takeErrors();
    std::vector<std::string> takeMissing();
    /// Both as text, with the recipe lines that would supply what is missing; empty when all is well.
    std::string problems() const;
    /// The client's and the server's log lines.
    const std::vector<std::string>& log() const;
    /// Ends the client, so that what its destructors report is among the errors.
    void stop();

private:
    class World;

    World& world();
    void requireClient();
    void waitForLobbyScene();
    platform::Ref<platform::Node> require(std::string_view name);
    platform::Vec2 pointOn(const platform::Ref<platform::Node>& node);

    std::unique_ptr<World> world_;
};

}
