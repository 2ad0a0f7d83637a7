#pragma once

#include "core/Callback.h"
#include "core/Value.h"
#include "shell/MessageType.h"
#include "shell/Wire.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SocketTransport;

/// The connection to the game server. After an error or a close it connects again by itself, with a growing pause,
/// and reports socket_open each time.
///
/// A connection that stalls counts as lost: a reply awaited with request() that has not come within kReplyLimit, or a
/// frame that has begun and is not whole within kReplyLimit of its first byte, closes it with socket_error, as a
/// broken link would. Whoever waits on a reply thus needs no timer of its own, only a way back after the relogin.
class PersistentSocket {
public:
    /// Seconds of play. A mobile round trip takes well under one, a slow one a few, and a purchase that the store
    /// verifies some more; a player who watches the reels turn this long has given up on them.
    static constexpr double kReplyLimit = 20;

    /// The data is the frame for socket_message, and absent otherwise.
    using Listener = Callback<void(MessageType, const Value&)>;

    explicit PersistentSocket(SocketTransport& transport) : transport_(transport) {}
    ~PersistentSocket();

    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// The outcome arrives as socket_open or socket_error.
    void connect(std::string host, int port);
    /// Dropped when the connection is not open.
    void send(const Value& frame);
    /// Sends, and awaits a frame of the command `reply` within kReplyLimit. The server answers in order, so a reply
    /// meets the first await of its name sent after the last one met.
    void request(const Value& frame, std::string reply);
    /// Reports socket_close, and stays closed until the next connect().
    void close();

    /// For the shell: queues an event for the next poll.
    void post(MessageType event) { posted_.push_back(event); }
    void poll();

private:
    enum class Phase { Idle, Connecting, Open, Pausing };

    void open();
    void pollLink();
    void deliverFrames();
    void fail(const std::string& reason);
    void lose(MessageType event);
    void emit(MessageType event, const Value& data);
    void noteReply(const Value& frame);
    /// Why the connection must count as lost now, if it must.
    std::optional<std::string> stall();

    struct Await {
        std::string reply;
        double until;
        /// Counts the requests of the connection.
        std::uint64_t sent;
    };

    SocketTransport& transport_;
    Listener listener_;
    std::string host_;
    int port_ = 0;
    Phase phase_ = Phase::Idle;
    FrameReader reader_;
    std::size_t failures_ = 0;
    double retryAt_ = 0;
    std::vector<MessageType> posted_;
    std::deque<Await> awaits_;
    std::uint64_t lastSent_ = 0;
    std::uint64_t lastAnswered_ = 0;
    /// When the frame that is still partial began, as near as a poll can tell.
    std::optional<double> partialSince_;
};

}
