/*
 * Scripts the bonus, big-win wheel and jackpot screens for the gallery. An entry joins a name, a
 * setting such as the machine or its packs, and a lambda that plays the game through Studio. The
 * pick scripts force a result, spin, wait for a named node and tap through the screens, taking
 * snaps on the way, while some others create a dialog or control directly from made-up data.
 * Whatever shapes the outcome (force, patch or a preference) comes before the step that triggers
 * it, and the waits between steps give the animations time to reach the moment wanted.
 */
#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Controllers/Bonus/BonusBaseControl.h"
#include "UI/Bonus/BigWinMultiplyWheel.h"
#include "UI/Bonus/BonusControl.h"
#include "UI/Bonus/BonusDialog.h"
#include "UI/Bonus/BonusResumeDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "gallery/Gallery.h"
#include "shell/Preferences.h"

namespace tools {
namespace {

using namespace casino;

// The winner entry repeats this id as the literal theme_id 10001 inside its JSON text, so the two
// have to change together.
constexpr int kGreece = 10001;

/// `item` is what the names of the things to pick start with.
GalleryEntry pickBonus(const std::string& name, int machine, const std::string& item = "tuo/") {
    // The lambda runs long after this function has returned, so `item` is captured by copy; a
    // reference would dangle.
    return {"pick-bonus/" + name, {.machine = machine, .wait = 3}, [item](Studio& game) {
                // The outcome is fixed before the spin. It lists four items, the last being "end",
                // and the loop below taps four times, so a longer or shorter list needs the same
                // change there.
                game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 2,
                    "items": ["3x", "2 picks", "8x", "end"], "left_items": ["4 of 1..9x", "all", "3 of 1..9x"]}})"));
                game.spin();
                game.waitFor("button");
                game.wait(2.6);
                game.snap("1-start");
                game.tap("button");
                for (const char* number : {"1", "8", "4", "11"}) {
                    game.wait(1.9);
                    // Prefix and number are joined with nothing between them: "tuo/" and "8" give
                    // "tuo/8", while "shield" and "8" give "shield8". A slash therefore has to be
                    // part of the prefix.
                    game.tap(item + number);
                }
                game.wait(0.3);
                game.snap("2-picks");
                game.wait(2.4);
                game.snap("3-reveal");
                // The start page was also found by the name "button", so this wait tells the end
                // page apart only because the start page has gone by now.
                game.waitFor("button");
            }};
}

// The script is the same for all five; only the machine and, for two of them, the node prefix
// differ.
const GalleryEntry picks[] = {pickBonus("greece", kGreece), pickBonus("mermaid", 10019),
                              pickBonus("sparta", 10070, "shield"), pickBonus("girls", 10043, "di/"),
                              pickBonus("storm-queen", 10014)};

// The pick, then the cards that multiply the win: the chosen one turns, and the other two show decoys.
GalleryEntry multipliedPick(const std::string& name, int machine) {
    // Nothing is captured: name and machine go into the entry itself, and the node prefix is fixed
    // in the loop below.
    return {"pick-bonus/" + name, {.machine = machine, .wait = 3}, [](Studio& game) {
                // The same items as in pickBonus, with "multiple" added for the card step that
                // follows the picks.
                game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 2,
                    "items": ["3x", "2 picks", "8x", "end"], "left_items": ["4 of 1..9x", "all", "3 of 1..9x"],
                    "multiple": 3}})"));
                game.spin();
                game.waitFor("button");
                game.wait(2.6);
                game.snap("1-start");
                game.tap("button");
                for (const char* number : {"1", "8", "4", "10"}) {
                    game.wait(1.9);
                    game.tap(std::string("bg/") + number);
                }
                game.wait(1.5);
                game.snap("2-reveal");
                // The sign that the cards are up is btn3, although the tap goes to btn2.
                game.waitFor("btn3");
                game.wait(1.5);
                game.snap("3-cards");
                game.tap("btn2");
                // Short enough to catch the chosen card while it turns; the longer wait after the
                // snap leaves time for the decoys.
                game.wait(0.7);
                game.snap("4-turn");
                game.wait(1.5);
                game.snap("5-decoys");
                game.waitFor("button");
                game.wait(2.6);
            }};
}

