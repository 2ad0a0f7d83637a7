/*
 * Registers the blast screens on the "blast" contact sheet: each constant adds itself to the
 * gallery's registry as it is constructed, and its function runs only when the entry is played.
 * Entries that need a board first set the server's account and let the client fetch it, then open
 * the board and tap through it. The dialog entries just create a dialog over the lobby, and the
 * machine entries show the widgets beside the reels. What stands on screen when a function returns
 * is pictured after the setting's further wait, 1.5 seconds here.
 */
#include "Controllers/Quests/BlastController.h"
#include "UI/Quests/BlastDialogs.h"
#include "UI/Quests/BlastPurchase.h"
#include "Utils/Socket.h"
#include "gallery/Gallery.h"
#include "server/Account.h"
#include "server/StoreEvents.h"

namespace tools {
namespace {

using namespace casino;

// Must stay above the entries: they copy it while the file's constants are initialised, which
// happens from top to bottom.
const Setting kBlastLobby{.stage = Stage::Lobby, .packs = {"res/blast"}, .events = {standin::kBlastEvent}};

/// The server's board and the client's record as after so many spins and steps.
void setBoard(Studio& game, int points, int step) {
    // The account changes before the request goes out, so that the answer already carries the new
    // points and step.
    game.account().state("blast").set("points", points).set("step", step);
    quor::potp().send("blast_info", Value::map());
    // Gives the answer time to reach the client before a caller opens the board.
    game.wait(0.2);
}

void openBoard(Studio& game) {
    BlastController::getInstance().openBlast(false, 1);
    game.wait(3.5);
}

const GalleryEntry closedBoard{"blast/board-closed", kBlastLobby, [](Studio& game) {
                                   setBoard(game, 60, 0);
                                   openBoard(game);
                               }};

// Gives four pictures: ready, cells, empty and the closing one. The last comes 0.8 + 1.7 + 1.5 = 4
// seconds after the cell is tapped.
const GalleryEntry pickBoard{"blast/board-pick", kBlastLobby, [](Studio& game) {
                                 setBoard(game, 100, 1);
                                 openBoard(game);
                                 game.snap("ready");
                                 game.tap("info_enable/btn_pick");
                                 game.wait(1);
                                 game.snap("cells");
                                 game.tap("pick14/btn_pick");
                                 // The empty cell, turned over, before the panel that ends the turn covers it.
                                 game.wait(0.8);
                                 game.snap("empty");
                                 game.wait(1.7);
                             }};

const GalleryEntry finalPrize{"blast/final-prize", kBlastLobby, [](Studio& game) {
                                  setBoard(game, 0, 4);
                                  openBoard(game);
                                  // With the wait in openBoard, the choice is pictured 7.5 seconds
                                  // after the board is opened.
                                  game.wait(4);
                                  game.snap("choice");
                                  game.tap("prize_coins/btn_choose");
                                  game.tap("btn_confirm");
                                  game.wait(2);
                              }};

const GalleryEntry completion{"blast/completion", kBlastLobby, [](Studio&) { create<BlastBraveDialog>()->show(); }};

const GalleryEntry coinsWon{"blast/coins", kBlastLobby,
                            [](Studio&) { create<BlastAwesomeDialog>(false, 200'000, Callback<>())->show(); }};

const GalleryEntry stepWon{"blast/step", kBlastLobby,
                           [](Studio&) { create<BlastAwesomeDialog>(true, 500'000, Callback<>())->show(); }};

}
}

namespace tools {
namespace {

using namespace casino;

const GalleryEntry themeNode{
    "blast/theme-node", {.machine = 10084, .packs = {"res/blast"}, .events = {standin::kBlastEvent}}, [](Studio& game) {
        // Goes straight into the client's controller, unlike setBoard, so the server's account
        // keeps its own points.
        BlastController::getInstance().setBlastData(json(R"({"current_points": 50, "extra_pick": 2})"));
        game.wait(0.5);
    }};

// The node beside the footer with the other widgets beside the reels: the house prize, the pool and the cup.
Setting withSideWidgets(int machine) {
    // The stage can stay at its default, since a machine other than 0 is entered whatever the
    // stage.
    return {.machine = machine, .packs = {"res/blast", "res/houseprize"}, .events = {0, 1, 10, standin::kBlastEvent}};
}

void closeFirstPages(Studio& game) {
    game.wait(1);
    // Tapped only if in sight, so a machine that opens no page is pictured as it stands.
    if (game.sees("btn_close")) game.tap("btn_close");
}

const GalleryEntry sideWidgets{"blast/side-widgets", withSideWidgets(10084), closeFirstPages};
const GalleryEntry sideWidgetsBesideAMeter{"blast/side-widgets-meter", withSideWidgets(10004), closeFirstPages};
const GalleryEntry sideWidgetsBesideAJackpotTable{"blast/side-widgets-table", withSideWidgets(40060), closeFirstPages};

const GalleryEntry extraPickOffer{"blast/offer-extra-picks", kBlastLobby,
                                  [](Studio&) { create<BlastPurchase>(BlastPurchase::kExtraPicks)->show(); }};

const GalleryEntry storeOffer{"blast/offer-store", kBlastLobby, [](Studio&) { create<BlastPurchase>(1)->show(); }};

const GalleryEntry rules{"blast/rules", kBlastLobby, [](Studio&) { create<BlastRulesDialog>()->show(); }};

const GalleryEntry guide{"blast/guide", kBlastLobby, [](Studio& game) {
                             create<BlastGuideDialog>()->show();
                             game.wait(1);
                             game.snap("first");
                             // The closing picture shows the guide after this tap, 1 + 1.5 = 2.5
                             // seconds later.
                             game.tap("btn_right");
                             game.wait(1);
                         }};

// The lobby is built before the login's blast record comes, so the pages show from the next visit.
const GalleryEntry lobbyPages{"blast/lobby-pages", kBlastLobby, [](Studio& game) {
                                  game.enter(10084);
                                  game.leave();
                                  game.wait(1);
                              }};

}
}
