/*
 * Serves the game protocol on the thread that calls run() and HTTP resources on a second one. Each
 * accepted socket becomes a Connection, which cuts the incoming bytes into frames, hands them to
 * the game and queues what the game sends back through the session. Both ports are bound in the
 * constructor, so they can be asked for before run(). Stopping ends the game loop first, and run()
 * then shuts down HTTP.
 */
#include "server/Loopback.h"

#include "core/Runtime.h"
#include "painter/ResourceSite.h"
#include "server/GameServer.h"
#include "shell/Wire.h"

#include <asio.hpp>
#include <fmt/core.h>
#include <httplib.h>

#include <array>
#include <thread>

namespace standin {

using asio::ip::tcp;
using platform::LogLevel;
using platform::logLine;

namespace {

constexpr const char* kHost = "127.0.0.1";

/// Keeps itself alive while a read or a write is under way.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(GameServer& game, tcp::socket socket) : game_(game), socket_(std::move(socket)) {
        // Captures plain `this`: a shared pointer kept in the connection's own session would be a
        // cycle and the connection would never be freed.
        session_.send = [this](const Value& frame) { send(frame); };
    }

    // The pending handler holds the connection. After an error or a bad frame no new read starts,
    // and once a write under way has finished too, the last reference goes and the socket closes.
    void read() {
        socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](auto error, std::size_t size) {
            if (!error && self->handle({self->chunk_.data(), size})) self->read();
        });
    }

private:
    bool handle(std::string_view bytes) {
        reader_.feed(bytes);
        while (const auto frame = reader_.next())
            game_.handle(session_, *frame);
        if (reader_.failed()) logLine(LogLevel::Warning, "server: closing a connection: " + reader_.error());
        return !reader_.failed();
    }

    void send(const Value& frame) {
        const auto bytes = platform::encodeFrame(frame);
        if (!bytes) platform::fail("the answer is too large");
        waiting_ += *bytes;
        flush();
    }

    // One write at a time, as asio needs the buffer unchanged until the write ends. A non-empty
    // `writing_` marks a write under way; frames sent meanwhile collect in `waiting_` and leave
    // together in the next one.
    void flush() {
        if (!writing_.empty() || waiting_.empty()) return;
        writing_.swap(waiting_);
        asio::async_write(socket_, asio::buffer(writing_), [self = shared_from_this()](auto error, std::size_t) {
            self->writing_.clear();
            if (!error) self->flush();
        });
    }

    GameServer& game_;
    tcp::socket socket_;
    Session session_;
    platform::FrameReader reader_;
    std::array<char, 16384> chunk_{};
    std::string waiting_;
    std::string writing_;
};

void serveResource(const ResourceSite& site, const httplib::Request& request, httplib::Response& response) {
    try {
        // The route's pattern requires a leading slash, so dropping one character is in range even
        // for "/".
        const auto answer = site.answer(std::string_view(request.path).substr(1));
        response.status = answer ? 200 : 404;
        if (answer) response.set_content(answer->body.data(), answer->body.size(), "application/octet-stream");
    } catch (const std::exception& error) {
        logLine(LogLevel::Error, fmt::format("server: {}: {}", request.path, error.what()));
        response.status = 500;
    }
}

}

struct Loopback::Parts {
    GameServer& game;
    asio::io_context io{};
    // Declared after `io`, which it is built on and which must outlive it.
    tcp::acceptor acceptor{io};
    httplib::Server http{};
    int httpPort = 0;

    void accept() {
        acceptor.async_accept([this](auto error, tcp::socket socket) {
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                std::make_shared<Connection>(game, std::move(socket))->read();
            }
            // Also after a failed accept, so that one failure does not end the listening.
            accept();
        });
    }
};

Loopback::Loopback(GameServer& game, const ResourceSite& site, int gamePort, int httpPort) : parts_(new Parts{game}) {
    const tcp::endpoint address(asio::ip::make_address(kHost), static_cast<unsigned short>(gamePort));
    parts_->acceptor = tcp::acceptor(parts_->io, address);

    httplib::Server& http = parts_->http;
    http.set_keep_alive_timeout(1); // stopping waits for idle connections
    // The site is held by reference and must outlive this object, as must the game.
    http.Get("/.*", [&site](const auto& request, auto& response) { serveResource(site, request, response); });
    // The library's default would let two servers share a port, each getting some of the other's requests.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const bool gotWish = httpPort != 0 && http.bind_to_port(kHost, httpPort);
    parts_->httpPort = gotWish ? httpPort : http.bind_to_any_port(kHost);
    if (parts_->httpPort < 0) platform::fail("the resource server cannot listen");
}

Loopback::~Loopback() = default;

int Loopback::gamePort() const {
    return parts_->acceptor.local_endpoint().port();
}

int Loopback::httpPort() const {
    return parts_->httpPort;
}

void Loopback::run() {
    asio::signal_set signals(parts_->io, SIGINT, SIGTERM);
    signals.async_wait([this](auto, int) { stop(); });
    std::jthread resources([this] { parts_->http.listen_after_bind(); });
    // A stop that comes before the HTTP server runs would be lost on it.
    while (!parts_->http.is_running())
        std::this_thread::yield();

    parts_->accept();
    parts_->io.run();
    // Makes listen_after_bind return; without it the jthread's join at the end of this function
    // would wait forever.
    parts_->http.stop();
}

void Loopback::stop() {
    // Only ends io.run(); the rest of the shutdown happens in run(). A stop that comes before
    // io.run() still holds, since a stopped io_context returns from it at once.
    parts_->io.stop();
}

}
