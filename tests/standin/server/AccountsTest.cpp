/*
 * Checks how the server keeps accounts: finding them at login, storing them across a restart,
 * following the clock, refusing bad requests, booking a purchase and answering over real sockets.
 * Except in the last test, requests go straight to the server through the fixture. Options must be
 * set before open(), and a machine can be played only after logIn() and then enter().
 */
#include "ServerTable.h"
#include "painter/ResourceSite.h"
#include "server/Loopback.h"
#include "shell/Wire.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace standin {
namespace {

using testing::HasSubstr;
using Accounts = ServerTable;

TEST_F(Accounts, AreFoundByCredentialOrDeviceAndOutliveTheServer) {
    const platform::TempFolder folder;
    options.folder = folder.path();
    options.player = Player::New;
    open();
    const Value first = logIn();
    EXPECT_EQ(first["login_count"], 1);
    EXPECT_EQ(first["coins"], 300'000);
    enter();
    const Value coins = spin("big_win")["coins"];

    // One record is cut off and one has nothing but its id; the restart has to get past both and
    // still find the first account.
    folder.write("7.json", "{ cut");
    folder.write("2000.json", R"({"user_id": 2000})");
    restartServer();
    // They hold credentials.
    for (const char* name : {"1001.json", "2000.json"})
        EXPECT_EQ(std::filesystem::status(folder.path() + name).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    // The credential decides, although the device id belongs to nobody yet. The last check of this
    // test shows that this login did not tie `another` to the account: that device alone gets a
    // different one.
    const Value again = ask("login", Value::map({{"credential", first["credential"]}, {"duid", "another"}}));
    EXPECT_EQ(again["user_id"], first["user_id"]);
    EXPECT_EQ(again["coins"], coins);
    EXPECT_EQ(again["login_count"], 2);
    EXPECT_FALSE(again["is_first"]);
    EXPECT_EQ(logIn()["user_id"], first["user_id"]);
    EXPECT_NE(ask("login", json(R"({"duid": "another"})"))["user_id"], first["user_id"]);
}

TEST_F(Accounts, KeepTheEconomyOfTheirFirstLogin) {
    options.player = Player::New;
    open();
    // The number picks the economy, here one that starts with 2,000,000 coins instead of 300,000.
    // The second login does not send it and still gets 2.
    EXPECT_EQ(logIn(json(R"({"use_new_number": 2})"))["coins"], 2'000'000);
    EXPECT_EQ(logIn()["use_new_number"], 2);
}

TEST_F(Accounts, SeeTheClockThatWasSet) {
    open();
    server->setNow(static_cast<double>(parseServerTime("2018-11-22 23:59:30")));
    // Server time runs eight hours ahead of UTC: this timestamp is 15:59:30 UTC on the same day.
    EXPECT_EQ(logIn()["server_timestamp"], 1'542'902'370);
    // The set clock keeps running with the test's own: 45 seconds after 23:59:30 is 00:00:15 of
    // the next day, and the first login of a day counts as first again.
    now += 45;
    const Value nextDay = logIn();
    EXPECT_EQ(nextDay["server_time"], "2018-11-23 00:00:15");
    EXPECT_TRUE(nextDay["is_first"]);
}

TEST_F(Accounts, AVeteranFindsEveryMachineOpenInAGaplessCatalogue) {
    open();
    const int level = logIn()["level"].asInt();
    const Value catalogue = ask("enter_lobby_short")["theme_info"];
    ASSERT_EQ(catalogue.size(), server->machineIds().size());
    for (int index : range(1, catalogue.size())) {
        // Entries are counted from 1 and display_index from 0, so entry 1 must carry 0, entry 2
        // must carry 1, with no gap.
        EXPECT_EQ(catalogue[index]["display_index"], index - 1);
        EXPECT_LE(catalogue[index]["need_level"].asInt(), level);
    }
}

TEST_F(Accounts, BadRequestsGetNoAnswerAndCostNothing) {
    open();
    EXPECT_FALSE(enter()) << "before the login";
    const Value coins = logIn()["coins"];
    EXPECT_FALSE(ask("no_such_command"));
    EXPECT_FALSE(batch()) << "outside a machine";
    // Requests that are unknown or come too early are refused without being reported as faults; a
    // wrong number of lines, below, is reported.
    EXPECT_TRUE(faults.empty());

    enter();
    EXPECT_FALSE(batch(json(R"({"bet": -5})")));
    EXPECT_FALSE(batch(json(R"({"lines": 7})")));
    EXPECT_THAT(faults.popBack(), HasSubstr("7 lines"));
    faults.clear();
    EXPECT_EQ(coins, account().coins());
}

TEST_F(Accounts, APackOfNegativeCoinsPaysWhatItsPriceBuys) {
    open();
    logIn();
    const Coins before = account().coins();
    const Value trade =
        json(R"([[{"goods_id": "com.example.slots.free.-100000000000000000.499", "trade_no": "1"}], "d"])");
    // The coins named in the goods id are ignored and its last part, the price, decides: 499 *
    // 2000 = 998,000.
    EXPECT_EQ(ask("adeasygo_verify", trade)[1]["buy_coins"], 998'000);
    EXPECT_EQ(account().coins(), before + 998'000);
}

/// Sends bytes to a port on this computer and gives what comes back in one piece.
std::string exchange(int port, const std::string& bytes) {
    const int link = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::string answer(65536, '\0');
    const bool sent = connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      write(link, bytes.data(), bytes.size()) > 0;
    // A failed connection, a failed read (-1) and a connection closed without a reply all give an
    // empty string.
    answer.resize(sent ? std::max<ssize_t>(read(link, answer.data(), answer.size()), 0) : 0);
    close(link);
    return answer;
}

TEST_F(Accounts, AreServedOverLoopbackWhereGarbageEndsOnlyItsOwnConnection) {
    open();
    const platform::TempFolder keys;
    const ResourceSite site(*content, keys.path());
    Loopback loopback(*server, site);
    // Declared last, so it is joined before the loopback and the site it uses are destroyed.
    std::jthread serving([&] { loopback.run(); });

    // The garbage gets no reply, and the login that follows on a new connection shows that the
    // server is still running.
    EXPECT_EQ(exchange(loopback.gamePort(), "\xff\xff\xff\xff garbage"), "");
    EXPECT_THAT(exchange(loopback.gamePort(), *platform::encodeFrame(json(R"(["login", {"duid": "d"}])"))),
                HasSubstr("credential"));
    EXPECT_THAT(exchange(loopback.httpPort(), "GET /script.md5 HTTP/1.0\r\n\r\n"), HasSubstr(" 200 "));
    EXPECT_THAT(exchange(loopback.httpPort(), "GET /../../etc/passwd HTTP/1.0\r\n\r\n"), HasSubstr(" 404 "));
    // run() has to end before the thread is joined at the end of the scope, or the join would wait
    // forever. That is why the checks above are EXPECTs, which do not leave the test early.
    loopback.stop();
}

}
}
