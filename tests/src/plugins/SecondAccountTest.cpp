#include "Prelude.h"
#include "harness/Harness.h"
#include "plugins/Facebook.h"
#include "server/Account.h"
#include "shell/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace casino {
namespace {

namespace fs = std::filesystem;

constexpr Coins kFriendsGift = 10'000;
constexpr std::string_view kFirstId = "100000000000001";
constexpr std::string_view kSecondId = "200000000000001";

/// Players on profiles of their own against one stand-in: every profile's stand-in folder is the first one's, and each
/// start of a client plays on the accounts that the starts before it left.
class SecondAccountTest : public testing::Test {
protected:
    SecondAccountTest() {
        fs::create_directories(folder(1) / "standin");
        fs::create_directories(folder(2));
        // Both folders have to exist before the link is made: the first as its target, the second
        // as the place that holds it.
        fs::create_directory_symlink(folder(1) / "standin", folder(2) / "standin");
    }

    fs::path folder(int player) const { return fs::path(root_.path()) / fmt::format("player-{}", player); }

    /// One start of that player's client, from the lobby on, as the person of that number on the social network.
    void play(int player, const std::function<void(tools::Harness&)>& story) {
        tools::Harness game({.seed = static_cast<std::uint64_t>(player), .profile = folder(player)});
        // Player 1 goes without the setting and must then log in as kFirstId. The setting has to
        // be in place before toLobby() starts the client.
        if (player > 1) game.options.config = Value::map({{"SandboxSocialPerson", std::to_string(player)}});
        game.toLobby();
        Facebook::getInstance().login();
        game.wait(1);
        story(game);
        game.stop();
        // A failed ASSERT in a story leaves just the lambda, so the client is still stopped and
        // its problems are still checked.
        EXPECT_EQ(game.problems(), "");
    }

    static void openGifts(tools::Harness& game) {
        game.tap("background/liwu");
        game.waitFor("closeBtn");
    }

    // A sender with two waiting gifts is found twice, so a size of 1 also rules out a doubled
    // gift. Lists of Value count from one.
    static Value waitingFrom(tools::Harness& game, std::string_view sender) {
        Value found = Value::list();
        for (const Value& gift : game.account().state("gifts")["waiting"])
            if (gift["facebook_id"] == sender) found.push(gift);
        return found;
    }

private:
    platform::TempFolder root_;
};

TEST_F(SecondAccountTest, AGiftFromOneProfileIsCollectedOnceOnTheOtherAndSentBack) {
    play(2, [](tools::Harness& game) { EXPECT_EQ(Facebook::getInstance().getUserID(), kSecondId); });

    play(1, [](tools::Harness& game) {
        EXPECT_EQ(Facebook::getInstance().getUserID(), kFirstId);
        openGifts(game);
        game.tap("sendgiftBtn");
        game.tap("freeCoinsBtn");
        game.waitFor("sendBtn");
        game.tap("sendBtn");
        game.wait(1);
        const Value sent = game.sent("send_gift");
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[1].contains(Value::map({{"facebook_id", kSecondId}})));
    });

    play(2, [](tools::Harness& game) {
        ASSERT_EQ(waitingFrom(game, kFirstId).size(), 1);
        openGifts(game);
        EXPECT_TRUE(game.showsText("Sandy Box"));
        const Coins before = game.coins();
        game.tap("btn_collect");
        game.wait(2);
        EXPECT_EQ(game.coins(), before + kFriendsGift);
        EXPECT_EQ(game.account().coins(), game.coins());
        EXPECT_TRUE(waitingFrom(game, kFirstId).empty());

        game.tap("btn_gift");
        game.wait(1);
        EXPECT_EQ(game.sent("send_gift"), tools::json(R"([[{"facebook_id": "100000000000001", "type": "coin"}]])"));

        // The restarted client plays on the same account: a collected gift must neither show nor
        // pay a second time.
        game.restart();
        game.toLobby();
        openGifts(game);
        EXPECT_FALSE(game.showsText("Sandy Box"));
        EXPECT_EQ(game.coins(), before + kFriendsGift);
    });

    play(1, [](tools::Harness& game) {
        // The returned gift stays uncollected here; its count shows that it is worth the same
        // 10,000.
        const Value back = waitingFrom(game, kSecondId);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[1]["count"], kFriendsGift);
    });
}

}
}
