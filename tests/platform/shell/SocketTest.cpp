/*
 * Tests the wire format and the life of a persistent connection: delivery of events, reconnecting,
 * bad input and time limits. The fake server takes bytes or frames at once, but the listener hears
 * of them only when runFrames polls the shell. The fixture's listener records events and frames,
 * and reacts to two command names by throwing or closing. Durations are counted in frames, sixty
 * to the second.
 */
#include "ShellFixture.h"
#include "shell/PersistentSocket.h"
#include "shell/detail/Curl.h"

namespace platform {
namespace {

using namespace std::string_literals;
using enum MessageType;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;

// Puts a four-byte length, highest byte first, before the body. Only the last byte is filled in,
// so bodies must stay within 255 bytes: the 13 bytes of ["keepalive"] get 0, 0, 0, 13. The s
// suffix keeps the zero bytes, which would otherwise end the string.
std::string framed(const std::string& body) {
    return "\0\0\0"s + static_cast<char>(body.size()) + body;
}

class SocketTest : public ShellFixture {
protected:
    SocketTest() {
        socket().setListener(call([this](MessageType event, const Value& frame) {
            // Recorded before the handler may throw, so a failing event still shows in the list.
            // Index 1 is the first element, the command name.
            events.push_back(event);
            if (frame) frames.push_back(frame);
            if (frame[1] == "throw") fail("handler failed");
            if (frame[1] == "bye") socket().close();
        }));
    }

    PersistentSocket& socket() { return shell->socket(); }

    // The one frame delivers the outcome of the first attempt, and clearing the events lets tests
    // list only what follows.
    void connect() {
        socket().connect("game.example.com", 1237);
        runFrames();
        events.clear();
    }

