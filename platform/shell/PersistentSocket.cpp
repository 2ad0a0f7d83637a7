#include "shell/PersistentSocket.h"

#include "shell/Transport.h"
#include "shell/detail/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

/// Seconds before each further attempt; the last one repeats.
constexpr std::array kRetryPauses{1.0, 2.0, 4.0, 8.0, 15.0};

double secondsOfPlay() {
    return Runtime::current().clock().elapsed();
}

}

PersistentSocket::~PersistentSocket() {
    if (phase_ != Phase::Idle) transport_.close();
}

void PersistentSocket::connect(std::string host, int port) {
    close();
    host_ = std::move(host);
    port_ = port;
    failures_ = 0;
    open();
}

void PersistentSocket::send(const Value& frame) {
    if (phase_ != Phase::Open) return;
    if (const auto bytes = encodeFrame(frame))
        transport_.write(*bytes);
    else
        logError("the message \"{}\" is too large to send", frame[1].asText());
}

void PersistentSocket::request(const Value& frame, std::string reply) {
    if (phase_ != Phase::Open) return;
    send(frame);
    awaits_.push_back({std::move(reply), secondsOfPlay() + kReplyLimit, ++lastSent_});
}

void PersistentSocket::close() {
    if (phase_ == Phase::Idle) return;
    if (std::exchange(phase_, Phase::Idle) == Phase::Open) post(MessageType::socket_close);
    transport_.close();
}

void PersistentSocket::poll() {
    for (const MessageType event : std::exchange(posted_, {}))
        emit(event, {});
    // A listener has just closed the link; it must hear of that before it hears of a new one.
    if (!posted_.empty()) return;

    if (phase_ == Phase::Pausing && secondsOfPlay() >= retryAt_) open();
    if (phase_ == Phase::Connecting || phase_ == Phase::Open) pollLink();
}

void PersistentSocket::open() {
    reader_ = {};
    awaits_.clear();
    lastAnswered_ = lastSent_;
    partialSince_.reset();
    phase_ = Phase::Connecting;
    transport_.open(host_, port_);
}

void PersistentSocket::pollLink() {
    std::string received;
    const LinkState link = transport_.poll(received);
    if (link == LinkState::Connecting) return;

    reader_.feed(received);
    if (phase_ == Phase::Connecting && (link == LinkState::Open || !received.empty())) {
        phase_ = Phase::Open;
        emit(MessageType::socket_open, {});
        if (phase_ != Phase::Open) return;
    }
    if (phase_ == Phase::Open) {
        deliverFrames();
        if (phase_ != Phase::Open) return;
    }

    if (reader_.failed())
        fail(reader_.error());
    else if (const auto stalled = stall())
        fail(*stalled);
    else if (link == LinkState::Failed)
        fail(transport_.error());
    else if (link == LinkState::Closed && reader_.hasPartialFrame())
        fail("the connection ended inside a frame");
    else if (link == LinkState::Closed)
        lose(MessageType::socket_close);
}

void PersistentSocket::deliverFrames() {
    while (phase_ == Phase::Open) {
        const auto frame = reader_.next();
        if (!frame) return;
        // Only an answer proves the server sound; one that accepts and hangs up must not be hammered.
        failures_ = 0;
        partialSince_.reset();
        noteReply(*frame);
        emit(MessageType::socket_message, *frame);
    }
}

// The server answers in the order that it is asked, so a reply belongs to the first request of its name sent after
// the last one answered; the requests of that name before it went unanswered, and keep their own limits. A reply
// that fits none of those (a push under a request's name) takes the oldest request of its name, as before.
void PersistentSocket::noteReply(const Value& frame) {
    const std::string name = frame[1].asText();
    const auto named = [&](const Await& await) { return await.reply == name; };
    auto await =
        std::ranges::find_if(awaits_, [&](const Await& each) { return named(each) && each.sent > lastAnswered_; });
    if (await == awaits_.end()) await = std::ranges::find_if(awaits_, named);
    if (await == awaits_.end()) return;
    lastAnswered_ = std::max(lastAnswered_, await->sent);
    awaits_.erase(await);
}

std::optional<std::string> PersistentSocket::stall() {
    const double now = secondsOfPlay();
    if (!reader_.hasPartialFrame())
        partialSince_.reset();
    else if (!partialSince_)
        partialSince_ = now;
    if (partialSince_ && now - *partialSince_ > kReplyLimit)
        return fmt::format("a frame has not come whole in {:g} s", kReplyLimit);
    // The earliest deadline belongs to the oldest await, as all wait alike.
    if (!awaits_.empty() && now > awaits_.front().until)
        return fmt::format("no answer to \"{}\" in {:g} s", awaits_.front().reply, kReplyLimit);
    return std::nullopt;
}

void PersistentSocket::fail(const std::string& reason) {
    logWarning("connection to {}:{} failed: {}", host_, port_, reason);
    lose(MessageType::socket_error);
}

void PersistentSocket::lose(MessageType event) {
    transport_.close();
    phase_ = Phase::Pausing;
    retryAt_ = secondsOfPlay() + kRetryPauses[std::min(failures_++, kRetryPauses.size() - 1)];
    emit(event, {});
}

void PersistentSocket::emit(MessageType event, const Value& data) {
    guarded([&] { listener_(event, data); });
}

}
