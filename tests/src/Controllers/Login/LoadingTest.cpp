/*
 * Plays starts of the game inside the test harness and checks when the lobby may appear, what is
 * downloaded on the way and what the loading bar shows. The first fixture runs whole starts, or
 * single loading views on a bare scene, and steers them through link latency, dropped connections
 * and rules that fail or hold back downloads. The second starts bare and calls SaleArt directly,
 * adding up the shares of progress that it reports. Time is the harness's own, so the waits in a
 * test are chosen to fall just before or just after a limit. Options such as the edition have to
 * be set before the start that is meant to use them.
 */
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SaleArt.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Login/LoadingView.h"
#include "UI/Login/LoginView.h"
#include "UI/Screen.h"
#include "UI/common/RoundProgress.h"
#include "dataconfig/Economy.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "painter/Content.h"
#include "shell/Device.h"
#include "shell/Preferences.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using tools::json;

class LoadingTest : public tools::GameTest {
protected:
    static LoginControl& login() { return LoginControl::getInstance(); }
    void waitForLobby(double timeout = 30) { game.waitUntil(quor::isInLobby, timeout); }
};

TEST_F(LoadingTest, EveryLookOfTheLoadingScreenLeadsToTheLobby) {
    for (const char* look : {"loading_dots", "loading_v1", "loading_v2"}) {
        SCOPED_TRACE(look);
        // A harness of its own for each look keeps one start's downloads, preferences and problems
        // out of the next; the fixture's own game is not used here.
        tools::Harness run({.sets = {look}});
        run.start();
        run.waitUntil(quor::isInLobby, 10);
        EXPECT_EQ(run.problems(), "");
    }
}

TEST_F(LoadingTest, EveryPackThatTheStartAsksForIsThere) {
    for (const char* edition : {"", "real", "halden", "corvella", "tessaline", "classic", "marbek"}) {
        SCOPED_TRACE(edition);
        tools::Harness run({.edition = edition});
        run.toLobby();
        run.wait(5);
        // A pack is recognised by the request for its checksum: "res/openOTA.md5" without its last
        // four characters is the pack path "res/openOTA". The script's checksum is left out
        // because it belongs to no pack folder.
        for (const std::string& path : run.downloads().requested())
            if (path.ends_with(".md5") && path != "script.md5")
                EXPECT_TRUE(run.content().packFolder(path.substr(0, path.size() - 4))) << path;
        EXPECT_EQ(run.problems(), "");
    }
}

TEST_F(LoadingTest, OnlyAnEditionWithTheOpenToAllPromotionFetchesItsAnnouncement) {
    for (const auto& [edition, fetches] : {std::pair{"marbek", true}, {"", false}}) {
        SCOPED_TRACE(edition);
        tools::Harness run({.edition = edition});
        run.toLobby();
        run.wait(5);
        EXPECT_EQ(std::ranges::count(run.downloads().requested(), std::string("res/openOTA.md5")) > 0, fetches);
    }
}

TEST_F(LoadingTest, FailingDownloadsDoNotKeepThePlayerOut) {
    // The lobby has to come within 10 seconds here, against the 30 that waitForLobby grants by
    // default, so a start that sits out long timeouts fails the test.
    game.downloads().fail("");
    game.start();
    waitForLobby(10);
}

TEST_F(LoadingTest, ALimitedPackHoldsLoadingFor15SecondsAndCountsOnce) {
    game.startBare();
    game.downloads().waits = [](const std::string& path) { return path.starts_with("res/slow"); };
    // The percentage moves in steps of 25, so four of the five packs count; "unwaited" names no
    // wait mode and adds nothing. "slow" is held by the rule above and can end only by its own
    // timeout of 5 seconds.
    login().fileDownloadConfig.entrance = {
        {.name = "slow", .path = "res/slow", .wait = PackWait::Limit, .timeout = 5},
        {.name = "absent", .path = "res/absent", .wait = PackWait::Limit},
        {.name = "needed", .path = "res/needed", .wait = PackWait::Force},
        {.name = "unwaited", .path = "res/slow2"},
        {.name = "present", .path = "res/present", .checkFile = "config.plist", .wait = PackWait::Force},
    };
    login().downloadEntranceFile();
    EXPECT_EQ(login().entrancePercent(), 25);
    // 4.9 and then 5.1 seconds lie on either side of that timeout, so the step from 50 to 75 is
    // the held pack giving up.
    game.wait(4.9);
    EXPECT_EQ(login().entrancePercent(), 50);
    game.wait(0.2);
    EXPECT_EQ(login().entrancePercent(), 75);
    // Long after the timeout the held pack has added no second share, and a forced pack that has
    // not come still keeps the last 25 open, because Force has no time limit.
    game.wait(20);
    EXPECT_EQ(login().entrancePercent(), 75);
}

