/*
 * Plays both transports without a network. Bytes for the socket's client wait in a buffer until it
 * polls, while the client's own bytes are cut into frames and handed on within its write. HTTP
 * transfers measure their age in the server's frames, so its poll() must run for an answer to come
 * due.
 */
#include "shell/InProcess.h"

#include "core/Clock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

void InProcessSocket::deliver(const Value& frame) {
    const auto bytes = encodeFrame(frame);
    if (!bytes) throw std::length_error("the frame is too large for the wire");
    deliverBytes(*bytes);
}

void InProcessSocket::deliverBytes(std::string_view bytes) {
    if (isOpen()) toClient_ += bytes;
}

void InProcessSocket::drop() {
    // The state changes before the call, so a drop() from inside onDisconnect() does not report
    // twice. A connection still in Connecting reports nothing.
    if (std::exchange(state_, LinkState::Closed) == LinkState::Open) onDisconnect();
}

void InProcessSocket::open(const std::string& host, int port) {
    close();
    host_ = host;
    port_ = port;
    fromClient_ = {};
    state_ = LinkState::Connecting;
}

LinkState InProcessSocket::poll(std::string& received) {
    if (state_ == LinkState::Connecting) {
        state_ = LinkState::Open; // already, so that onConnect can deliver a greeting
        if (!onConnect(host_, port_)) state_ = LinkState::Failed;
    }
    received += std::exchange(toClient_, {});
    return state_;
}

void InProcessSocket::write(std::string_view bytes) {
    fromClient_.feed(bytes);
    while (const auto frame = fromClient_.next()) {
        // onFrame may hang up; the frames left in the same bytes are then read but not passed on.
        if (isOpen()) onFrame(*frame);
    }
    if (fromClient_.failed()) drop();
}

void InProcessSocket::close() {
    drop();
    toClient_.clear();
}

class InProcessHttp::Transfer final : public HttpTransfer {
public:
    Transfer(InProcessHttp& server, HttpQuery query)
        : server_(server), query_(std::move(query)), startFrame_(server.frame_) {}

    std::optional<HttpResponse> take() override {
        if (age() < server_.latency_) return std::nullopt;
        auto response = server_.serve(query_);
        // The time-out matters only when serve() gives nothing, so an answer at the last moment
        // still wins.
        if (!response && static_cast<double>(age()) >= query_.connectTimeout * Clock::kFramesPerSecond)
            return HttpResponse{.error = "timed out"};
        if (response && response->body.size() > query_.maxResponseSize)
            return HttpResponse{.error = "the answer is too long"};
        return response;
    }

    int percent() const override {
        // Stays below 100 while the transfer lives: with a latency of 4, ages 0 to 3 give 0, 25,
        // 50 and 75, and later ones stay at 75.
        return static_cast<int>(std::min<std::int64_t>(age(), server_.latency_ - 1) * 100 / server_.latency_);
    }

private:
    std::int64_t age() const { return server_.frame_ - startFrame_; }

    InProcessHttp& server_;
    HttpQuery query_;
    std::int64_t startFrame_;
};

std::unique_ptr<HttpTransfer> InProcessHttp::start(HttpQuery query) {
    return std::make_unique<Transfer>(*this, std::move(query));
}

}