const GalleryEntry multipliedPicks[] = {multipliedPick("genie", 10004), multipliedPick("warriors", 10010)};

// A sequence of five that pays its last entry.
const GalleryEntry sequencePick{"pick-bonus/kitty", {.machine = 10022, .wait = 3}, [](Studio& game) {
                                    // "pays" repeats the fifth item, "1x", so a change to the end
                                    // of the list has to be made in both places. The loop taps
                                    // once for each of the five items, not "count" times.
                                    game.force(json(R"({"place": "3 b reels 2-4", "win": 0, "bonus": {"count": 12,
                    "items": ["1x", "2x", "1x", "0.5x", "1x"], "left_items": ["10 of 1..9x"], "pays": "1x"}})"));
                                    game.spin();
                                    game.waitFor("button");
                                    game.wait(2);
                                    game.snap("1-start");
                                    game.tap("button");
                                    for (const char* number : {"1", "7", "13", "5", "9"}) {
                                        game.wait(1.5);
                                        game.tap(std::string("tuo/") + number);
                                    }
                                    game.wait(0.6);
                                    game.snap("2-picks");
                                    game.wait(1.5);
                                    game.snap("3-reveal");
                                    game.waitFor("button");
                                    game.wait(2);
                                }};

// Twelve picks whatever the record says; the end page sizes the win by its digits.
const GalleryEntry longPick{"pick-bonus/long", {.machine = 10, .wait = 3}, [](Studio& game) {
                                // Three items and three taps, the last item being "end"; "count"
                                // is 5 here and does not set the length of the loop.
                                game.force(json(R"({"place": "3 b line", "win": 0, "bonus": {"count": 5,
                    "items": ["3x", "8x", "end"], "left_items": ["9 of 1..9x"]}})"));
                                game.spin();
                                game.waitFor("button");
                                game.wait(3);
                                game.tap("button");
                                // These are whole node names, padded to three digits, so no prefix
                                // is added.
                                for (const char* item : {"001", "006", "011"}) {
                                    game.wait(1.9);
                                    game.tap(item);
                                }
                                game.wait(1);
                                game.snap("1-reveal");
                                game.waitFor("button");
                            }};

// Nine eggs without a strike end on the jackpot, which counts the win up in short.
const GalleryEntry eggJackpot{"pick-bonus/eggs-jackpot", {.machine = 10072, .wait = 0}, [](Studio& game) {
                                  // "pays" is the sum of the values: 100000 to 800000 in steps of
                                  // 100000 make 3600000, and the last 5000000 brings it to
                                  // 8600000. "count", the nine values and the loop of nine taps
                                  // have to agree as well.
                                  game.force(json(R"({"place": "1 b reels 3", "win": 0, "bonus": {"count": 9,
                    "items": [], "values": [100000, 200000, 300000, 400000, 500000, 600000, 700000, 800000,
                    5000000], "pays": 8600000}})"));
                                  game.spin();
                                  game.waitFor("button");
                                  game.wait(3.5);
                                  game.tap("button");
                                  game.wait(0.5);
                                  // Node names count from 1, so the loop runs from bg/egg_1
                                  // through bg/egg_9.
                                  for (int egg = 1; egg <= 9; ++egg) {
                                      game.tap(fmt::format("bg/egg_{}", egg));
                                      game.wait(0.7);
                                  }
                                  game.wait(3.5);
                              }};

const GalleryEntry resume{"bonus/resume", {}, [](Studio&) { create<BonusResumeDialog>(nullptr)->show(); }};

// Start and result are two separate dialogs: the second is created only after the start button of
// the first has been tapped.
const GalleryEntry eggDialog{"bonus/egg-dialog", {.wait = 3}, [](Studio& game) {
                                 create<BonusDialog>()->showStart({});
                                 game.wait(2);
                                 game.snap("start");
                                 game.tap("start");
                                 create<BonusDialog>()->showResult({}, 1'250'000, 3);
                             }};

