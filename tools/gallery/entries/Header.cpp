/*
 * Builds headers in chosen states and stacks them in one scene, so that a single picture compares
 * them. An entry calls addRow for each row, either with a ready header or with a look from which
 * the newer kind is built, and may then act on the returned reference to add coins, a tip or a
 * timer. Rows are also handed to the shared HeaderControl, so a call made through the control
 * belongs after the rows are in place. The coins and ticker entries build no rows and call their
 * effects directly.
 */
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/BoradcastManager.h"
#include "Controllers/Store/StoreControl.h"
#include "UI/Header/BuySaleBtnNode.h"
#include "UI/Header/HeaderNode.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Screen.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

/// Shows a header in a row of the scene, counted from the top, so that one picture compares several.
Ref<Header> addRow(int row, Owned<Header> built, bool inLobby) {
    // Ownership moves to the scene here, so the code below works through the reference and must
    // not touch built again.
    Ref<Header> header = quor::scene()->addChild(std::move(built));
    HeaderControl::getInstance().setHeader(header);
    header->setExp({.percent = 62});
    inLobby ? header->enterLobby() : header->enterTheme();
    // Actions are stopped before the row is placed, since one still running could move the header
    // away from the y set next.
    header->stopAllActions();
    // Row 1 lies one header height below the window's top, and each further row 90 lower: row 3 is
    // 180 below row 1.
    header->setY(quor::winSize().height - Header::kHeight - (row - 1) * 90);
    return header;
}

// Builds the newer kind of header. Rows of the older kind must be created by the caller and passed
// to the overload above.
Ref<Header> addRow(int row, const HeaderLook& look, bool inLobby = true) {
    return addRow(row, create<HeaderNode_f2>(look), inLobby);
}

// Rows alternate between lobby and machine, so each look is seen in both places, plain and with an
// extra.
void showStates(const HeaderLook& look) {
    addRow(1, look);
    addRow(2, look, false)->createScaleButton()->updateTime("00:14:59");
    // The flag is shared, and it is set between the rows on purpose: rows 1 and 2 are built before
    // the change, rows 3 and 4 after it.
    StoreControl::getInstance().hasDailyBonus = true;
    addRow(3, look)->addCoins(0, 1500);
    addRow(4, look, false)->showTipNode("12.5K TO LEVEL 61");
}

const std::vector<std::string> kNewest{"res/newheader1026"};

const GalleryEntry newest{"header/newest", {.packs = kNewest}, [](Studio&) { showStates({.newest = true}); }};
const GalleryEntry alternative{
    "header/alternative", {.packs = kNewest}, [](Studio&) { showStates({.alternative = true, .newest = true}); }};
const GalleryEntry plain{"header/plain", {}, [](Studio&) { showStates({}); }};
const GalleryEntry doubled{"header/double", {.sets = {"header_double"}}, [](Studio&) { showStates({}); }};

const GalleryEntry older{"header/older", {.packs = {"res/event/event2"}, .sets = {"first_generation"}}, [](Studio&) {
                             addRow(1, create<HeaderNode>(), true);
                             addRow(2, create<HeaderNode>(), false)->setBuyScaleTextures();
                             addRow(3, create<HeaderNode>(), true)->addCoins(0, 1500);
                             // This goes through the control and not a row, so it needs the
                             // setHeader calls made by addRow.
                             HeaderControl::getInstance().showTipNode();
                         }};

const GalleryEntry seasons{"header/seasons",
                           {.packs = {"res/newheader1026", "res/christmasSpecialExp", "res/christmasSpecial3Exp",
                                      "res/2hrpower", "res/lvup_v4", "res/zuduz"}},
                           [](Studio&) {
                               const ExpSeason boosted{
                                   .christmas3x = true, .christmasBoosted = true, .boostSecondsLeft = 3600};
                               // Each row gets a look of its own, so one row's season does not
                               // carry over to the next. The boosted row has 3600 seconds left,
                               // which is one hour.
                               addRow(1, {.newest = true, .season = {.christmas = true}});
                               addRow(2, {.newest = true, .season = boosted});
                               addRow(3, {.newest = true, .season = {.thanksgiving = true}});
                               addRow(4, {.newest = true, .newLevelArt = true});
                               addRow(5, {.newest = true, .piggyBank = true});
                           }};

const GalleryEntry coins{"header/coins", {.machine = 10084}, [](Studio&) {
                             // A bare node at 400, 120 serves as the button that the coins are
                             // given.
                             quor::flyCoinsOnButton(quor::scene()->add<Node>({.position = {400, 120}}), 2'500'000);
                         }};

const GalleryEntry ticker{// Each family has its own strip; a tablet wears the first family's.
                          "header/ticker",
                          {.stage = Stage::Lobby, .packs = {"res/optionsbroadcast", "res/broadcastbigbg"}, .wait = 6},
                          [](Studio&) {
                              BoradcastManager::getInstance().showBoradcast(
                                  "Alice#255,215,0,14| has just won #255,255,255,14|L:1| 25,000,000#255,215,0,14",
                                  BoradcastManager::Type::Normal);
                          }};

}
}
