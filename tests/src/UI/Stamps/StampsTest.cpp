#include "Controllers/Login/LoginControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Login/LoginScene.h"
#include "UI/Stamps/StampExchange.h"
#include "UI/Stamps/StampGetNew.h"
#include "UI/Stamps/StampLobby.h"
#include "UI/Stamps/StampScreens.h"
#include "UI/Stamps/StampWild.h"
#include "UI/common/Scene.h"
#include "Utils/Stage.h"
#include "engine/widgets/Control.h"
#include "harness/GameTest.h"
#include "harness/Link.h"
#include "sdk/PluginManager.h"
#include "server/Account.h"

#include <gmock/gmock.h>

namespace casino {
namespace {

using tools::json;

// On this date season 3 is the running one, so the album opens on it and stamps 289 to 432 belong
// to the current season.
constexpr const char* kInSeason = "2018-11-22 12:00:00";
const std::vector<std::string> kPacks{"res/stamp", "res/stampSeason3", "res/newcoins"};

class StampsTest : public tools::GameTest {
protected:
    static StampControl& album() { return StampControl::getInstance(); }

    void start() {
        game.options.date = kInSeason;
        game.startBare(kPacks);
    }
    /// The stamps that each new-stamps layer shows, closing each in turn.
    std::vector<int> batchesShown() {
        std::vector<int> sizes;
        // Closing one layer must bring the next, or clear newStamp, within half a second. The
        // limit of ten ends the loop when a layer refuses to close; its size is then listed ten
        // times and the comparison in the test fails.
        for (int layer = 0; layer < 10 && album().newStamp; ++layer) {
            sizes.push_back(album().newStamp->stampCount());
            game.tap("Button_Close");
            game.wait(0.5);
        }
        return sizes;
    }
    /// The album on screen, with stamps of season 2 so that its arrow leads there.
    void openAlbumWithTwoSeasons() {
        game.options.date = kInSeason;
        // Ids 150 and 151 are season 2's first chapter, slots 6 and 7, since season 2 starts at
        // 145. They go into the account before the lobby is reached, so that the replies to the
        // client already hold them.
        for (const int id : {150, 151})
            game.account().state("stamps").table("owned").set(std::to_string(id), 1);
        // With this flag set the album comes up directly; without it the introduction stands in
        // front the first time.
        game.account().state("stamps").set("opened", 1);
        game.toLobby();
        for (const std::string& pack : {"res/stamp", "res/stampSeason2", "res/stampSeason3"})
            game.install(pack);
        album().show(StampControl::OpenWay::LOBBY_FOOTER);
        game.wait(3);
    }
    /// Whether the last node whose path holds `top` is drawn after every node whose path holds `below`.
    bool drawnOver(std::string_view top, std::string_view below) {
        // The tree lists nodes in drawing order, so a larger number is nearer the player. The last
        // match counts on both sides: with `below` at 12 and 15 and `top` at 14 the answer is
        // false. A path that is not found stays at -1, and either one missing gives false.
        int order = 0, topAt = -1, belowAt = -1;
        for (const Value& node : game.tree()) {
            const std::string path = node["path"].asText();
            ++order;
            if (path.find(top) != std::string::npos) topAt = order;
            if (path.find(below) != std::string::npos) belowAt = order;
        }
        return topAt > belowAt && belowAt > 0;
    }
    /// The veteran's own album is full; these stories follow one that is being filled.
    void emptyAlbum() { game.account().state("stamps").erase("owned"); }
    // The centre decides, so a node that is half cut off by the edge still counts. A missing node
    // is answered with false before its box is read.
    bool onScreen(const std::string& name) {
        const Ref<Node> node = game.find(name);
        return node && Rect{0, 0, quor::winSize().width, quor::winSize().height}.contains(node->worldBox().center());
    }
    /// Turns the lobby's pages until the machine's tile is on screen.
    void turnTo(int machineId) {
        const std::string tile = fmt::format("theme{}", machineId);
        // Turns to the right only and gives up after 40 pages, which leaves the verdict to the
        // assertion below.
        for (int page = 0; page < 40 && !onScreen(tile); ++page) {
            game.tap("page_right");
            game.wait(1);
        }
        // A failed ASSERT leaves this helper but not the test that called it; the caller goes on
        // with its own checks.
        ASSERT_TRUE(onScreen(tile));
        // The lock's art comes by download.
        game.wait(3);
    }
    // Call turnTo() first: it brings the tile on screen and waits for the lock's art. Before that,
    // false may just mean that the picture has not arrived.
    bool showsStampLock(int machineId) {
        const std::string tile = fmt::format("theme{}", machineId);
        for (const Value& node : game.tree())
            if (node["path"].asText().find(tile) != std::string::npos &&
                node["picture"].asText().ends_with("stamp_lock.png"))
                return true;
        return false;
    }
    /// Whether taps on its tile, a first one for its download if need be, take the player into the machine.
    bool entersByTile(int machineId) {
        const std::string tile = fmt::format("theme{}", machineId);
        game.sent("enter_theme");
        // A tap may start nothing but a download, hence up to three taps with ten seconds after
        // each. The request to enter is looked for right after the wait, before the loop asks
        // again for a tile that is gone once the machine has opened. A locked tile uses up its
        // taps and ends in false.
        for (int tap = 0; tap < 3 && onScreen(tile); ++tap) {
            game.tap(tile);
            game.wait(10);
            for (const Value& entry : game.sent("enter_theme"))
                if (entry["theme_id"].asInt() == machineId) return true;
        }
        return false;
    }
    // A server block with `count` consecutive ids: parcel(300, 3) holds 300, 301 and 302. The
    // caller has to keep the range within 432, the last id.
    static Value parcel(int first, int count) {
        Value ids = Value::list();
        for (int id = first; id < first + count; ++id)
            ids.push(id);
        return Value::map({{"win_slotstamp", ids}, {"win_st_num", 2}});
    }
};

TEST(StampAlbumData, PlacesOfIdsAndChapters) {
    struct Case {
        int id;
        StampLocation place;
    };
    // The cases fit one formula with all parts counted from 1: id = (album - 1) * 144 + (page - 1)
    // * 12 + location. So 145 is the first stamp of album 2, and 13 opens the second page of album
    // 1. They sit on both sides of a page's and an album's end, where an off-by-one would show.
    for (const Case& c : {Case{144, {1, 12, 12}}, Case{145, {2, 1, 1}}, Case{12, {1, 1, 12}}, Case{13, {1, 2, 1}},
                          Case{432, {3, 12, 12}}}) {
        const StampLocation place = getStampLocation(c.id);
        EXPECT_EQ(std::tuple(place.album, place.page, place.location),
                  std::tuple(c.place.album, c.place.page, c.place.location))
            << c.id;
        // The way back must give the same id, so neither function can be changed alone.
        EXPECT_EQ(stampIdAt(place.album, place.page, place.location), c.id);
    }
    // Chapters are numbered through all seasons, twelve to each: 24 is the last of season 2 and 25
    // the first of season 3. Server blocks use the same numbers in st_full_group.
    EXPECT_EQ(chapterLocation(24).album, 2);
    EXPECT_EQ(chapterLocation(24).page, 12);
    EXPECT_EQ(chapterLocation(25).album, 3);
    EXPECT_EQ(chapterLocation(25).page, 1);
    // Ids also come as text, for instance as the keys of st_info.
    EXPECT_EQ(stampIdOf(Value("150")), 150);
}

TEST(StampAlbumData, EveryRecordSitsAtItsOwnId) {
    const StampConfig& config = stampConfig();
    for (int season = 1; season <= kStampSeasons; ++season)
        for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
            List<int> kinds;
            for (int location = 1; location <= kStampsPerChapter; ++location) {
                const StampRecord* stamp = config.stamp(season, chapter, location);
                // Stops before a null record is read in the checks that follow.
                ASSERT_TRUE(stamp);
                EXPECT_EQ(stamp->stamp_id, stampIdAt(season, chapter, location));
                if (stamp->isGold()) EXPECT_GE(stamp->star, 3);
            }
        }
    EXPECT_GE(config.postcardTextOnce.size(), 50);
    EXPECT_GE(config.postcardTextRandom.size(), 49);
}

TEST(StampAlbumData, TheLettersTellTheStoryInOrderThenAtRandom) {
    const StampConfig& config = stampConfig();
    EXPECT_GE(config.postcardTextOnce.size(), 45);
    EXPECT_GE(config.postcardTextRandom.size(), 49);
    for (const List<std::string>* letters : {&config.postcardTextOnce, &config.postcardTextRandom})
        for (const std::string& letter : *letters) {
            // Both bounds are inclusive, and size() counts bytes, so a letter with characters
            // outside ASCII reaches the limit sooner than it looks.
            EXPECT_GE(letter.size(), 150u) << letter;
            EXPECT_LE(letter.size(), 170u) << letter;
        }
    EXPECT_EQ(config.postcardFrom, "Your Aunt Tobbin");
    EXPECT_EQ(config.postcardTo, "My favorite stamp collector");
}

TEST(StampAlbumData, ExchangeColoursAreAStepTable) {
    // Pairs such as 149 and 150, 499 and 500, 4999 and 5000 stand on both sides of a step. A prize
    // below the first step of 50 shares colour 5 with the highest prizes.
    for (const auto& [prize, colour] : {std::pair{40, 5},
                                        {50, 1},
                                        {149, 1},
                                        {150, 2},
                                        {250, 3},
                                        {499, 3},
                                        {500, 4},
                                        {4999, 4},
                                        {5000, 5},
                                        {90000, 5}})
        EXPECT_EQ(exchangeColour(prize), colour) << prize;
}

TEST_F(StampsTest, SeasonsEndInclusively) {
    start();
    // The album's clock is the real time plus diff_stamp_time. The offset is computed afresh from
    // unixTime() and replaces the former one, so a second call moves the clock to its own time and
    // not by a further distance.
    const auto at = [](std::int64_t time) { User::getInstance().diff_stamp_time = time - unixTime(); };
    at(1539338401);
    EXPECT_TRUE(album().isInSeason(2));
    EXPECT_FALSE(album().isInSeason(3));
    at(1546945201);
    // Active and open are two states: after the last season no stamps are to be won, yet the album
    // can still be looked at.
    EXPECT_FALSE(album().isActive());
    EXPECT_TRUE(album().isOpen());
}

TEST_F(StampsTest, SparesComeByKindThenByCount) {
    start();
    // A: normal, 2 stars, 3 copies; B: gold, 4 stars, 2 copies; C: normal, 2 stars, 2 copies.
    const int a = stampIdAt(3, 1, 3), b = stampIdAt(3, 1, 11), c = stampIdAt(3, 2, 4);
    // One copy stays in the album, so these counts leave 2 spares of A and 1 each of B and C.
    for (const auto& [id, copies] : {std::pair{a, 3}, {b, 2}, {c, 2}})
        for (int n = 0; n < copies; ++n)
            album().addStamp(id);
    const List<SpareStamp> spares = album().getExtraStampInfo(3);
    ASSERT_EQ(spares.size(), 3);
    // List counts from 1, unlike std::vector. The gold stamp comes first although it has fewer
    // spares than A; among the normal ones A's 2 spares go before C's 1.
    EXPECT_EQ(spares[1].id, b);
    EXPECT_EQ(spares[2].id, a);
    EXPECT_EQ(spares[2].count, 2);
    EXPECT_EQ(spares[3].id, c);
}

TEST_F(StampsTest, PrizesFollowTheGroupsAndTheLastChapterTakesTheRest) {
    start();
    // There are 3 x 12 = 36 chapters, so 37 is the first number past the end and is worth nothing.
    EXPECT_EQ(album().getPrize(false, 37), 0);
    // Without a group, season 3 shows group 1 but awards by the chapter's own factor.
    EXPECT_EQ(album().getAlbumPrize(false, 3, 12), album().getPrize(false, 24 + 12));
    // With a group set, the award is a factor of season 1's prize for the same chapter, here 200 /
    // 30.0 or about 6.67. The decimal point matters: 200 / 30 in whole numbers would give 6.
    album().prizeGroup[3] = 3;
    EXPECT_EQ(album().getPrize(false, 24 + 12), 200 / 30.0 * album().getAlbumPrize(false, 1, 12));

    // The server sends one sum for both chapters. Chapter 25 gets its table prize and 26 whatever
    // is left of the 100,000,000, so the parts add up to the sum exactly and no coin is lost to
    // rounding.
    const Value block = json(R"({"win_slotstamp": [300], "st_full_group": [25, 26], "st_full_coins": 100000000})");
    const StampParcel split = album().checkStampData(block);
    ASSERT_EQ(split.chapters.size(), 2);
    EXPECT_EQ(split.chapters[1].prize, album().getPrize(false, 25));
    EXPECT_EQ(split.chapters[1].prize + split.chapters[2].prize, 100000000);
    // No season is named in this block; it is taken from chapter 27, the third chapter of season
    // 3.
    EXPECT_EQ(album().checkStampData(json(R"({"st_complete": 1, "st_full_group": [27]})")).season, 3);
}

TEST_F(StampsTest, ParcelsAreShownInBatches) {
    start();
    struct Case {
        int stamps;
        std::optional<double> dollars;
        std::vector<int> batches;
    };
    // The cases run on through the ids without repeating one: 13 + 25 + 20 + 13 + 12 = 83 stamps
    // from 289 end at 371, still within season 3.
    int first = 289;
    // A cheap purchase deals its 13 stamps as 5, 4 and 4, and 49.99 is still cheap, while 100
    // shows 12 at once. Without a purchase 20 fit on one layer and 25 are split as 13 and 12.
    // Where a split is uneven the earlier layers take the extra stamp.
    for (const Case& c : {Case{13, 10, {5, 4, 4}}, Case{25, {}, {13, 12}}, Case{20, {}, {20}},
                          Case{13, 49.99, {5, 4, 4}}, Case{12, 100, {12}}}) {
        Value block = parcel(first, c.stamps);
        // The key is left out, not set to zero, when no purchase stands behind the parcel.
        if (c.dollars) block.set("last_purchase", *c.dollars);
        bool done = false;
        album().onSlotStampData(block, StampSource::Spin, false, album().call([&done] { done = true; }));
        game.wait(0.5);
        EXPECT_EQ(batchesShown(), c.batches) << c.stamps;
        EXPECT_TRUE(done);
        // The album takes the ids out of the block it is handed, so code that reads the same reply
        // later finds no stamps to deal a second time.
        EXPECT_FALSE(block.has("win_slotstamp"));
        first += c.stamps;
    }
    // Stamp 289 came in the first case alone, so five parcels later there is still exactly one
    // copy.
    EXPECT_EQ(album().getStampStatus(289), 1);
}

TEST_F(StampsTest, ASeasonIsCompletedOnlyByASetFlag) {
    start();
    for (const auto& [flag, complete] :
         std::vector<std::pair<std::string, bool>>{{"0", false}, {"false", false}, {"1", true}, {"true", true}}) {
        // The flag is pasted into the JSON unquoted, so the cases are the numbers 0 and 1 and the
        // two booleans. The presence of the key alone must not complete a season.
        const Value block = json(R"({"win_slotstamp": [300], "st_complete": )" + flag + "}");
        EXPECT_EQ(album().checkStampData(block).complete, complete) << flag;
    }
    EXPECT_FALSE(album().checkStampData(parcel(300, 1)).complete);
}

TEST_F(StampsTest, TheFirstGiftIsNotCountedTwice) {
    start();
    album().onSlotStampData(parcel(300, 3), StampSource::FirstOpen);
    game.wait(0.5);
    // The gift is shown like any parcel but adds nothing to the count, which is why the purchase
    // below ends at 3 and not at 6.
    EXPECT_EQ(album().getCount(), 0);
    // The gift's layer has to be closed before the next parcel is dealt.
    batchesShown();
    album().onSlotStampData(parcel(310, 3), StampSource::Purchase);
    game.wait(0.5);
    EXPECT_EQ(album().getCount(), 3);
}

// The parcel that completes a season unlocks its machine at once, not at the next collection reply.
TEST_F(StampsTest, AParcelThatCompletesTheSeasonUnlocksItsMachine) {
    start();
    EXPECT_EQ(album().isThemeCanOpen(40076), StampTheme::Locked);
    // Stamp 432 is the last of season 3, whose machine is 40076. Machine 40026 belongs to season 1
    // and serves as the control: completing one season must leave the other's lock alone.
    Value block = parcel(432, 1);
    block.set("st_complete", 1).set("season", 3).set("st_complete_coins", 1000);
    album().onSlotStampData(block, StampSource::Spin);
    game.wait(0.5);
    EXPECT_EQ(album().isThemeCanOpen(40076), StampTheme::Earned);
    EXPECT_EQ(album().isThemeCanOpen(40026), StampTheme::Locked);
}

TEST_F(StampsTest, OnlyTheFirstCopyOfAStampNotYetOwnedIsNew) {
    start();
    album().addStamp(300);
    // Earlier stamps of the same parcel count as owned too. 300 was in the album already, so it is
    // not new; 301 and 302 are new at their first place and not at their second.
    const StampParcel parcel =
        album().checkStampData(Value::map({{"win_slotstamp", Value::list({300, 301, 302, 301, 302})}}));
    std::vector<std::pair<int, bool>> shown;
    for (const NewStamp& stamp : parcel.stamps)
        shown.emplace_back(stamp.id, stamp.isNew);
    EXPECT_EQ(shown,
              (std::vector<std::pair<int, bool>>{{300, false}, {301, true}, {302, true}, {301, false}, {302, false}}));
}

TEST_F(StampsTest, TheCheckButtonHandsOnWhenTheAlbumCannotOpen) {
    start();
    bool done = false;
    album().onSlotStampData(parcel(300, 2), StampSource::Spin, false, album().call([&done] { done = true; }));
    // Pretends that the album is already on screen, so that it refuses to open. The check button
    // must then run the follow-up itself, or whatever waits behind the stamps would never come.
    album().isShow = true;
    game.wait(5.5);
    game.tap("Button_Check");
    game.wait(0.5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(album().newStamp);
}

TEST_F(StampsTest, AnAutoSpinParcelClosesByItselfUnlessTouched) {
    start();
    album().onSlotStampData(parcel(300, 2), StampSource::Spin, true);
    // The layer of an auto-spin parcel is gone after about ten seconds if nobody touches it.
    game.wait(10.5);
    EXPECT_FALSE(album().newStamp);
    album().onSlotStampData(parcel(310, 2), StampSource::Spin, true);
    game.wait(2);
    // The touch lands near a corner, away from the buttons: any touch is to stop the countdown. By
    // the last check 12 seconds have passed, beyond the time at which the untouched layer above
    // was gone.
    game.tap(Vec2{20, 20});
    game.wait(10);
    EXPECT_TRUE(album().newStamp);
}

TEST_F(StampsTest, AChapterAwardPaysOnceAndHandsOnOnce) {
    start();
    int handedOn = 0;
    album().showAward(
        {.type = StampAwardData::AWD_CHAPTERCOMPLETE, .chapter = {27, 500000}, .getWay = StampSource::Spin},
        album().call([&handedOn] { ++handedOn; }));
    game.wait(8);
    const Coins before = game.coins();
    // The place is read once because the first tap may take the button away. The second tap and
    // the back key then try to collect the same award again, and neither may pay or hand on.
    const Vec2 collect = game.centerOf("Button_1");
    game.tap(collect);
    game.tap(collect);
    game.back();
    game.wait(4);
    EXPECT_EQ(game.coins(), before + 500000);
    EXPECT_EQ(handedOn, 1);
}

// The server pays a chapter's prize with the parcel's answer: a raise of the balance while the stamps show leaves it to
// the award, which pays it once, also when the back key closes it.
TEST_F(StampsTest, AChaptersPrizeIsHeldFromItsParcelAndPaidOnce) {
    start();
    // A running total of what the balance should be. After both rounds it is the start plus
    // 500,000 plus 700,000.
    Coins expected = game.coins();
    for (const auto& [chapter, prize, back] : {std::tuple{25, 500'000, false}, {26, 700'000, true}}) {
        SCOPED_TRACE(back ? "closed by the back key" : "collected");
        expected += prize;
        // The closing `true` marks an auto-spin parcel, so the stamps close by themselves and the
        // award follows without a tap.
        album().onSlotStampData(Value::map({{"win_slotstamp", Value::list({300})},
                                            {"win_st_num", 2},
                                            {"st_full_group", Value::list({chapter})},
                                            {"st_full_coins", prize}}),
                                StampSource::Purchase, true);
        // This balance already holds the prize and arrives while the stamps still show. If the
        // header took all of it now and the award paid again, the round would end one prize too
        // high.
        game.push("add_coins", Value::map({{"coins", expected}}));
        game.waitFor("Panel_zhangjie/Button_1", 30);
        game.wait(8);
        if (back)
            game.back();
        else
            game.tap("Panel_zhangjie/Button_1");
        game.wait(4);
        EXPECT_FALSE(game.sees("Panel_zhangjie/Button_1"));
        EXPECT_EQ(game.coins(), expected);
    }
}

// The scene may change under any screen of a purchase's chain, as the login's takes the lobby's place after a lost
// connection: what was to follow it opens on the next scene all the same, once.
TEST_F(StampsTest, WhatFollowsEachScreenOfAPurchasesChainOpensOnTheNextScene) {
    game.account().state("stamps").set("opened", 1);
    start();
    game.install("res/stampCollected");
    // The two blocks lead to different chains: a chapter brings its award after the stamps, a
    // season brings its award and then the season-collected screen.
    const Value chapter = Value::map({{"st_full_group", Value::list({25})}, {"st_full_coins", 500'000}});
    const Value season = Value::map({{"st_complete", 1}, {"season", 2}, {"st_complete_coins", 1000}});
    struct Case {
        const char* screen;
        /// What the parcel completes.
        Value completes;
        /// A control of the screen under which the scene changes.
        std::string under;
        /// What opens on the next scene; the purchase's own follow-up when none.
        std::string follows;
        /// A login came before the change, whose balance holds all that the rest would pay: nothing follows.
        bool loginSince = false;
    };
    // Each of the six cases takes the next id, 300 to 305, so no case deals a stamp that an
    // earlier one already put in the album.
    int stamp = 300;
    for (const Case& c : {Case{"the stamps won", chapter, "Button_Check", "Panel_zhangjie/Button_1"},
                          Case{"a chapter award", chapter, "Panel_zhangjie/Button_1", ""},
                          Case{"the season award", season, "Panel_finish/Button_1_Copy", "Panel_1/Button_4"},
                          Case{"the season-collected screen", season, "Panel_1/Button_4", ""},
                          Case{"the album from Check", Value::map(), "btn_close", ""},
                          Case{"a chapter award after a login", chapter, "Panel_zhangjie/Button_1", "", true}}) {
        SCOPED_TRACE(c.screen);
        int followed = 0;
        Value block = Value::map({{"win_slotstamp", Value::list({stamp++})}, {"win_st_num", 2}});
        for (const auto& [key, value] : c.completes.entries())
            block.set(key, value);
        album().onSlotStampData(block, StampSource::Purchase, false, album().call([&followed] { ++followed; }));
        // Walks the chain until the wanted screen is up, dismissing at most one screen a step. The
        // order of the branches matters: the album is reached by Check and not by Close, and the
        // wanted screen is recognised before the branches that would close it.
        for (int step = 0; step < 6 && !game.sees(c.under); ++step) {
            game.wait(6);
            if (c.under == "btn_close" && album().newStamp) {
                game.tap("Button_Check");
                game.wait(4);
            } else if (game.sees(c.under)) {
                break;
            } else if (album().newStamp) {
                game.tap("Button_Close");
            } else if (game.sees("Panel_zhangjie/Button_1")) {
                game.tap("Panel_zhangjie/Button_1");
            } else if (game.sees("Panel_finish/Button_1_Copy")) {
                game.tap("Panel_finish/Button_1_Copy");
            }
        }
        ASSERT_TRUE(game.sees(c.under));
        // Stands for a login that came in between. From then on the rest of the chain is dropped,
        // since its coins are in the new balance.
        if (c.loginSince) User::getInstance().beginSession();
        // Replaces the running scene while the screen is still open on it.
        create<Scene>()->run();
        game.wait(1);
        if (!c.follows.empty()) {
            EXPECT_TRUE(game.sees(c.follows)) << "nothing followed on the next scene";
            // The screen that followed is itself cut off by another scene, so the purchase's own
            // follow-up must survive two changes in a row.
            create<Scene>()->run();
            game.wait(1);
        }
        // One count covers both mistakes: 0 means that the follow-up was lost with a scene, 2 that
        // the screen and the scene change both ran it.
        EXPECT_EQ(followed, c.loginSince ? 0 : 1);
        EXPECT_FALSE(album().isShow) << "the album could not open again";
    }
}

// An album that the check button asked for the first time waits behind its introduction; the scene that goes takes
// both, and what was to follow the album goes on.
TEST_F(StampsTest, TheAlbumBehindItsIntroductionHandsOnWithItsScene) {
    game.options.date = kInSeason;
    // The account's `opened` flag is left alone here, so the check button meets the introduction
    // first.
    emptyAlbum();
    game.toLobby();
    for (const std::string& pack : kPacks)
        game.install(pack);
    int followed = 0;
    album().onSlotStampData(parcel(300, 1), StampSource::Purchase, false, album().call([&followed] { ++followed; }));
    game.wait(5.5);
    game.tap("Button_Check");
    game.waitFor("Panel_1/Button_1", 10);
    create<Scene>()->run();
    game.wait(1);
    EXPECT_EQ(followed, 1);
    EXPECT_FALSE(album().isShow);
}

// After a lost connection the award opens on the login's scene, whose balance holds its prize: it pays it once, either
// side of the login.
TEST_F(StampsTest, AChapterAwardOpenedOnTheLoginSceneLeavesItsPrizeToTheLogin) {
    constexpr Coins kPrize = 500'000;
    game.options.date = kInSeason;
    emptyAlbum();
    game.account().state("stamps").set("opened", 1);
    game.toLobby();
    for (const std::string& pack : kPacks)
        game.install(pack);
    // The server completes the chapter and pays it with the purchase's answer.
    game.link().tamper = [this](const Value& frame) {
        // The hook sees the other traffic of the link as well and lets it pass unchanged.
        if (frame[1].asText() != "new_pay") return;
        // payload shares its content with the frame, so what is set on it travels on with the
        // answer.
        Value payload = frame[2];
        payload.set("win_slotstamp", Value::list({300})).set("st_full_group", Value::list({25}));
        payload.set("st_full_coins", kPrize);
        // The account gets the same sum that the answer announces. Without this the login would
        // bring a balance without the prize, and the comparison at the end would mean nothing.
        game.account().addCoins(kPrize);
    };
    ASSERT_TRUE(
        PurchaseControl::getInstance().buy({.productId = quor::coinProductId(12'000'000, "1999"), .buyTag = "test"}));
    game.waitFor("sandboxBuy");
    game.tap("sandboxBuy");
    game.waitFor("collectBtn");
    game.wait(0.5);
    game.tap("collectBtn");
    // The connection may be cut only once the stamps are on screen, since the award is to follow
    // them onto another scene.
    game.waitUntil([] { return bool(album().newStamp); }, 10);
    game.link().tamper = nullptr;
    // Offline is set before the drop, so the client cannot get straight back in. It is lifted
    // again before the reconnect button is tapped.
    game.link().offline = true;
    game.drop();
    game.wait(1);
    game.link().offline = false;
    game.waitFor("reconnect", 20);
    game.tap("reconnect");
    bool awardOnLogin = false;
    // Looks every 0.05 s for up to ten seconds, because the login's scene may stand only briefly
    // and both conditions must hold at the same moment.
    for (int frame = 0; frame < 200 && !awardOnLogin; ++frame) {
        game.wait(0.05);
        awardOnLogin = Scene::current().as<LoginScene>() && game.sees("Panel_zhangjie/Button_1");
    }
    ASSERT_TRUE(awardOnLogin) << "the award did not follow the stamps onto the login's scene";
    // Collected once the login has brought its balance.
    const int session = User::getInstance().session;
    // A login changes the session number, so a new number tells that the login's balance has
    // arrived.
    game.waitUntil([session] { return User::getInstance().session != session; }, 20);
    ASSERT_TRUE(game.sees("Panel_zhangjie/Button_1"));
    game.tap("Panel_zhangjie/Button_1");
    game.toLobby();
    game.wait(8);
    // The award may show once more in the lobby. Collecting it there as well makes a second
    // payment visible in the last comparison.
    if (game.sees("Panel_zhangjie/Button_1")) game.tap("Panel_zhangjie/Button_1");
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(StampsTest, AMissionAwardFliesCoinsWithoutPayingThem) {
    start();
    // The same chapter and prize as in the award from a spin, which raises the balance by 500,000;
    // the way it was won decides whether the award pays.
    album().showAward(
        {.type = StampAwardData::AWD_CHAPTERCOMPLETE, .chapter = {27, 500000}, .getWay = StampSource::Mission}, {});
    game.wait(8);
    const Coins before = game.coins();
    game.tap("Button_1");
    game.wait(4);
    EXPECT_EQ(game.coins(), before);
}

TEST_F(StampsTest, TheFooterOpensTheAlbumOnItsFirstGiftAndItsCloseButtonShutsIt) {
    game.options.date = kInSeason;
    emptyAlbum();
    game.toLobby();
    game.tap("stamps");
    game.waitFor("Button_1");
    // A player who reads the introduction at leisure still comes to the album.
    game.wait(8);
    // The introduction has two steps with a button of their own, and the first gift comes after
    // the second.
    game.tap("Button_1");
    game.wait(1);
    game.tap("Button_2");
    game.wait(6);
    ASSERT_TRUE(album().newStamp);
    EXPECT_EQ(album().newStamp->stampCount(), 3);
    game.tap("Button_Check");
    game.wait(3);
    ASSERT_TRUE(album().lobby);
    EXPECT_TRUE(album().lobby->isShowing());
    // The three stamps of the gift must be in the album's own figures by the time it opens, not
    // just on the layer that showed them.
    EXPECT_EQ(album().lobby->data().getCount, 3);
    game.tap("btn_close");
    game.wait(1);
    EXPECT_FALSE(album().isShow);
    EXPECT_FALSE(album().lobby);
}

// The season switch is drawn at the album's size: its arrows stand on the album's rim, clear of the chapters, and
// both on the screen.
TEST_F(StampsTest, TheSeasonArrowsStandOnTheAlbumBesideItsChapters) {
    game.options.date = kInSeason;
    for (const int id : {150, 151})
        game.account().state("stamps").table("owned").set(std::to_string(id), 1);
    game.account().state("stamps").set("opened", 1);
    game.toLobby();
    for (const std::string& pack : {"res/stamp", "res/stampSeason2", "res/stampSeason3"})
        game.install(pack);
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    const Rect screen{0, 0, quor::winSize().width, quor::winSize().height};
    const auto standsClear = [&](std::string_view arrow, int season) {
        const Rect box = game.find(arrow)->worldBox();
        // The lower left and the upper right corner inside the screen mean that the whole box is.
        EXPECT_TRUE(screen.contains(box.origin()) && screen.contains({box.right(), box.top()})) << arrow;
        for (int chapter = 1; chapter <= kStampChapters; ++chapter)
            EXPECT_FALSE(box.intersects(game.find(fmt::format("Panel_{}/icon_{}", season, chapter))->worldBox()))
                << arrow << " over chapter " << chapter;
    };
    ASSERT_TRUE(game.sees("btn_prevous"));
    standsClear("btn_prevous", 3);
    // The arrow back shows on season 3 and the arrow forward on season 2, so one turn of the album
    // is needed to measure both.
    game.tap("btn_prevous");
    game.wait(3);
    ASSERT_TRUE(game.sees("Panel_2") && game.sees("btn_next"));
    standsClear("btn_next", 2);
}

// The season prize panel holds the VIP perks button in its lower half, under the prize, and the button opens the
// season's prizes.
TEST_F(StampsTest, TheVipPerksButtonStandsInThePrizePanelUnderThePrize) {
    game.options.date = kInSeason;
    emptyAlbum();
    game.account().state("stamps").set("opened", 1);
    game.toLobby();
    for (const std::string& pack : {"res/stamp", "res/stampSeason2", "res/stampSeason3"})
        game.install(pack);
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    const Ref<Node> button = game.find("Panel_3/Image_5/btn_vipperks");
    ASSERT_TRUE(button);
    // World y grows upwards: the button's upper edge has to be lower than the label's bottom edge.
    EXPECT_LT(button->worldBox().top(), game.find("Panel_3/Image_5/wait/BitmapFontLabel_4")->worldBox().y);
    game.tap("Panel_3/Image_5/btn_vipperks");
    game.wait(1);
    EXPECT_TRUE(game.sees("Panel_3.0"));
}

// A player of the stand-in meets an album that runs, not one that says its season is over.
TEST_F(StampsTest, TheStandInsOwnClockStartsInsideASeason) {
    game.options.date = standin::kDefaultDate;
    game.startBare(kPacks);
    EXPECT_TRUE(album().isActive());
}

TEST_F(StampsTest, AnEndedSeasonDealsNoStampsOnOpeningOrSpins) {
    game.options.date = "2019-02-01 12:00:00";
    emptyAlbum();
    game.startBare(kPacks);
    ASSERT_FALSE(album().isActive());
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    EXPECT_FALSE(album().newStamp);
    album().quit();
    game.enter(10001);
    for (int spin = 0; spin < 12; ++spin) {
        // Forced losses keep the twelve spins short and free of win screens that could stand in
        // the way.
        game.force("lose");
        game.spin();
        game.playOut();
    }
    EXPECT_FALSE(album().newStamp);
    // The account is checked too, because stamps credited by the server without a layer would not
    // show in newStamp.
    EXPECT_TRUE(game.account().state("stamps")["owned"].empty());
}

TEST_F(StampsTest, AnEndedSeasonsLabelStandsAboveTheFooterButton) {
    game.options.date = "2019-02-01 12:00:00";
    game.toLobby();
    game.wait(1);
    const auto label = game.find("season");
    ASSERT_TRUE(label);
    EXPECT_GT(label->worldBox().center().y, game.find("stamps")->worldBox().top());
}

TEST_F(StampsTest, ARepliedSeasonIsCountedForItself) {
    start();
    // The ids decide here and not the season field: 150 and 151 lie in season 2, so season 2 is
    // the one filled, although the reply names 3.
    game.push("slotstamp_info", json(R"({"season": 3, "st_info": {"150": 2, "151": 1}, "stamp_2": 2})"));
    game.wait(0.2);
    EXPECT_TRUE(album().isSeasonInit(2));
    EXPECT_EQ(album().getStampStatus(150), 2);
    EXPECT_EQ(album().getStampStatus(152), 0);
    // Counts kinds and not copies: three copies of two stamps make 2.
    EXPECT_EQ(album().albumCount(2), 2);
    EXPECT_TRUE(album().hasSeason(2));
    EXPECT_EQ(album().isThemeCanOpen(40026), StampTheme::Locked);
    // 144 is 12 chapters of 12 stamps, a full season 1, which opens its machine 40026. A machine
    // that no season opens answers None, not Locked.
    game.push("slotstamp_info", json(R"({"stamp_1": 144})"));
    game.wait(0.2);
    EXPECT_EQ(album().isThemeCanOpen(40026), StampTheme::Earned);
    EXPECT_EQ(album().isThemeCanOpen(10084), StampTheme::None);

    // Damaged numbers are passed over.
    game.push("slotstamp_info", json(R"({"season": 1000000000, "st_info": {"1000000000": 3}})"));
    // One of the two rows has an id far out of range, so one row is left. The parcel below works
    // alike: 0 and 433 lie just outside 1 to 432, and 432 alone is kept.
    game.push("slotstamp_history", json(R"({"st_history": [[1000000000, 1, 5], [150, 1, 5]]})"));
    game.wait(0.2);
    EXPECT_EQ(album().getHistoryData().size(), 1);
    EXPECT_EQ(album().checkStampData(json(R"({"win_slotstamp": [0, 433, 432], "st_full_group": [99]})")).stamps.size(),
              1);
}

TEST_F(StampsTest, TheBackKeyWhileTheAlbumLoadsGivesItUp) {
    game.options.date = kInSeason;
    game.account().state("stamps").set("opened", 1);
    game.toLobby();
    // Set once the lobby is up, so that the album's request is slow and not the login.
    game.link().latency = 3;
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(0.5);
    game.back();
    // Outlasts the reply, which is due after 3 s. An answer to an album that was given up must not
    // open it.
    game.wait(5);
    EXPECT_FALSE(album().isShow);
    EXPECT_FALSE(album().lobby);
    EXPECT_FALSE(game.sees("LoadingDialog"));
}

// The wait for another season stands in front of the album: the old season's chapters take no taps meanwhile.
TEST_F(StampsTest, TheWaitForAnotherSeasonStandsInFrontOfTheAlbum) {
    openAlbumWithTwoSeasons();
    game.link().latency = 3;
    game.tap("btn_prevous");
    game.wait(0.3);
    EXPECT_TRUE(drawnOver("LoadingDialog", "Panel_3/icon_1"));
    // Taps a place and not a node, so that the touch goes to whatever is in front there. After the
    // reply the same kind of tap opens a chapter page, which shows that the wait alone had held it
    // back.
    game.tap(game.centerOf("Panel_3/icon_1"));
    game.wait(0.5);
    EXPECT_FALSE(game.sees("ProjectNode_12")) << "a chapter page opened behind the wait";
    game.wait(4);
    EXPECT_FALSE(game.sees("LoadingDialog"));
    game.tap(game.centerOf("Panel_2/icon_1"));
    game.wait(0.5);
    EXPECT_TRUE(game.sees("ProjectNode_12"));
}

TEST_F(StampsTest, AWaitForAnotherSeasonEndsByTheBackKeyOrWhenItsReplyIsLost) {
    openAlbumWithTwoSeasons();
    game.link().latency = 3;
    game.tap("btn_prevous");
    game.wait(0.3);
    game.back();
    game.wait(0.5);
    EXPECT_FALSE(album().lobby);
    EXPECT_FALSE(game.sees("LoadingDialog"));
    // Lets the late reply pass before the album is opened again, so that it cannot be mixed up
    // with the second half.
    game.wait(4);

    game.link().latency = 0;
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    ASSERT_TRUE(album().lobby && album().lobby->isShowing());
    // Long enough to count as lost: the album has to give up by its own timeout, without a key
    // from the player.
    game.link().latency = 60;
    game.tap("btn_prevous");
    game.wait(StampControl::kReplyTimeout + 1);
    EXPECT_FALSE(album().lobby);
    EXPECT_FALSE(game.sees("LoadingDialog")) << "the player is not left behind a wait without end";
}

TEST_F(StampsTest, TheLoyaltyPointsOfAWildStampReplyReachTheHeader) {
    game.options.date = kInSeason;
    game.toLobby();
    game.push("use_wild_stamp", json(R"({"status": 1, "social_points": 777})"));
    game.wait(0.5);
    EXPECT_EQ(game.text("luckyPoints"), "777");
}

TEST_F(StampsTest, HistoryRowsTellTheTimeAndTheWay) {
    EXPECT_EQ(historyWayText(7), "");
    EXPECT_EQ(historyWayText(9), "");
    EXPECT_EQ(historyWayText(8), "My Missions");
}

// Tags that wait for their picture count their tries together: the picture is asked for at the first try of all and
// at every thirtieth after it, however many tags wait.
TEST_F(StampsTest, WaitingX2TagsShareOneCountOfTries) {
    start();
    // The picture never arrives, so the tags keep trying for the whole test.
    game.downloads().fail("icon_x2.png");
    const auto asked = [&] {
        return std::ranges::count_if(game.downloads().requested(),
                                     [](const std::string& path) { return path.ends_with("icon_x2.png"); });
    };
    const Ref<Node> first = quor::scene()->add<Node>();
    EXPECT_FALSE(album().addTagByX2(*first, 4));
    game.wait(0.1);
    EXPECT_EQ(asked(), 1);
    // Six tries so far; the second tag's first is the seventh.
    game.wait(5.4);
    const Ref<Node> second = quor::scene()->add<Node>();
    EXPECT_FALSE(album().addTagByX2(*second, 4));
    game.wait(0.1);
    // With a count of its own the second tag would have asked at its first try, making 2 here.
    EXPECT_EQ(asked(), 1);
    // Two tries a second from here: the thirtieth comes near 17 s, the sixtieth near 32 s.
    game.wait(12);
    EXPECT_EQ(asked(), 2);
    // Ends near 29.6 s, before the sixtieth try; a count that ran faster than two tries a second
    // would have asked a third time.
    game.wait(12);
    EXPECT_EQ(asked(), 2);
}

// A veteran has filled every season, so that the machines which the seasons open are open to it.
TEST_F(StampsTest, TheVeteranPlaysTheMachinesOfTheSeasons) {
    game.toLobby();
    // The stand-in has no machine 40076, the third season's.
    for (const int machine : {40026, 40072}) {
        turnTo(machine);
        EXPECT_FALSE(showsStampLock(machine)) << machine;
    }
    EXPECT_TRUE(entersByTile(40072));
}

// A season that a collection reply reports complete opens its machine's tile at once, also when another season was
// complete before.
TEST_F(StampsTest, ASeasonCompletedSinceTheLastReplyOpensItsTile) {
    // Stamp 288 is the last of season 2, so the veteran is one stamp short of machine 40072 while
    // season 1 stays complete.
    game.account().state("stamps").table("owned").set("288", 0);
    game.toLobby();
    turnTo(40072);
    ASSERT_TRUE(showsStampLock(40072));
    EXPECT_FALSE(entersByTile(40072));

    // Changes the server's side only; the client learns of it by the request that follows, without
    // a new login.
    game.account().state("stamps").table("owned").set("288", 1);
    album().requestStampCollection();
    game.wait(1);
    EXPECT_FALSE(showsStampLock(40072));
    EXPECT_TRUE(entersByTile(40072));
}

/// One edition of each family; the default edition is of the second.
class StampHelpPagesTest : public StampsTest, public testing::WithParamInterface<const char*> {
protected:
    /// From the menu when the exchange's pack has brought it, else from the album's own buttons.
    void openFromAlbum(std::string_view entry, std::string_view ownButton) {
        // find() tells whether the menu exists at all, sees() whether an entry is in view. The
        // menu stays open between visits in some cases, so MORE is tapped only when the entry is
        // hidden; a needless tap could fold it away.
        if (game.find("Panel_2/MORE")) {
            const std::string button = fmt::format("Panel_2/{}", entry);
            if (!game.sees(button)) {
                game.tap("Panel_2/MORE");
                game.wait(1);
            }
            game.tap(button);
        } else {
            game.tap(ownButton);
        }
        game.wait(1);
    }
    void turnPages(int pages) {
        // The first page is already up, so 4 pages take three taps.
        for (int page = 2; page <= pages; ++page) {
            game.tap("btn_right");
            game.wait(0.5);
        }
    }
    void backToAlbum() {
        game.tap("btn_back");
        game.wait(1);
    }
};

// A veteran, whose albums are full, turns back through every season and opens its prizes, rules and history.
TEST_P(StampHelpPagesTest, EverySeasonsPrizesRulesAndHistoryOpen) {
    game.options.edition = GetParam();
    game.options.date = kInSeason;
    game.account().state("stamps").set("opened", 1);
    game.toLobby();
    for (const std::string& pack : {"res/stamp", "res/stampSeason1", "res/stampSeason2", "res/stampSeason3"})
        game.install(pack);
    album().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    for (int season = kStampSeasons; season >= 1; --season) {
        SCOPED_TRACE(fmt::format("season {}", season));
        // The arrow must really have turned the album; otherwise the checks below would read the
        // former season's pages.
        ASSERT_EQ(album().curAlbum, season);
        openFromAlbum("prizes", "Button_Prizes");
        const std::string panel = fmt::format("Panel_{}.0", season);
        EXPECT_TRUE(game.sees(panel + "/Panel_1"));
        if (season == 1 && edition().GAME_ID == 2)
            EXPECT_EQ(game.text(panel + "/Panel_1/title_Copy_Copy_Copy"), "July 3, 2018 to win:");
        turnPages(2);
        EXPECT_TRUE(game.sees(panel + "/Panel_2/ProjectNode_12"));
        backToAlbum();
        openFromAlbum("rules", "Button_Rules");
        turnPages(4);
        EXPECT_TRUE(game.sees("Panel_4"));
        backToAlbum();
        openFromAlbum("history", "Button_History");
        // The history gets extra time, as its list comes from the server.
        game.wait(2);
        EXPECT_TRUE(game.sees("ScrollView_1"));
        backToAlbum();
        // Errors are taken once a season, so a missing picture is reported with the season whose
        // pages asked for it.
        EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
        if (season > 1) {
            game.tap("btn_prevous");
            game.wait(3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, StampHelpPagesTest, testing::Values("classic", "", "real", "corvella", "halden"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest does not accept an empty name, so the default edition's
                             // empty string is given one.
                             return std::string(*info.param ? info.param : "standard");
                         });

class StampExchangeTest : public StampsTest {
protected:
    /// Eight one-star copies on both sides, seven of them spare, and two three-star ones.
    void startWithSpares() {
        Value owned = game.account().state("stamps").table("owned");
        owned.set("289", 8).set("293", 3);
        game.options.date = kInSeason;
        game.startBare({"res/stamp", "res/stampSeason3", "res/stampExchange", "res/newcoins"});
        // A bare start does not bring the collection by itself; the exchange needs the counts
        // before it can list spares.
        album().requestStampCollection();
        game.wait(1);
        create<StampExchange>()->show();
        game.wait(1);
    }
    void chooseAndSpin() {
        // Seven one-star copies make 910 points, short of the 1000 that the spin needs.
        const Vec2 plus = game.centerOf("spare_289/Button_2");
        for (int copy = 0; copy < 7; ++copy)
            game.tap(plus);
        game.wait(0.5);
        EXPECT_FALSE(game.find("spin").as<Control>()->isTouchEnabled());
        // One three-star copy closes the gap of 90 points and the spin wakes up.
        game.tap(game.centerOf("spare_293/Button_2"));
        game.wait(0.5);
        EXPECT_TRUE(game.find("spin").as<Control>()->isTouchEnabled());
        game.tap("spin");
    }
};

TEST_F(StampExchangeTest, AnExchangeOnTimePaysOnceThroughItsAward) {
    startWithSpares();
    const Coins before = game.account().coins();
    chooseAndSpin();
    game.waitFor("Panel_1/BitmapFontLabel_4", 20);
    game.wait(1);
    const Coins won = album().exchangeData["exchange_coins"].asInt64();
    EXPECT_GT(won, 0);
    // The server has paid when the award opens, before anything is collected; collecting only
    // brings the shown balance level with the account.
    EXPECT_EQ(game.account().coins(), before + won);
    EXPECT_FALSE(game.text("BitmapFontLabel_1_Copy_Copy").empty());
    game.wait(5);
    const Vec2 collect = game.centerOf("Panel_1/Button_1");
    game.tap(collect);
    // The back key between two taps tries three ways to close the award, which together may pay
    // one time.
    game.back();
    game.tap(collect);
    game.wait(4);
    EXPECT_EQ(game.coins(), game.account().coins());
}

TEST_F(StampExchangeTest, ALateReplyStillReachesTheAward) {
    startWithSpares();
    game.link().latency = 9;
    chooseAndSpin();
    // One second short of the reply: the award must wait for it and not open on a guess.
    game.wait(8);
    EXPECT_FALSE(game.sees("Panel_1/BitmapFontLabel_4"));
    game.waitFor("Panel_1/BitmapFontLabel_4", 20);
    game.link().latency = 0;
}

TEST_F(StampExchangeTest, ALostReplyStopsTheReelAndFreesTheWayBack) {
    startWithSpares();
    game.link().latency = 40;
    chooseAndSpin();
    // The reply is still 15 seconds away. The reel has given up by now and the back button must
    // work again, though the request stays open.
    game.wait(25);
    EXPECT_TRUE(game.find("fanhui").as<Control>()->isTouchEnabled());
    game.wait(20);
    // The reply that comes after all still pays through the award.
    game.waitFor("Panel_1/BitmapFontLabel_4", 10);
}

TEST_F(StampExchangeTest, ARestartDuringTheAwardKeepsWhatWasPaidOnce) {
    startWithSpares();
    chooseAndSpin();
    game.waitFor("Panel_1/BitmapFontLabel_4", 20);
    const Coins paid = game.account().coins();
    // The award is lost with the restart, but its coins are in the account already, so the balance
    // must match and the award must not come back.
    game.restart();
    game.wait(5);
    EXPECT_EQ(game.account().coins(), paid);
    EXPECT_EQ(game.coins(), paid);
    EXPECT_FALSE(game.sees("Panel_1/BitmapFontLabel_4"));
}

TEST_F(StampExchangeTest, OnATabletTheTilesAndSparesStandWholeInTheirViews) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    startWithSpares();
    // Compares heights only; the sides are left out, since the strip runs on past them.
    const auto inside = [](const Rect& part, const Rect& view) { return part.y >= view.y && part.top() <= view.top(); };
    const Rect reel = game.find("ScrollView_1")->worldBox();
    EXPECT_TRUE(inside(game.find("strip/05")->worldBox(), reel));
    const Rect list = game.find("ScrollView_2")->worldBox();
    EXPECT_TRUE(inside(game.find("spare_293/5_12")->worldBox(), list));
    EXPECT_TRUE(inside(game.find("spare_293/niu_di")->worldBox(), list));
}

TEST(StampExchangeText, PrizesAndTheSumLine) {
    // 900 x 15 = 13,500 is cut to 13K and not rounded up to 14K; 750 stays below a thousand and is
    // written in full.
    EXPECT_EQ(StampExchangePrizeNode::prizeText(900 * 15), "13K");
    EXPECT_EQ(StampExchangePrizeNode::prizeText(50 * 15), "750");
    // exchange_act says how many of the numbers count: (600 + 200) x 10 = 8,000, and the third
    // number, 50, is left out. Times the base of 1,500 that gives the 12,000,000 of
    // exchange_coins.
    EXPECT_EQ(exchangeSumText(json(R"({"exchange_nums": [600, 200, 50], "exchange_act": 2, "exchange_mult": 10,
                                       "exchange_base": 1500, "exchange_coins": 12000000})")),
              "8,000 X 1,500 = 12,000,000");
}

class WildStampTest : public StampsTest {
protected:
    void startShop(int points) {
        game.account().state("lucky_code").set("social_points", points);
        game.options.date = kInSeason;
        game.startBare({"res/stamp", "res/stampSeason1", "res/stampSeason3", "res/wildStamp", "res/newcoins"});
        // The points are set on both sides: the account's for the server that charges them, the
        // control's for the screens that read them.
        LuckyCodeControl::getInstance().social_points = points;
        album().requestStampCollection();
        game.wait(1);
        album().showWildStamp();
        game.wait(1);
    }
};

TEST_F(WildStampTest, AnAnswerAfterTheRecordsStartAfreshDealsTheStampAndSetsThePoints) {
    game.account().state("lucky_code").set("social_points", 400);
    game.options.date = kInSeason;
    game.startBare({"res/stamp", "res/stampSeason1", "res/stampSeason3", "res/wildStamp", "res/newcoins"});
    LuckyCodeControl::getInstance().social_points = 400;
    album().requestStampCollection();
    game.wait(1);
    game.link().latency = 1;
    album().useWildStamp(3, stampIdAt(3, 1, 8));
    game.step();
    game.wait(0.5);
    // Throws the client's records away while the answer is still under way: it is due after 1 s,
    // and about half a second has passed.
    LoginControl::getInstance().cleanAllDataInstance();
    game.wait(2);
    game.link().latency = 0;
    // A four-star stamp costs 32 points.
    EXPECT_EQ(LuckyCodeControl::getInstance().social_points, 400 - 32);
    ASSERT_TRUE(album().newStamp);
    EXPECT_EQ(album().newStamp->stampCount(), 1);
}

TEST_F(WildStampTest, ThePointsReadAtTheStartChooseTheScreen) {
    startShop(95);
    // With 95 points the first three cards can be bought and the dearer ones lead to the screen
    // that has no buy button. Going back after each card keeps the screens from piling up.
    for (int card = 1; card <= StampWild::kCards; ++card) {
        game.tap(fmt::format("card_sp{}/btn_get", card));
        game.wait(0.5);
        EXPECT_EQ(game.sees("btn_buy"), card <= 3) << card;
        EXPECT_EQ(game.sees("btn_take"), card > 3) << card;
        game.back();
        game.wait(0.5);
    }
    EXPECT_EQ(game.pref("first_wildstamp"), 1);
}

TEST_F(WildStampTest, MorePointsIsReportedBeforeItLeadsToTheLuckyCodes) {
    startShop(95);
    User::getInstance().package_id = 12;
    sdk::plugins().takeCalls();
    game.tap("btn_more");
    game.wait(0.5);
    std::vector<std::string> events;
    // Other SDK calls are recorded in the same list, so the log posts are picked out first; the
    // event text sits inside the JSON of the third argument, as lists count from 1.
    for (const sdk::SdkCall& call : sdk::plugins().calls())
        if (call.agent == sdk::kLogCollector && call.function == "post")
            events.push_back(json(call.arguments[3].asText())["event"].asText());
    EXPECT_EQ(
        std::ranges::count_if(
            events, [](const std::string& event) { return event.find(",luckycode=1,step=7") != std::string::npos; }),
        1);
    EXPECT_FALSE(album().stampWild);
}

TEST_F(WildStampTest, ThePickerPutsMissingStampsFirstAndTheAnswerClosesEverything) {
    startShop(400);
    // Chapter 1 of season 3 holds two four-star stamps, slots 7 and 8; the player owns slot 7.
    game.push("slotstamp_info", json(R"({"season": 3, "st_info": {"295": 1}, "stamp_3": 1})"));
    game.wait(0.2);
    game.tap("card_sp2/btn_get");
    game.wait(0.5);
    game.tap("btn_buy");
    game.wait(1.5);
    const Ref<StampWildChoose> picker = album().stampWildChoose;
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->chapter(), 1);
    // Card 2 is slot 7, which the player owns, because the missing slot 8 has moved to the front
    // as card 1.
    game.tap(game.centerOf("ScrollView_2/card2/btn_card"));
    game.wait(0.2);
    EXPECT_FALSE(picker->stampSelect) << "an owned stamp is not picked unless all are shown";
    game.tap(game.centerOf("ScrollView_2/card1/btn_card"));
    game.wait(0.2);
    EXPECT_EQ(picker->stampSelect, stampIdAt(3, 1, 8));
    game.tap(game.centerOf("ScrollView_2/card1/btn_card"));
    game.wait(0.2);
    EXPECT_FALSE(picker->stampSelect) << "a second tap undoes the pick";
    // The tap before this one undid the pick, so the stamp is chosen again before it is added.
    game.tap(game.centerOf("ScrollView_2/card1/btn_card"));
    game.tap("btn_add");
    game.wait(1);
    // A second of latency keeps the wait on screen long enough to be looked at.
    game.link().latency = 1;
    game.tap("btn_confirm");
    game.wait(0.3);
    EXPECT_TRUE(drawnOver("LoadingDialog", "btn_confirm")) << "the wait shows in front of the confirmation";
    game.wait(2);
    // The first request sent, counted from 1. It must carry the picked id, 296, and not the place
    // of the card in the list.
    EXPECT_EQ(game.sent("use_wild_stamp")[1]["stamp_id"], stampIdAt(3, 1, 8));
    EXPECT_FALSE(album().stampWild);
    EXPECT_FALSE(album().stampWildChoose);
    EXPECT_FALSE(album().stampWildConfirm);
    EXPECT_TRUE(album().newStamp);
    // The four-star stamp is charged once, by the answer.
    EXPECT_EQ(LuckyCodeControl::getInstance().social_points, 400 - 32);
}

TEST_F(WildStampTest, EverySeasonTabShowsItsLabelOnceAndStandsApart) {
    // The veteran's albums are full, so every season has its tab; the third, the running one, is chosen.
    startShop(400);
    game.tap("card_sp2/btn_get");
    game.wait(0.5);
    game.tap("btn_buy");
    game.wait(2);
    std::vector<std::string> buttons;
    std::vector<Rect> boxes;
    for (int season = 1; season <= 3; ++season) {
        const std::string tab = fmt::format("Node_btn_stamp{}", season);
        std::vector<std::string> labels;
        int labelAt = -1, chosenAt = -1, order = 0;
        for (const Value& node : game.tree()) {
            ++order;
            const std::string path = node["path"].asText();
            // Nodes outside this tab are skipped but still counted in `order`, so the places
            // compared below are those in the whole drawing order.
            if (!path.starts_with(tab)) continue;
            if (path == tab + "/btn_stamp") {
                buttons.push_back(node["picture"].asText());
                boxes.push_back({node["box"][1].asDouble(), node["box"][2].asDouble(), node["box"][3].asDouble(),
                                 node["box"][4].asDouble()});
            }
            if (path == tab + "/s1") chosenAt = order;
            if (node["kind"].asText() == "label" && !node["text"].asText().empty()) {
                labels.push_back(node["text"].asText());
                labelAt = order;
            }
        }
        // Exactly one label with text: two would mean that the name is drawn twice, one over the
        // other.
        EXPECT_THAT(labels, testing::ElementsAre(fmt::format("SEASON {}", season))) << tab;
        if (season == 3)
            EXPECT_GT(labelAt, chosenAt) << "the chosen look leaves the label in view";
        else
            EXPECT_EQ(chosenAt, -1) << tab << " has the plain look";
    }
    ASSERT_EQ(buttons.size(), 3U);
    // A label painted into a button would give each season's button a picture of its own.
    EXPECT_THAT(buttons, testing::Each(buttons.front())) << "the buttons carry no label of their own";
    // The vector counts from 0, so boxes[tab] belongs to season tab + 1. Tabs that just touch are
    // allowed.
    for (std::size_t tab = 1; tab < boxes.size(); ++tab)
        EXPECT_LE(boxes[tab - 1].right(), boxes[tab].x) << "tab " << tab + 1 << " overlaps the one before";
}

TEST_F(WildStampTest, ThePickerWaitsForALateSeasonAndCanBeLeft) {
    game.account().state("stamps").table("owned").set("10", 1);
    startShop(400);
    // A bare start and one collection reply do not load season 1, so the picker has to ask for it.
    EXPECT_FALSE(album().isSeasonInit(1));
    game.link().latency = 4;
    game.tap("card_sp1/btn_get");
    game.wait(0.5);
    game.tap("btn_buy");
    game.wait(2);
    const Ref<StampWildChoose> picker = album().stampWildChoose;
    ASSERT_TRUE(picker);
    picker->changeSeason(1);
    game.wait(1.5);
    // The reply is due after 4 s, so at 1.5 s there is no chapter to show; 0 stands for none.
    EXPECT_EQ(picker->chapter(), 0);
    // 5.5 s after the change the answer is in, and the picker must move to chapter 1 by itself.
    game.wait(4);
    EXPECT_EQ(picker->chapter(), 1) << "the season's answer came after the first look";
    game.back();
    game.wait(0.5);
    EXPECT_FALSE(album().stampWildChoose);
}

}
}
