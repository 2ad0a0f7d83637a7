#pragma once

#include "core/Value.h"
#include "shell/Transport.h"
#include "shell/Wire.h"

#include <cstdint>

namespace platform {

/// The server's end of a connection inside this process; a subclass plays the server. Frames travel as wire bytes, so
/// the two sides share no tables. It may serve one shell after another.
class InProcessSocket : public SocketTransport {
public:
    bool isOpen() const { return state_ == LinkState::Open; }
    /// The client gets it at its next poll. Without a connection it is lost.
    void deliver(const Value& frame);
    void deliverBytes(std::string_view bytes);
    /// Hangs up. What was delivered before still arrives.
    void drop();

    void open(const std::string& host, int port) final;
    LinkState poll(std::string& received) final;
    void write(std::string_view bytes) final;
    void close() final;
    std::string error() const final { return "connection refused"; }

protected:
    /// False refuses the connection.
    virtual bool onConnect(const std::string& /*host*/, int /*port*/) { return true; }
    /// Called from inside the client's send.
    virtual void onFrame(const Value& frame) = 0;
    /// Called once for each accepted connection, whichever side ended it.
    virtual void onDisconnect() {}

private:
    LinkState state_ = LinkState::Closed;
    std::string host_;
    int port_ = 0;
    std::string toClient_;
    FrameReader fromClient_;
};

/// A web server inside this process; a subclass gives the answers. It may serve one shell after another.
class InProcessHttp : public HttpTransport {
public:
    /// How many frames an answer takes to arrive; progress rises evenly over them.
    void setLatency(int frames) { latency_ = frames < 1 ? 1 : frames; }

    std::unique_ptr<HttpTransfer> start(HttpQuery query) final;
    void poll() final { ++frame_; }

protected:
    /// Giving nothing leaves the request waiting: it is asked again each frame until its connect time-out ends it.
    virtual std::optional<HttpResponse> serve(const HttpQuery& query) = 0;

private:
    class Transfer;

    std::int64_t frame_ = 0;
    int latency_ = 1;
};

}