TEST_F(LoadingTest, TheBarLearnsFromOrdinaryStartsOnly) {
    game.start();
    preferences().setString("loading_to_100_time", "3");
    waitForLobby();
    const std::string learned = preferences().getString("loading_to_100_time");
    // Four characters are enough for a rounded value such as 2.15, while a number written out in
    // full would be longer.
    EXPECT_LE(learned.size(), 4u);
    EXPECT_NEAR(parseNumber(learned).value_or(0), 2.1, 0.2);

    // A slow answer makes the second start an unusual one. The stored text must stay exactly the
    // same, since one bad connection would otherwise slow the bar of later starts.
    game.link().latency = 4;
    game.restart();
    waitForLobby();
    EXPECT_EQ(preferences().getString("loading_to_100_time"), learned);
}

TEST_F(LoadingTest, AQuickStartIsNotHeldBackByTheLearnedTimeAndTeachesIt) {
    game.start();
    // No learned time is stored before this start. The lobby is due within 1.5 seconds although
    // the time noted afterwards is about 3.1, so the bar's expected duration does not set the pace
    // of entry.
    waitForLobby(1.5);
    EXPECT_NEAR(parseNumber(preferences().getString("loading_to_100_time")).value_or(0), 3.1, 0.2);
}

TEST_F(LoadingTest, TheNewestBarStartsAtFiveOnEveryLoadingScreen) {
    game.startBare();
    List<Ref<RoundProgress>> bars;
    // Both views are added before any time passes, so their bars run side by side and one wait
    // serves for both: 5 at once, 8 after 0.6 seconds.
    for (const LoginView::Use use : {LoginView::Use::Launch, LoginView::Use::Relogin})
        bars.push(quor::scene()->add<LoginView>(use)->descendant<RoundProgress>("progress"));
    for (const Ref<RoundProgress>& bar : bars)
        EXPECT_EQ(bar->getPercent(), 5);
    game.wait(0.6);
    for (const Ref<RoundProgress>& bar : bars)
        EXPECT_EQ(bar->getPercent(), 8);
}

TEST_F(LoadingTest, AnUpdateOfferHoldsTheLobbyBackUntilItIsClosed) {
    game.options.edition = "outdated";
    game.start();
    game.install("res/updategamedialog");
    game.waitFor("download");
    game.wait(10);
    EXPECT_FALSE(quor::isInLobby());
    game.tap("close");
    // Loading had ten seconds to finish behind the dialog, so closing it must lead on almost at
    // once. A longer wait here would also accept a loading that only starts over after the close.
    waitForLobby(0.6);
}

TEST_F(LoadingTest, AForcedUpdateCannotBeDeclined) {
    game.options.edition = "obsolete";
    game.start();
    game.install("res/updategamedialog");
    game.waitFor("download");
    game.wait(1);
    EXPECT_FALSE(game.sees("close"));
    // The back key must not dismiss the dialog either: the tap on the next line needs the button
    // to be there still.
    game.back();
    game.tap("download");
    game.wait(10);
    EXPECT_THAT(device().requests(), Contains(DeviceRequest{DeviceRequest::Kind::OpenUrl, edition().GAME_STORE_LINK}));
    // Opening the store does not count as having updated, so the dialog stays and the lobby stays
    // shut.
    EXPECT_TRUE(game.sees("download"));
    EXPECT_FALSE(quor::isInLobby());
}

