/*
 * Builds picture entries for the reels of slot machines: the jackpot tip, the near miss, a layout
 * multiplier, an expanding wild, and layouts on wide phones and tablets. Each entry is a constant
 * that pairs a path with a setting and, where the opened machine alone isn't enough, an action run
 * on the Studio. Actions that spin force the outcome first, then wait for a picture or a named
 * node before they snap or tap.
 */
#include "Controllers/Slot/JackpotControl.h"
#include "Model/Theme/Machine.h"
#include "UI/Slot/PlayScene.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kKingGold = 10084;

// The current scene must be a PlayScene, since the result of the cast is dereferenced unchecked.
// Both entries that get here, through showJackpotTip, name a machine in their setting.
Theme& machine() {
    return *Scene::current().as<PlayScene>()->ctl->theme;
}

// The target and the pool of 148,250,000 are set before showJackpot is called. The tip is then
// shown with false and snapped, and shown again with true, which is the state left standing on
// return.
void showJackpotTip(Studio& game, std::optional<Coins> target) {
    machine().ctl->jackpot_target = target;
    JackpotControl::getInstance().setCoins(kKingGold, 148'250'000, {});
    machine().showJackpot(250'000);
    machine().showJackpotTip(false);
    game.wait(0.5);
    game.snap("low-bet");
    machine().showJackpotTip(true);
}

const GalleryEntry anticipation{"reels/anticipation",
                                {.machine = kKingGold, .packs = {"res/commonLayout", "res/speedup"}, .wait = 0.4},
                                [](Studio& game) {
                                    game.force("near_miss");
                                    game.spin();
                                    // Waits on one frame of the effect instead of a fixed time, so
                                    // the snap falls while that frame is on screen.
                                    game.waitUntil([&] { return game.showsPicture("notify_effect/4.png"); });
                                    game.snap("landing");
                                    game.waitFor("speedup");
                                }};

const GalleryEntry multiplier{"reels/multiplier",
                              {.machine = kKingGold, .packs = {"res/commonLayout2/multiple"}, .wait = 0.7},
                              [](Studio&) { playLayoutMultiple(5); }};

const GalleryEntry jackpotTip{
    "reels/jackpot-tip", {.machine = kKingGold}, [](Studio& game) { showJackpotTip(game, {}); }};

// The target of 500,000,000 lies above the pool of 148,250,000 that the helper sets, so the pool
// is 351,750,000 short of it.
const GalleryEntry jackpotTarget{"reels/jackpot-target", {.machine = kKingGold, .wait = 32}, [](Studio& game) {
                                     showJackpotTip(game, 500'000'000);
                                 }};

/// The widest phones, where the art round the reels must still reach the screen's edges.
GalleryEntry wide(const std::string& name, int machine) {
    return {"reels/wide-" + name, {.machine = machine, .edition = "orvane-ios", .frame = platform::Size{2340, 1080}}};
}

const GalleryEntry wideEntries[] = {wide("sides", kKingGold), wide("narrow-sides", 10016), wide("stage", 40074),
                                    wide("cash-stage", 40053)};

const GalleryEntry tablet{"reels/tablet",
                          {.machine = kKingGold, .packs = {"res/padBar"}, .edition = "orvane-ios", .tablet = true}};

const GalleryEntry tabletJackpot{"reels/tablet-jackpot",
                                 {.machine = 10008, .packs = {"res/padBar"}, .edition = "orvane-ios", .tablet = true}};

// Its winning symbols are hidden for half of each second, just when the usual moments come.
const GalleryEntry newNeverland{"machines/10080", {.machine = 10080, .episodeDelay = 0.45}};

}
}

namespace tools {
namespace {

// In free spins a reel with a wild fills with it, and shimmers until the next spin.
const GalleryEntry expandedWild{"reels/expanded-wild", {.machine = 10014, .wait = 3}, [](Studio& game) {
                                    // The first result grants two free spins, and "then" lists two
                                    // more results, one for each: a wild on reel 3, then a spin
                                    // with nothing placed.
                                    game.force(json(R"({"place": "3 s reels 2-4", "win": 0, "free_spins": 2,
                                        "then": [{"place": "1 w reels 3", "win": 0}, {"win": 0}]})"));
                                    game.spin();
                                    game.waitFor("start");
                                    game.wait(1.5);
                                    game.tap("start");
                                    game.waitUntil([&] { return game.showsPicture("wild_expanding/"); });
                                    game.wait(0.5);
                                    game.snap("grows");
                                    game.waitUntil([&] { return game.showsPicture("wild_freespin/"); });
                                    game.wait(0.3);
                                }};

}
}
