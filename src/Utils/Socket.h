#pragma once

#include "Controllers/Controller.h"
#include "shell/MessageType.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace casino {

/// Seconds after a return to the foreground in which a lost connection leads straight to a new login.
inline constexpr int MAX_RELOGIN_INTERVAL = 3;

enum class SocketSTATE { close = 0, connected = 1 };

/// The one connection to the game server, reached through `quor::potp()`.
///
/// A message goes to the one handler of its command name. A handler or listener ends with its owner, so nothing needs
/// to be unregistered just because its owner goes away.
class Socket : public Singleton<Socket> {
public:
    using Handler = Callback<void(const Value& data)>;
    using SharedHandler = Callback<void(std::string_view cmd, const Value& data)>;
    using Delegate = Callback<void(MessageType)>;

    static constexpr int kDefaultPort = 80;

    /// Names the server and starts listening to the shell. Handlers may be registered before.
    void setServer(std::string host, int port = kDefaultPort);
    /// Empty until the game is entered.
    const std::string& server() const { return server_; }
    int port() const { return port_; }

    /// Needed once: the shell connects again by itself after a loss.
    void connect();
    void close();
    bool isConnected() const { return state_ == SocketSTATE::connected; }

    /// Dropped while disconnected. Without a payload the frame holds the name alone.
    void send(std::string_view cmd, const Value& data = {});
    void sendFrame(const Value& frame);
    /// Sends, and awaits the answer under `reply` (by default the command's own name). An answer that does not come
    /// within the connection's limit loses the connection, and the connection-lost dialog and the relogin take over:
    /// a screen that waits on one must only put itself back in order after a new login. A command that the server
    /// may leave unanswered goes by send(). Gives the request's number, or 0 when it was dropped.
    std::uint64_t request(std::string_view cmd, const Value& data = {}, std::string_view reply = {});
    /// The number of the request that the frame in hand answers, as the connection pairs them; 0 for any other frame.
    std::uint64_t answering() const { return answering_; }
    /// Whether the answer to the request `number` is still awaited on this connection.
    bool awaits(std::uint64_t number) const;
    /// The number of the last request sent, on this connection or an earlier one; 0 before the first.
    std::uint64_t lastRequest() const { return requests_; }

    /// Replaces the command's earlier handler: `potp().registerCmd("login", call([this](const Value& data) { ... }))`.
    void registerCmd(std::string_view cmd, const Handler& handler);
    /// One handler for several commands, as a rule a controller's `oncmd`.
    void registerCmds(const std::vector<std::string_view>& cmds, const SharedHandler& handler);
    void unregisterCmd(std::string_view cmd);
    bool hasHandler(std::string_view cmd) const;

    /// Listens for open, error and close. An owner has one listener.
    void registerDelegate(Object& owner, Delegate delegate);
    void unregisterDelegate(const Object& owner);

    /// Where the shell's events come in.
    void recv(MessageType code, const Value& data = {});
    /// Hands a frame to its handler.
    void oncmd(const Value& frame);

private:
    /// Exactly one of the two is set.
    struct Route {
        Handler handler;
        SharedHandler sharedHandler;
    };
    struct Listener {
        Ref<Object> owner;
        Delegate delegate;
    };
    struct Await {
        std::string reply;
        std::uint64_t number = 0;
    };

    void init() override;
    void addRoute(std::string_view cmd, Route route);
    bool removeDelegate(const Object& owner);
    bool reloginAfterForeground();
    void onStateChange(MessageType code);
    /// The number of the request that a frame of `cmd` answers, or 0.
    std::uint64_t noteReply(std::string_view cmd);

    std::string server_;
    int port_ = kDefaultPort;
    SocketSTATE state_ = SocketSTATE::close;
    std::map<std::string, Route, std::less<>> cmdMap_;
    std::vector<Listener> delegates_;
    std::deque<Await> awaits_;
    std::uint64_t requests_ = 0;
    std::uint64_t lastAnswered_ = 0;
    std::uint64_t answering_ = 0;
};

/// A copy of a frame that is fit for the log: credentials, tokens and receipts are blanked.
Value redactFrame(const Value& frame);

namespace quor {

Socket& potp();

}
}
