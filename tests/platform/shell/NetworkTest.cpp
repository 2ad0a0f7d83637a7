/*
 * Runs the shell's socket and HTTP client over real TCP against a small server in the same thread.
 * The fixture takes the in-process transports out of the options and restarts the shell, and
 * runUntil then alternates shell frames with the peer's poll until a condition holds. Tests put
 * bytes to send into peer.unsent and look at what arrived in peer.received. The redirect test at
 * the end needs no network.
 */
#include "ShellFixture.h"
#include "shell/HttpClient.h"
#include "shell/PersistentSocket.h"
#include "shell/detail/Curl.h"

#include <arpa/inet.h>
#include <chrono>
#include <fmt/core.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

using enum MessageType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A TCP server for one client at a time, driven by the test between frames.
class LoopbackPeer {
public:
    // No port is given, so the system picks a free one, and getsockname reads it back for the
    // tests to connect to.
    LoopbackPeer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener_, generic, size) || listen(listener_, 8) || getsockname(listener_, generic, &size))
            fail("cannot listen on loopback");
        port = ntohs(address.sin_port);
    }
    ~LoopbackPeer() {
        hangUp();
        close(listener_);
    }

    // Takes a new client only after hangUp has released the old one. Without a client, recv and
    // send fail on the descriptor -1 and change nothing. What send does not accept stays in unsent
    // for the next call, and MSG_NOSIGNAL keeps a closed connection from killing the process with
    // SIGPIPE.
    void poll() {
        if (client_ < 0) client_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
        char chunk[65536];
        for (ssize_t count; (count = recv(client_, chunk, sizeof chunk, 0)) > 0;)
            received.append(chunk, count);
        if (const ssize_t count = send(client_, unsent.data(), unsent.size(), MSG_NOSIGNAL); count > 0)
            unsent.erase(0, count);
    }

    // Clears what was received so that the next client starts empty; unsent is left alone. A
    // second call closes nothing.
    void hangUp() {
        if (client_ >= 0) close(std::exchange(client_, -1));
        received.clear();
    }

    int port = 0;
    std::string received;
    std::string unsent;

private:
    int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int client_ = -1;
};

class NetworkTest : public ShellFixture {
protected:
    // The base constructor has already started a shell on the fake servers, so the new options
    // count only after restart(). The listener is set after that because the restart replaces the
    // shell.
    NetworkTest() {
        options.socketTransport = nullptr;
        options.httpTransport = nullptr;
        restart();
        shell->socket().setListener(call([this](MessageType event, const Value& frame) {
            events.push_back(event);
            if (frame) lastFrame = frame;
        }));
    }