TEST_F(LoadingTest, AForcedUpdateHoldsTheFirstStartUntilItsDialogHasCome) {
    game.options.edition = "obsolete";
    // The profile is fresh, so the dialog's pack is not at hand: its first download fails, and the next is slow.
    int failures = 1;
    bool holds = true;
    const auto isUpdatePack = [](const std::string& path) { return path.starts_with("res/updategamedialog"); };
    // The path is tested first, so only requests for the update pack use up the failure. The first
    // finds 1 and fails, leaving 0; later ones find 0 or less and are let through.
    game.downloads().fails = [&](const std::string& path) { return isUpdatePack(path) && failures-- > 0; };
    // Holding begins only once the failure is spent. Without the test on failures the first
    // request could be held instead of failing, and the retry would go untested.
    game.downloads().waits = [&](const std::string& path) { return holds && failures < 1 && isUpdatePack(path); };
    game.start();
    // With the bar full, nothing but the missing dialog can be keeping the lobby away during the
    // next 40 seconds.
    game.waitUntil([] { return login().percent() > 99.9; });
    game.wait(40);
    EXPECT_FALSE(quor::isInLobby()) << "after a failed download, and while the next one is on its way";
    holds = false;
    game.waitFor("download");
    game.wait(10);
    EXPECT_TRUE(game.sees("download"));
    EXPECT_FALSE(quor::isInLobby());
    EXPECT_FALSE(game.sees("close"));
}

TEST_F(LoadingTest, AForcedUpdateHoldsThroughALostConnectionOnEveryNewLoadingScreen) {
    game.options.edition = "obsolete";
    game.start();
    game.waitFor("download");
    // The sale's art holds the new login's loading back, as a download that does not come would.
    game.downloads().waits = [](const std::string& path) { return path.starts_with("sale/"); };
    // Both buttons of the lost connection dialog lead to a new login, and each must bring the
    // update dialog back.
    for (const std::string_view way : {"reconnect", "close"}) {
        game.drop();
        game.waitFor(way);
        game.wait(1);
        game.tap(way);
        // This early the new login's loading is still held by the sale's art, so the dialog has to
        // come with the loading screen and not at the end of loading.
        game.wait(0.2);
        EXPECT_TRUE(game.sees("download")) << "as the loading screen comes up, after " << way;
        game.wait(10);
        EXPECT_TRUE(game.sees("download")) << "once the new login is in, after " << way;
        EXPECT_FALSE(quor::isInLobby()) << way;
        game.tap("download");
        EXPECT_EQ(device().requests().back(), (DeviceRequest{DeviceRequest::Kind::OpenUrl, edition().GAME_STORE_LINK}));
    }
}