// No machine has the egg pick, so it borrows the first machine's reveal.
const GalleryEntry eggs{
    "bonus/eggs", {.machine = kGreece, .packs = {"theme_resource/theme0"}, .wait = 2.2}, [](Studio& game) {
        // A plain episode name is enough, as the spin only has to open a bonus scene; the record
        // for the eggs is made below.
        game.force("bonus");
        game.spin();
        game.waitFor("button");
        game.wait(2.6);
        game.tap("button");
        // The lookup has to follow the waits above, because the scene exists only once the bonus
        // has opened and it is dereferenced below. The local name hides the `picks` array above.
        const auto picks = game.find("bonusScene").as<BonusScene>();
        // Two items and eight left ones make ten, so the taps on "1" and "10" below take the first
        // and the last egg, one tap for each item.
        const Value record = json(R"({"items": [5000, 12000], "multiple": 3,
                                "left_items": [8000, 1500000, 2500, 40000, 900, 7000, 3000, 6000]})");
        // Built on the open scene's own control and pushed over it, so the borrowed scene has to
        // stay alive underneath.
        create<BonusControl>(*picks->ctl, record, *picks)->push();
        game.wait(1);
        game.snap("closed");
        game.tap("1");
        game.tap("10");
        game.wait(3);
        game.snap("open");
        game.wait(3.5);
        game.tap("dragon1");
    }};

const GalleryEntry wheel{"bonus/wheel", {.machine = kGreece, .packs = {"res/bigwinMultiply"}}, [](Studio& game) {
                             // Written before the offer is opened on the next line.
                             preferences().setInt(BIGWINBASECOINS, 100'000);
                             BigWinMultiControl::getInstance().setBuyItemAndShowBigWinBuy({}, {});
                             game.wait(1.5);
                             game.snap("1-offer");
                             game.tap("BIGWINWHEEL/spin");
                             game.wait(0.5);
                             game.snap("2-pay");
                             game.tap("buyBtn");
                             // The purchase goes through a further button, which appears only
                             // after buyBtn is tapped, hence a wait before the tap.
                             game.waitFor("sandboxBuy");
                             game.tap("sandboxBuy");
                             game.waitFor("collectBtn");
                             game.wait(1);
                             game.tap("collectBtn");
                             game.waitFor("roll_tip_light");
                             game.wait(5.5);
                             game.snap("3-won");
                             game.back();
                         }};

// `sets` is taken by value and moved into the setting, so a braced list can be passed without a
// second copy.
GalleryEntry stars(const std::string& name, std::vector<std::string> sets) {
    return {"jackpot/stars-" + name, {.machine = kGreece, .sets = std::move(sets)}, [](Studio& game) {
                // Adds the star win to the spin's reply. With the spin itself forced to lose, the
                // 20000000 does not mix with a win on the reels.
                game.patch("batch_spin", json(R"({"super_stars": {"total_win": 20000000}})"));
                game.force("lose");
                game.spin();
                game.playOut();
                game.wait(1);
                game.snap("bar");
                game.tap("star_back");
            }};
}

// The second entry passes an empty list, so it differs from the first only in name and in lacking
// "first_generation".
const GalleryEntry starEntries[] = {stars("first", {"first_generation"}), stars("second", {})};

const GalleryEntry winner{"jackpot/winner", {.machine = kGreece}, [](Studio& game) {
                              game.push("jackpot_win_info", json(R"({"theme_id": 10001, "user_name": "Lucky Lucy",
                                                                     "jackpot_coins": 384500200})"));
                          }};

// The message names theme 40026 while the machine on stage is still kGreece, unlike the entry
// above, where both are 10001.
const GalleryEntry winnerMovedLogo{"jackpot/winner-moved-logo", {.machine = kGreece}, [](Studio& game) {
                                       game.push("jackpot_win_info",
                                                 json(R"({"theme_id": 40026, "user_name": "Lucky Lucy",
                                                          "jackpot_coins": 384500200})"));
                                   }};

// Starts in the lobby so that the script can patch the enter_theme reply before it opens the
// machine; with the machine in the setting, the patch would come too late.
const GalleryEntry bets{"jackpot/bets", {.stage = Stage::Lobby}, [](Studio& game) {
                            game.patch("enter_theme", json(R"({"jackpot_bet": [2000, 5000, 80],
                                                               "jackpot_total_coins": 250000000})"));
                            game.open(kGreece);
                            game.waitFor("Button_1");
                        }};

}
}
