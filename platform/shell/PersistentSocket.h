#pragma once

#include "core/Callback.h"
#include "core/Value.h"
#include "shell/MessageType.h"
#include "shell/Wire.h"

#include <string>
#include <vector>

namespace platform {

class SocketTransport;

/// The connection to the game server. After an error or a close it connects again by itself, with a growing pause,
/// and reports socket_open each time.
class PersistentSocket {
public:
    /// The data is the frame for socket_message, and absent otherwise.
    using Listener = Callback<void(MessageType, const Value&)>;

    explicit PersistentSocket(SocketTransport& transport) : transport_(transport) {}
    ~PersistentSocket();

    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// The outcome arrives as socket_open or socket_error.
    void connect(std::string host, int port);
    /// Dropped when the connection is not open.
    void send(const Value& frame);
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

    SocketTransport& transport_;
    Listener listener_;
    std::string host_;
    int port_ = 0;
    Phase phase_ = Phase::Idle;
    FrameReader reader_;
    std::size_t failures_ = 0;
    double retryAt_ = 0;
    std::vector<MessageType> posted_;
};

}