TEST_F(LoadingTest, ALoadingThatANewLoginOvertakesEntersWithThatLoginsAnswer) {
    // The sale's art holds the first loading back until the new login is on its way.
    bool holds = true;
    game.downloads().waits = [&holds](const std::string& path) { return holds && path.starts_with("sale/"); };
    game.start();
    game.waitUntil([] { return login().percent() > 0; });
    game.wait(1);
    ASSERT_FALSE(quor::isInLobby());

    game.link().latency = 3;
    // A loss just after a return to the foreground leads straight to a new login, with no dialog
    // to tap first.
    game.background();
    game.foreground();
    game.drop();
    game.waitUntil([] { return login().isLoggingIn(); });
    holds = false;
    // Two seconds are less than the latency of 3, so the old loading is free to finish while the
    // new login still has no answer. That is the moment at which it must not enter.
    game.wait(2);
    EXPECT_FALSE(quor::isInLobby()) << "the lobby would show the last session's pop-ups over a balance still to come";
    EXPECT_TRUE(login().isLoggingIn());
    waitForLobby();
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(LoadingTest, TheMachineCoverStaysTwoSecondsAndThenRevealsItsSiblings) {
    game.startBare({"res/lobby"});
    const auto machine = quor::scene()->add<Node>();
    // Hidden by hand, so that its becoming visible later can only be the cover's doing.
    machine->setVisible(false);
    const auto cover = quor::scene()->add<LoadingView>(10084);
    game.wait(0.3);
    cover->hideOnTime(cover->getEndTime());
    game.wait(0.6);
    // The cover is 0.9 seconds old here, then 1.9 with the machine already shown beneath it, and
    // gone at 2.1. The overlap avoids an empty scene between the two.
    EXPECT_FALSE(machine->isVisible());
    game.wait(1);
    EXPECT_TRUE(machine->isVisible() && cover);
    game.wait(0.2);
    EXPECT_FALSE(cover);
}

class SaleArtTest : public tools::GameTest {
protected:
    void SetUp() override {
        // Written before the start, because the recipe folder is handed over in the options. It
        // makes test_topoff a pack that can really be fetched.
        recipes.write("Sale.yaml", "pack: test_topoff\nurl: sale/test_topoff\nfiles:\n  art.png: marker\n");
        game.options.recipeFolders = {recipes.path()};
        game.startBare();
        // Experience above zero keeps the player from counting as new, for whom no sale art is
        // fetched.
        User::getInstance().exp = 1;
    }

    static SaleArt& art() { return SaleArt::getInstance(); }
    // Hands SaleArt 24 points to share out and sums what comes back. The sum must reach 24
    // whatever becomes of the packs, or the loading bar would stop short.
    void download(const Value& sale) {
        added = 0;
        art().downloadSale(sale, 24, art().call([this](double share) { added += share; }));
    }
    /// The packs asked for, once everything has had time to end.
    std::vector<std::string> packs() {
        // Also lets held downloads run into their time limit, so a check of the sum after this
        // call sees the final one.
        game.wait(20);
        std::vector<std::string> names;
        for (const std::string& path : game.downloads().requested())
            if (path.ends_with(".md5")) names.push_back(path.substr(0, path.size() - 4));
        return names;
    }

    TempFolder recipes;
    double added = 0;
};

TEST_F(SaleArtTest, EachSlotCountsOnceWhetherItsPackComesFailsOrHangs) {
    game.downloads().fail("firstPuchase");
    game.downloads().waits = [](const std::string& path) { return path.find("lobbyPromotion") != path.npos; };
    download(json(R"({"topoff": "test", "firstPuchase": "test", "lobbyPromotion": "test", "store": "test"})"));
    game.wait(1);
    // Three slots share the 24, 8 each. After one second the pack that came and the one that
    // failed have counted, 16; the held one adds its 8 when it is given up.
    EXPECT_EQ(added, 16);
    EXPECT_THAT(packs(), testing::UnorderedElementsAre("sale/test_topoff", "sale/test_firstPuchase"));
    EXPECT_EQ(added, 24);
    EXPECT_EQ(art().folder(SaleSlot::topoff), "test_topoff/");
    EXPECT_TRUE(files().exists("test_topoff/art.png"));
    EXPECT_EQ(art().g_SaleName(SaleSlot::firstPuchase), std::nullopt);
    EXPECT_EQ(art().g_SaleName(SaleSlot::lobbyPromotion), std::nullopt);
}

TEST_F(SaleArtTest, AnUnknownSaleFetchesNothingAndANewPlayerOnlyTheExtraPacks) {
    // Registered before the unknown sale, so the empty list below shows that such a sale does not
    // fetch even the extra packs.
    art().addDownLoadItem({"evt28", "res/evt28"});
    download("no_such_sale");
    EXPECT_EQ(added, 24);
    EXPECT_THAT(packs(), IsEmpty());

    User::getInstance().exp = 0;
    User::getInstance().coins = economy().NEW_USER_DEFAULT_COINS;
    download("theme3");
    EXPECT_THAT(packs(), ElementsAre("res/evt28"));
    EXPECT_EQ(added, 24);
    EXPECT_EQ(art().g_saleNameStr, "");
}

TEST_F(SaleArtTest, NamesFromTheServerCannotLeaveTheSaleFolder) {
    // A name with a slash is refused and fetches nothing, yet its 8 points still count. "define"
    // selects the slot's plain pack, with no sale name in front.
    download(json(R"({"topoff": "../res/header", "firstPuchase": "a/b", "lobbyPromotion": "define"})"));
    EXPECT_THAT(packs(), ElementsAre("sale/lobbyPromotion"));
    EXPECT_EQ(added, 24);
}

TEST_F(SaleArtTest, AMigratingEditionShowsItsOwnPromotion) {
    edition().migration = {.promotionPack = "sale/migrate_lobbyPromotion"};
    // The prefix goes between "sale/" and the pack's name, but the migration's pack is a complete
    // path and is taken as it stands.
    edition().GAME_SALE_PREFIX = "x/";
    download("monday");
    EXPECT_THAT(packs(), testing::UnorderedElementsAre("sale/x/theme_topoff", "sale/x/theme_firstPuchase",
                                                       "sale/migrate_lobbyPromotion"));
}

}
}