    std::vector<MessageType> events;
    std::vector<Value> frames;
};

TEST(Wire, FramesSurviveAnySplitting) {
    const Value first = Value::list({"spin", Value::map({{"bet", 4.9}, {"name", "é" + std::string(300, 'x')}})});
    const Value second = Value::list({"keepalive"});
    EXPECT_EQ(encodeFrame(second), framed(R"(["keepalive"])"));

    const std::string stream = *encodeFrame(first) + *encodeFrame(second);
    // Single bytes split the length and the two-byte é, while 1000 holds both frames at once,
    // which is why next() is called until it gives nothing.
    for (const std::size_t chunk : {1, 3, 7, 1000}) {
        FrameReader reader;
        std::vector<Value> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.feed(stream.substr(at, chunk));
            while (const auto frame = reader.next())
                frames.push_back(*frame);
        }
        EXPECT_THAT(frames, ElementsAre(first, second));
        EXPECT_FALSE(reader.hasPartialFrame());
    }
}

TEST(Wire, OnlyTrueLoopbackHostsGoWithoutTls) {
    for (const char* host : {"localhost", "127.0.0.1", "127.9.9.9", "::1"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    // A host that merely begins with a loopback name does not count as one.
    for (const char* host : {"127.0.0.1.example.com", "localhost.example.com", "192.168.1.2", ""})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

TEST_F(SocketTest, EventsComeOnlyFromALaterPoll) {
    socket().connect("game.example.com", 1237);
    // Sent before the connection is open, this is dropped and not queued: the server later
    // receives only the login.
    socket().send(Value::list({"too early"}));
    shell->enterBackground();
    // A repeated change to the background must not give a second event.
    shell->enterBackground();
    shell->enterForeground();
    EXPECT_THAT(events, IsEmpty());
    runFrames();
    EXPECT_THAT(events, ElementsAre(enter_background, enter_foreground, socket_open));

    // The text alone fills the size limit, so the frame exceeds it. It is logged and skipped, and
    // the connection goes on to carry the login.
    socket().send(Value::list({"huge", std::string(kMaxFrameSize, 'x')}));
    socket().send(Value::list({"login"}));
    EXPECT_THAT(server.received, ElementsAre(Value::list({"login"})));
    EXPECT_THAT(diagnostics.log, HasSubstr("\"huge\" is too large"));
}

TEST_F(SocketTest, TheLastWordsArriveBeforeTheCloseEvenWhenAHandlerThrows) {
    connect();
    // Two frames and the drop all wait for the same poll; the exception from the first must lose
    // neither the second nor the close.
    server.deliver(Value::list({"throw"}));
    server.deliver(Value::list({"kicked"}));
    server.drop();
    runFrames();
    EXPECT_THAT(events, ElementsAre(socket_message, socket_message, socket_close));
    // Takes the expected error out, since the fixture's destructor fails on any that is left.
    EXPECT_THAT(std::exchange(diagnostics.errors, {}), ElementsAre("handler failed"));
}

TEST_F(SocketTest, ThePauseGrowsUntilTheServerAnswers) {
    server.accepts = false;
    connect();
    runFrames(40 * 60);
    server.accepts = true;
    runFrames(10 * 60);
    EXPECT_EQ(events.back(), socket_open);

    server.deliver(Value::list({"login"}));
    server.drop();
    runFrames(2 * 60);
    // The pauses are 1, 2, 4, 8, 15 and 15 seconds, doubling up to a ceiling. The attempt at 45 is
    // accepted; after a frame from the server and the drop near 50, the next comes one second
    // later, at 51.
    EXPECT_THAT(server.attempts, Pointwise(DoubleNear(0.2), {0, 1, 3, 7, 15, 30, 45, 51}));
}

TEST_F(SocketTest, BadInputClosesTheConnectionAndTheNextOneStartsClean) {
    // The first header declares 4,194,305 bytes and is refused before any body arrives. The last
    // case keeps 7 of 11 bytes, so the frame has its length but only part of its body.
    const std::pair<std::string, std::string> cases[] = {{"\x00\x40\x00\x01"s, "too large"},
                                                         {framed("not json"), "not JSON"},
                                                         {framed(""), "not JSON"},
                                                         {framed("[\"\xff\"]"), "not JSON"},
                                                         {framed(R"({"1":"a"})"), "command name"},
                                                         {framed("[1,2]"), "command name"},
                                                         {framed("[\"cut\"]").substr(0, 7), "inside a frame"}};
    connect();
    for (const auto& [bytes, reason] : cases) {
        // A good frame goes ahead in the same bytes and must still be delivered before the error.
        server.deliverBytes(framed(R"(["good"])") + bytes);
        // A partial frame may still be completed, so only the drop turns it into an error.
        if (reason == "inside a frame") server.drop();
        runFrames();
        EXPECT_FALSE(server.isOpen()) << reason;
        // Long enough for the first pause of one second, so each case leaves an open connection to
        // the next.
        runFrames(70);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre(socket_message, socket_error, socket_open)) << reason;
        EXPECT_THAT(std::exchange(diagnostics.log, {}), HasSubstr(reason));
    }
}

TEST_F(SocketTest, AnAwaitedReplyThatDoesNotComeInTimeLosesTheConnection) {
    constexpr int kLimit = static_cast<int>(PersistentSocket::kReplyLimit * 60);
    connect();
    // Frames that await nothing, pushes and answers under other names leave an await be.
    socket().request(Value::list({"spin"}), "spin");
    socket().send(Value::list({"keepalive"}));
    server.deliver(Value::list({"news"}));
    runFrames(kLimit - 60);
    // The answer comes about a second before the limit; the full limit that follows then shows
    // that nothing is awaited any more.
    server.deliver(Value::list({"spin"}));
    runFrames(kLimit);
    EXPECT_TRUE(server.isOpen());

    socket().request(Value::list({"spin"}), "spin");
    socket().request(Value::list({"collect"}), "collected");
    runFrames(kLimit / 2);
    server.deliver(Value::list({"spin"}));
    // Stops two frames short of the limit, and the four frames further down cross it, which pins
    // the moment to within a few frames.
    runFrames(kLimit / 2 - 2);
    EXPECT_TRUE(server.isOpen()) << "the answer that came is not the one that is missing";
    runFrames(4);
    EXPECT_FALSE(server.isOpen());
    EXPECT_THAT(diagnostics.log, HasSubstr("no answer to \"collected\""));

    // The next connection owes nothing.
    runFrames(kLimit + 120);
    EXPECT_TRUE(server.isOpen());
    EXPECT_THAT(events, ElementsAre(socket_message, socket_message, socket_message, socket_error, socket_open));
}

// The server answers in the order it was asked: an answer to a later request shows that an earlier one went
// unanswered, and that one's limit still counts from its own send.
TEST_F(SocketTest, AReplyAnswersARequestAfterTheLastOneAnswered) {
    constexpr int kLimit = static_cast<int>(PersistentSocket::kReplyLimit * 60);
    connect();
    socket().request(Value::list({"spin"}), "spin");
    runFrames(kLimit / 2);
    socket().request(Value::list({"collect"}), "collected");
    socket().request(Value::list({"spin"}), "spin");
    // This answer passes over the first spin, so the spin answer after it belongs to the third
    // request. The first one stays open, and its limit runs out although a spin has arrived.
    server.deliver(Value::list({"collected"}));
    server.deliver(Value::list({"spin"}));
    runFrames(kLimit / 2 - 2);
    EXPECT_TRUE(server.isOpen());
    runFrames(4);
    EXPECT_FALSE(server.isOpen()) << "the first spin's limit";
    EXPECT_THAT(diagnostics.log, HasSubstr("no answer to \"spin\""));
}

TEST_F(SocketTest, AFrameThatDoesNotComeWholeInTimeLosesTheConnection) {
    constexpr int kLimit = static_cast<int>(PersistentSocket::kReplyLimit * 60);
    // The frame has 215 bytes, so quarters of 53 make five pieces; the last arrives after four
    // fifths of the limit.
    const std::string slow = *encodeFrame(Value::list({"slow", std::string(200, 'x')}));
    connect();
    // One that trickles in stays within the limit from its first byte.
    for (std::size_t at = 0; at < slow.size(); at += slow.size() / 4) {
        server.deliverBytes(slow.substr(at, slow.size() / 4));
        runFrames(kLimit / 5);
    }
    runFrames(kLimit);
    EXPECT_TRUE(server.isOpen());

    // One whose declared length never arrives would swallow every later frame.
    server.deliverBytes(std::string("\0\0\x10\0", 4) + "[\"cut\"");
    // These whole frames are taken as the body of the cut one, so they bring no events, and their
    // bytes must not extend the limit.
    for (int second = 0; second < PersistentSocket::kReplyLimit; ++second) {
        server.deliver(Value::list({"swallowed"}));
        runFrames(60);
    }
    runFrames(2);
    EXPECT_FALSE(server.isOpen());
    EXPECT_THAT(diagnostics.log, HasSubstr("has not come whole"));
    runFrames(70);
    server.deliver(Value::list({"heard"}));
    runFrames();
    EXPECT_THAT(frames.back(), Value::list({"heard"}));
    EXPECT_THAT(events, ElementsAre(socket_message, socket_error, socket_open, socket_message));
}

TEST_F(SocketTest, ClosingByChoiceIsFinal) {
    connect();
    // The listener closes the socket while handling this frame, so the frame already waiting
    // behind it must not be delivered.
    server.deliver(Value::list({"bye"}));
    server.deliver(Value::list({"unheard"}));
    // Ten seconds, well beyond the first pause, with no further attempt to connect.
    runFrames(600);
    EXPECT_THAT(events, ElementsAre(socket_message, socket_close));
    EXPECT_EQ(server.attempts.size(), 1u);
}

}
}
