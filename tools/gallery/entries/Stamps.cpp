/*
 * Drives the stamp album and its side screens through scripted taps, waits and snapshots, and
 * registers each script as a gallery entry. A script usually prepares the account or a control
 * first, then opens a screen through StampControl and walks on by node names. Entries with
 * emptyAlbum as their account hook start without owned stamps, and some scripts then add the few
 * they need; the others keep the veteran's full albums. Waits are part of the result, since a
 * snapshot catches whatever the animation has reached. Where several nodes share a name, the
 * scripts tap a path or a measured point instead.
 */
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"

#include <algorithm>

namespace tools {
namespace {

using namespace casino;

constexpr const char* kInSeason = "2018-11-22 12:00:00";

// Declared above the entries because they copy it during start-up, which goes from top to bottom.
const std::vector<std::string> kAlbumPacks{"res/stamp",        "res/stampSeason1",   "res/stampSeason2",
                                           "res/stampSeason3", "res/stampCollected", "res/newcoins"};

/// The veteran's own album is full; these screens show one that is being filled.
void emptyAlbum(standin::Account& account) {
    // Removes only the owned stamps; other values of the stamps state, such as opened, are left
    // alone.
    account.state("stamps").erase("owned");
}

// Waits for the node before tapping it, so callers need no pause for it to appear. The seconds are
// the time the tap's effect gets afterwards, usually before a snapshot.
void tapAndWait(Studio& game, std::string_view name, double seconds = 1) {
    game.waitFor(name);
    game.tap(name);
    game.wait(seconds);
}

// Walks the tree depth first and appends to found without clearing it. The starting node itself is
// not tested, and the walk goes on below a match, so nested nodes of the same name are found too.
void collectNamed(const Node& node, std::string_view name, std::vector<Ref<Node>>& found) {
    for (const Ref<Node>& child : node.children()) {
        if (child->name() == name && child->isVisibleInTree()) found.push_back(child);
        collectNamed(*child, name, found);
    }
}

/// The middle of each visible node of that name, from the left, wherever the screen has put them.
std::vector<Vec2> middlesOf(std::string_view name) {
    std::vector<Ref<Node>> found;
    collectNamed(*quor::scene(), name, found);
    std::vector<Vec2> middles;
    middles.reserve(found.size());
    for (const Ref<Node>& node : found)
        middles.push_back(node->worldBox().center());
    // Tree order says nothing about screen order, so callers that index the result need this:
    // middles at x 700, 100 and 400 come back as 100, 400, 700. Nodes at the same x have no fixed
    // order between them.
    std::ranges::sort(middles, {}, &Vec2::x);
    return middles;
}

// The first opening: the letter, the first parcel, then the album and its screens.
void openAlbum(Studio& game) {
    // The opened mark is not set here, unlike in the scripts that go straight to the album, so the
    // letter and the parcel have to be passed first.
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(1.5);
    game.snap("letter");
    tapAndWait(game, "Button_1");
    game.snap("letter-2");
    tapAndWait(game, "Button_2", 6);
    game.snap("parcel");
    tapAndWait(game, "Button_Close", 3);
    game.snap("album");
    tapAndWait(game, "icon_1");
    game.snap("chapter");
    game.tap(game.centerOf("ProjectNode_2"));
    game.wait(1);
    game.snap("card");
    tapAndWait(game, "btn_right");
    game.snap("missing-card");
    game.back();
    game.wait(0.5);
    tapAndWait(game, "btn_back");
    // The exchange's pack has come with the login, so the menu carries the album's buttons.
    tapAndWait(game, "MORE");
    tapAndWait(game, "prizes");
    game.snap("prizes");
    tapAndWait(game, "btn_right");
    game.snap("chapter-prizes");
    tapAndWait(game, "btn_back");
    tapAndWait(game, "rules");
    game.snap("rules");
    tapAndWait(game, "btn_back");
    // The history is left open as the last screen; turnBackThroughSeasons takes a named snapshot
    // of it.
    tapAndWait(game, "history", 2);
}

void showChapterAward(Studio& game) {
    // Hands the finished award straight to the control, so no chapter has to be completed in the
    // account.
    StampControl::getInstance().showAward({.type = StampAwardData::AWD_CHAPTERCOMPLETE,
                                           .chapter = {.id = 27, .prize = 3'300'000},
                                           .getWay = StampSource::Spin},
                                          {});
    game.wait(4);
    game.snap("rain");
    game.wait(4);
}

void showSeasonAward(Studio& game) {
    StampControl::getInstance().showAward({.type = StampAwardData::AWD_ALLCOMPLETE,
                                           .getWay = StampSource::Spin,
                                           .season = 3,
                                           .completeCoins = 160'600'000},
                                          {});
    // One long wait with no snapshot on the way, against 4 + 4 = 8 seconds for the chapter award.
    game.wait(13);
}

void showParcel(Studio& game) {
    // Shaped like the stamp part of a server reply. The list is long enough to need a second page,
    // which the script turns to after its first snapshot.
    Value block = Value::map({{"win_slotstamp", Value::list({289, 290, 301, 302, 311, 312, 313})}, {"win_st_num", 4}});
    StampControl::getInstance().onSlotStampData(block, StampSource::Purchase);
    game.wait(6);
    game.snap("first-page");
    game.tap("Button_PageDown");
    game.wait(0.5);
}

/// Spare stamps of season 3 on both sides: seven one-star copies, two three-star ones and a gold one.
void giveSpares(Studio& game) {
    Value owned = game.account().state("stamps").table("owned");
    // The numbers are copies owned, not spares: one copy stays in the album, so 8 of stamp 289
    // leave the seven one-star spares.
    for (const auto& [id, copies] : {std::pair{289, 8}, std::pair{293, 3}, std::pair{299, 2}, std::pair{301, 2}})
        owned.set(std::to_string(id), copies);
    // With this set, the scripts find the album right after show, with no letter or parcel to tap
    // away.
    game.account().state("stamps").set("opened", 1);
}

void exchangeSpares(Studio& game) {
    // The stamps must be in the account before the album is opened below.
    giveSpares(game);
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    game.snap("album-menu");
    tapAndWait(game, "MORE");
    game.snap("menu-open");
    tapAndWait(game, "MORE1");
    tapAndWait(game, "logocsx", 1.5);
    game.snap("intro");
    tapAndWait(game, "btn_start", 1.5);
    game.snap("spares");
    // The plus buttons of the gold stamp, the one-star and the three-star stamps.
    const std::vector<Vec2> plus = middlesOf("Button_2");
    // The buttons share one name, so they are tapped by position, counted from the left. The at
    // call throws if fewer were found, which stops the script instead of tapping a wrong place.
    // Together the taps choose 1 + 7 + 2 = 10 stamps.
    game.tap(plus.at(0));
    for (int copy = 0; copy < 7; ++copy)
        game.tap(plus.at(1));
    game.tap(plus.at(2));
    game.tap(plus.at(2));
    game.wait(1);
    game.snap("chosen");
    // The snapshots that follow fall about 4, 4 + 7 = 11 and 11 + 6 = 17 seconds after this tap;
    // changing one wait shifts all the later ones.
    tapAndWait(game, "spin", 4);
    game.snap("rolling");
    game.wait(7);
    game.snap("stopped");
    game.wait(6);
    game.snap("award");
    game.wait(3);
}

void useWildStamp(Studio& game) {
    // The points are kept in two places, the running control and the account's state. Both get
    // 400, so that a later reply from the account does not bring back another number.
    LuckyCodeControl::getInstance().social_points = 400;
    game.account().state("lucky_code").set("social_points", 400);
    // Asks for the collection first and leaves a second for the answer before the shop opens.
    StampControl::getInstance().requestStampCollection();
    game.wait(1);
    StampControl::getInstance().showWildStamp();
    game.wait(1.5);
    game.snap("shop");
    // The first card's second sweep, cut to its button.
    game.wait(4.9);
    // Comes about 1.5 + 4.9 = 6.4 seconds after the shop was asked for, so changing the wait
    // before the first snapshot also moves this one.
    game.snap("shop-sweep");
    // The path names the card because the cards have buttons of the same name. This card leads to
    // the not-enough notice with 400 points, while card_sp2 below can be bought.
    tapAndWait(game, "card_sp6/btn_get");
    game.snap("not-enough");
    tapAndWait(game, "btn_close");
    tapAndWait(game, "card_sp2/btn_get");
    game.snap("kind");
    tapAndWait(game, "btn_buy", 2);
    game.snap("picker");
    game.tap(game.centerOf("card1/btn_card"));
    game.wait(0.5);
    game.snap("picked");
    tapAndWait(game, "btn_add");
    game.snap("confirm");
    tapAndWait(game, "btn_confirm", 6);
}

/// The veteran's full albums give the picker a tab for every season, each in its plain look beside the chosen one.
void pickAcrossSeasons(Studio& game) {
    LuckyCodeControl::getInstance().social_points = 400;
    game.account().state("lucky_code").set("social_points", 400);
    StampControl::getInstance().requestStampCollection();
    game.wait(1);
    StampControl::getInstance().showWildStamp();
    // No pause is needed after showWildStamp, since tapAndWait first waits for the card.
    tapAndWait(game, "card_sp2/btn_get", 1.5);
    tapAndWait(game, "btn_buy", 2);
    game.snap("current");
    tapAndWait(game, "Node_btn_stamp1/btn_stamp", 2);
}

/// The last season's page, which the season before it keeps beside the running one with its ended mark.
void showEndedSeason(Studio& game) {
    // The entry's hook has emptied the album, so these three single stamps are all that it holds.
    Value owned = game.account().state("stamps").table("owned");
    for (const int id : {150, 151, 160})
        owned.set(std::to_string(id), 1);
    game.account().state("stamps").set("opened", 1);
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    game.snap("running");
    tapAndWait(game, "btn_prevous", 3);
}

/// The veteran's full albums, turned back season by season: each season's prizes, and the history and rules once.
void turnBackThroughSeasons(Studio& game) {
    game.account().state("stamps").set("opened", 1);
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
    game.wait(3);
    // The menu is opened once. The taps on prizes, rules and history further down count on its
    // buttons being there without another tap on MORE.
    tapAndWait(game, "MORE");
    tapAndWait(game, "history", 2);
    game.snap("history");
    tapAndWait(game, "btn_back");
    // Counts down from the newest season because the album opens on it and can only be turned back
    // one at a time.
    for (int season = kStampSeasons; season >= 1; --season) {
        tapAndWait(game, "prizes");
        game.snap(fmt::format("prizes-{}", season));
        tapAndWait(game, "btn_right");
        game.snap(fmt::format("chapter-prizes-{}", season));
        tapAndWait(game, "btn_back");
        // Season 1 has nothing before it, so the page is turned one time fewer than there are
        // seasons: with three seasons, twice.
        if (season > 1) tapAndWait(game, "btn_prevous", 3);
    }
    tapAndWait(game, "rules");
}

const GalleryEntry album{
    "stamps/album", {.stage = Stage::Lobby, .packs = kAlbumPacks, .date = kInSeason, .account = emptyAlbum}, openAlbum};
// Has no account hook, so the full albums remain and every season has pages to show.
const GalleryEntry seasons{
    "stamps/seasons", {.stage = Stage::Lobby, .packs = kAlbumPacks, .date = kInSeason}, turnBackThroughSeasons};
const GalleryEntry exchange{"stamps/exchange",
                            {.stage = Stage::Lobby,
                             .packs = {"res/stamp", "res/stampSeason3", "res/stampExchange", "res/newcoins"},
                             .date = kInSeason,
                             .account = emptyAlbum},
                            exchangeSpares};
const GalleryEntry wild{"stamps/wild",
                        {.stage = Stage::Lobby,
                         .packs = {"res/stamp", "res/stampSeason3", "res/wildStamp", "res/newcoins"},
                         .date = kInSeason,
                         .account = emptyAlbum},
                        useWildStamp};
// The same setting as the wild entry except for the account hook; that difference alone gives the
// picker its full seasons.
const GalleryEntry wildSeasons{"stamps/wild-seasons",
                               {.stage = Stage::Lobby,
                                .packs = {"res/stamp", "res/stampSeason3", "res/wildStamp", "res/newcoins"},
                                .date = kInSeason},
                               pickAcrossSeasons};
// The lobby offers its second page only beside the activity centre; here the page stands alone.
const GalleryEntry banner{
    "stamps/banner",
    {.packs = {"res/stamp", "res/stampSeason3", "sale/stampBanner", "res/activityCenter"}, .date = kInSeason},
    [](Studio&) { StampControl::getInstance().initStampSecPage(*quor::scene(), 2); }};
const GalleryEntry chapterAward{"stamps/chapter-award", {.packs = kAlbumPacks, .date = kInSeason}, showChapterAward};
const GalleryEntry seasonAward{"stamps/season-award", {.packs = kAlbumPacks, .date = kInSeason}, showSeasonAward};
const GalleryEntry parcel{"stamps/parcel", {.packs = kAlbumPacks, .date = kInSeason}, showParcel};
const GalleryEntry endedSeason{"stamps/ended-season",
                               {.stage = Stage::Lobby, .packs = kAlbumPacks, .date = kInSeason, .account = emptyAlbum},
                               showEndedSeason};

}
}
