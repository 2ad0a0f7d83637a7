/*
 * Drives the socket object through connection losses, command dispatch, request matching and frame
 * redaction. Frames are pushed by the harness or handed straight to the socket, and the results
 * are read from the sent frames, the log, the node tree and the values that handlers record. A
 * loss takes one of two paths: a quiet new login shortly after the return to the foreground, or
 * the connection dialog together with a call to the delegate.
 */
#include "Utils/Socket.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/common/Scene.h"
#include "harness/GameTest.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using quor::potp;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using tools::json;

// Also an Object, so that the delegate callback can be made with the fixture itself as its owner.
class SocketTest : public tools::GameTest, public Object {
protected:
    void SetUp() override { game.startBare(); }

    // Steps one frame before looking, so that dialogs opened or scenes replaced just before are
    // reflected in the tree.
    int lostDialogs() {
        game.step();
        int count = 0;
        for (const Value& node : game.tree())
            count += node["path"].asText().ends_with("ConnectLostDialog");
        return count;
    }

    // The return time and the delegate have to be in place before the close is reported, because
    // the loss is judged against that time.
    void loseConnectionAfterReturn(int seconds) {
        LoginControl::getInstance().enterForegroundTime = unixTime() - seconds;
        potp().registerDelegate(*this, call([this](MessageType code) { heard.push_back(code); }));
        potp().recv(MessageType::socket_close);
    }

    // Codes that reached the delegate. It stays empty when the loss is handled quietly.
    std::vector<MessageType> heard;
};

TEST_F(SocketTest, SendsOnlyWhileConnected) {
    // Reading the sent frames also empties the record, so the check below sees just the frames of
    // this test.
    game.sent();
    potp().send("log", json(R"({"a": 1})"));
    potp().send("keepalive");
    potp().recv(MessageType::socket_error);
    // A frame sent after the error is dropped, not kept for later.
    potp().send("log", "lost");
    EXPECT_EQ(game.sent(), json(R"([["log", {"a": 1}], ["keepalive"]])"));
}

TEST_F(SocketTest, ACommandHasOneHandlerWhichEndsWithItsOwner) {
    std::vector<std::string> calls;
    auto owner = create<Object>();
    potp().registerCmd("a", call([&] { calls.push_back("replaced"); }));
    potp().registerCmds({"a", "b"}, owner->call([&](std::string_view cmd, const Value& data) {
        // The handler removes itself while it runs. It must still finish, which gives b1, and the
        // second b finds no handler.
        if (cmd == "b") potp().unregisterCmd(cmd);
        calls.push_back(std::string(cmd) + data.asText());
    }));
    // An empty callback does not take the command away from its handler, since a1 still arrives
    // below.
    potp().registerCmd("a", {});
    EXPECT_THAT(game.log(), Contains(HasSubstr("duplicated cmd a")).Times(1));

    for (const char* cmd : {"a", "b", "b", "unknown"})
        game.push(cmd, 1);
    game.step();
    // The handler of a goes with its owner, so the push of 2 is not recorded.
    owner.reset();
    game.push("a", 2);
    game.step();
    EXPECT_THAT(calls, ElementsAre("a1", "b1"));
}

TEST_F(SocketTest, LossesInARowShareOneDialogUntilItsSceneGoes) {
    potp().recv(MessageType::socket_close);
    potp().recv(MessageType::socket_error);
    EXPECT_EQ(lostDialogs(), 1);

    // The new scene takes the dialog with it. The next loss must notice that and open another one.
    create<Scene>()->run();
    EXPECT_EQ(lostDialogs(), 0);
    potp().recv(MessageType::socket_error);
    EXPECT_EQ(lostDialogs(), 1);
}

TEST_F(SocketTest, ADroppedConnectionShowsTheDialogAndComesBack) {
    game.drop();
    game.wait(0.5);
    EXPECT_FALSE(potp().isConnected());
    EXPECT_EQ(lostDialogs(), 1);
    // The connection returns without a tap on the dialog.
    game.waitUntil([] { return potp().isConnected(); }, 2);
}