    template <class Condition>
    void runUntil(Condition condition) {
        // With a sleep of 1 ms each time, the tries last at least thirty seconds. A failed ASSERT
        // leaves only this function, and the caller runs on.
        for (int tries = 0; tries < 30'000 && !condition(); ++tries) {
            runFrames();
            peer.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(condition());
    }

    /// Sends a request, gives it the raw answer and hangs up.
    HttpResponse exchange(HttpQuery query, const std::string& answer) {
        // The request counts as complete once its body has arrived or, without one, the blank line
        // after the headers.
        const std::string end = query.body.value_or("\r\n\r\n");
        query.url = fmt::format("http://127.0.0.1:{}/{}", peer.port, query.url);
        std::optional<HttpResponse> response;
        shell->http().request(query, call([&](const HttpResponse& given) { response = given; }));
        runUntil([&] { return peer.received.ends_with(end); });
        requestText = peer.received;
        peer.unsent = answer;
        // The answer must go out in this one poll, before the connection closes. The request text
        // was saved first because hangUp clears it.
        peer.poll();
        peer.hangUp();
        runUntil([&] { return response.has_value(); });
        return response.value();
    }

    LoopbackPeer peer;
    std::vector<MessageType> events;
    Value lastFrame;
    std::string requestText;
};

TEST_F(NetworkTest, LargeFramesCrossARealSocketAndItReconnects) {
    // Far larger than the peer's 65,536-byte chunk, so the frame has to be put together from many
    // reads.
    const Value frame = Value::list({"big", std::string(3'000'000, 'x')});
    const std::string twice = *encodeFrame(frame) + *encodeFrame(frame);
    shell->socket().connect("127.0.0.1", peer.port);
    runUntil([&] { return !events.empty(); });
    shell->socket().send(frame);
    shell->socket().send(frame);
    runUntil([&] { return peer.received.size() >= twice.size(); });
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes.
    EXPECT_TRUE(peer.received == twice);

    peer.unsent = *encodeFrame(frame);
    runUntil([&] { return events.size() == 2; });
    EXPECT_TRUE(lastFrame == frame);
    peer.hangUp();
    runUntil([&] { return events.size() == 4; });
    EXPECT_THAT(events, ElementsAre(socket_open, socket_message, socket_close, socket_open));
}

TEST_F(NetworkTest, ARefusedConnectionIsAnError) {
    // The temporary peer lives until the end of this statement, so its port is closed again before
    // the first frame runs.
    shell->socket().connect("127.0.0.1", LoopbackPeer().port);
    runUntil([&] { return !events.empty(); });
    EXPECT_THAT(events, ElementsAre(socket_error));
}

TEST_F(NetworkTest, AnyOtherHostMustSpeakTls) {
    // This address reaches the peer without being a loopback name.
    shell->socket().connect("0.0.0.0", peer.port);
    runUntil([&] { return !peer.received.empty(); });
    constexpr char kTlsHandshake = 0x16;
    EXPECT_EQ(peer.received.front(), kTlsHandshake);
    // A valid frame sent in place of a TLS reply must end in an error and never reach the listener
    // as a message.
    peer.unsent = *encodeFrame(Value::list({"login", "in the clear"}));
    runUntil([&] { return !events.empty(); });
    EXPECT_THAT(events, ElementsAre(socket_error));
}

TEST_F(NetworkTest, APostCarriesItsHeadersAndBody) {
    // No method is given; the body makes it a POST, and the space in the path is sent as %20.
    const HttpResponse response = exchange({.url = "a b", .body = "{\"event\":1}", .headers = {"Authorization: Key k"}},
                                           "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndone");
    EXPECT_THAT(requestText, HasSubstr("POST /a%20b HTTP/1.1\r\n"));
    EXPECT_THAT(requestText, HasSubstr("\r\nAuthorization: Key k\r\n"));
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.body, "done");
}

TEST_F(NetworkTest, ACutOverlongOrMisdirectedAnswerFails) {
    // The first answer promises 9 bytes and ends after 4, the second brings 19 against a limit of
    // 10, and the third redirects to a file URL. Each must give status 0 and no body, even where
    // the server said 200.
    for (const char* answer :
         {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\npart", "HTTP/1.1 200 OK\r\n\r\nmore than ten bytes",
          "HTTP/1.1 302 Found\r\nLocation: file:///dev/null\r\nContent-Length: 0\r\n\r\n"}) {
        const HttpResponse response = exchange({.url = "file", .maxResponseSize = 10}, answer);
        EXPECT_EQ(response.status, 0) << answer;
        EXPECT_THAT(response.body, IsEmpty());
    }
}

TEST(Redirects, NeverLeaveTls) {
    // An https address may lead only to https, whatever the case of its scheme; plain http or no
    // scheme allows both.
    const std::pair<const char*, const char*> cases[] = {{"https://res.example.com/a.zip", "https"},
                                                         {"HTTPS://res.example.com/a.zip", "https"},
                                                         {"http://127.0.0.1:8000/a.zip", "http,https"},
                                                         {"res.example.com/a.zip", "http,https"}};
    for (const auto& [url, allowed] : cases)
        EXPECT_STREQ(redirectProtocols(url), allowed) << url;
}

}
}