TEST_F(SocketTest, ALossJustAfterTheReturnLogsInAgainUnnoticed) {
    const std::string before = game.scene();
    loseConnectionAfterReturn(MAX_RELOGIN_INTERVAL - 1);
    game.waitUntil([&] { return game.scene() != before; }, 1);
    EXPECT_EQ(lostDialogs(), 0);
    EXPECT_TRUE(heard.empty());
    // The return time is used up by the first loss, so a later loss is not taken for one just
    // after the return.
    EXPECT_FALSE(LoginControl::getInstance().enterForegroundTime);
}

TEST_F(SocketTest, ALaterLossShowsTheDialog) {
    // The interval itself is already too late; the quiet login needs a smaller difference.
    loseConnectionAfterReturn(MAX_RELOGIN_INTERVAL);
    EXPECT_EQ(lostDialogs(), 1);
    EXPECT_THAT(heard, ElementsAre(MessageType::socket_close));
    EXPECT_FALSE(LoginControl::getInstance().enterForegroundTime);
}

TEST_F(SocketTest, AForcedLogoutSaysWhy) {
    game.push("force_facebook_logout");
    game.wait(0.5);
    EXPECT_TRUE(game.showsText("You were be kicked out by another device"));
    game.tap("Dialog/btn");
    game.step();
    EXPECT_FALSE(game.sees("Dialog"));
}

// The server answers in the order that it is asked: once a later request is answered, an earlier one of the same name
// has lost its answer, and a frame of that name answers nothing (a push, or the reply to a plain send). Taken for the
// lost request's answer, its balance would count again what was paid ahead of collects that went after that request.
TEST_F(SocketTest, AFrameAfterALostAnswerAnswersNoRequest) {
    std::vector<std::uint64_t> answered;
    potp().registerCmds({"probe_a", "probe_b"},
                        call([&](std::string_view, const Value&) { answered.push_back(potp().answering()); }));
    const auto deliver = [](std::string_view cmd) { potp().oncmd(Value::list({cmd, Value::map()})); };
    const std::uint64_t first = potp().request("probe_a");
    const std::uint64_t second = potp().request("probe_b");
    const std::uint64_t third = potp().request("probe_a");
    deliver("probe_b");
    // The answer to probe_b shows that the first probe_a was passed over, so this frame belongs to
    // the third request. The one after it finds no request waiting and reports 0.
    deliver("probe_a");
    deliver("probe_a");
    ASSERT_GT(first, 0U);
    EXPECT_THAT(answered, ElementsAre(second, third, 0U));
    EXPECT_FALSE(potp().awaits(first)) << "the lost answer's limit goes with it, as the connection's does";
}

TEST(RedactFrame, BlanksSecretsInACopy) {
    // Secret keys are blanked at any depth, as in the nested list, while for ios_verify and
    // new_pay the whole payload is replaced.
    const std::pair<const char*, const char*> cases[] = {
        {R"(["login", {"credential": "c", "version": "1.2"}])",
         R"(["login", {"credential": "<redacted>", "version": "1.2"}])"},
        {R"(["x", {"all": [{"accessToken": "t"}]}])", R"(["x", {"all": [{"accessToken": "<redacted>"}]}])"},
        {R"(["gcm", {"gcm_id": "t"}])", R"(["gcm", {"gcm_id": "<redacted>"}])"},
        {R"(["ios_verify", "receipt"])", R"(["ios_verify", "<redacted>"])"},
        {R"(["new_pay", {"data": "receipt"}])", R"(["new_pay", "<redacted>"])"}};
    for (const auto& [text, expected] : cases) {
        const Value frame = json(text);
        EXPECT_EQ(redactFrame(frame), json(expected));
        // The frame that was passed in must keep its secrets, because redaction works on a copy.
        EXPECT_EQ(frame, json(text));
    }
}

}
}
