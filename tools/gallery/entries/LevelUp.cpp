/*
 * Opens the level-up dialogs, tips and unlock notices directly from made-up records, so no entry
 * has to play up to a level. The record function supplies the data for the full dialogs, and the
 * entries choose the level, the stage and the packs. Where an entry sets the level of the shared
 * User, it does so before opening and uses the same level as the record.
 */
#include "Controllers/Progress/LevelUpControl.h"
#include "Model/User.h"
#include "UI/Progress/LevelUpDialog.h"
#include "UI/Progress/LevelUpDialog_v4.h"
#include "UI/Screen.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

constexpr int kUnlocked = 10084;

// The amounts are the same at any level; the special base, for example, goes from 1,000,000 to
// 1,250,000. The unlock_theme key is added only on request, so without it the record names no new
// machine.
Value record(int level, bool unlocks = false) {
    Value levelUp = Value::map({{"level", level},
                                {"level_up_bonus", 2'450'000},
                                {"bet_per_line", 5000},
                                {"special_base_bonus", 1'250'000},
                                {"special_base_before", 1'000'000},
                                {"special_mega_bonus", 12'500'000},
                                {"vip_points_delta", 150},
                                {"maxBetUp", true}});
    if (unlocks) levelUp.set("unlock_theme", Value::map({{"theme_id", kUnlocked}}));
    return levelUp;
}

const std::vector<std::string> kNewest{"res/lvup_v4", "res/newheader1026"};

const GalleryEntry newest{"levelup/newest", {.packs = kNewest}, [](Studio&) {
                              User::getInstance().vip_level = 3;
                              User::getInstance().level = 20;
                              LevelUpDialog_v4::open(record(20), {});
                          }};

const GalleryEntry tip{
    "levelup/tip", {.stage = Stage::Machine, .machine = kUnlocked, .packs = kNewest}, [](Studio& game) {
        // The same call as in the newest entry, but made inside a machine and for level 31 instead
        // of 20.
        User::getInstance().level = 31;
        LevelUpDialog_v4::open(record(31), {});
        game.wait(1.5);
    }};

const GalleryEntry banner{"levelup/unlock-banner", {.stage = Stage::Lobby, .packs = kNewest}, [](Studio&) {
                              // The banner needs no record, just the id of the machine.
                              LevelUpDialog_v4::showThemeUnlock(kUnlocked, false);
                          }};

const GalleryEntry expTip{"levelup/exp-tip", {.stage = Stage::Lobby, .packs = kNewest}, [](Studio&) {
                              LevelUpDialog_v4::showHeaderTips({.exp = 125'000, .bonus = 2'000'000}, {});
                          }};

const GalleryEntry classic{"levelup/classic",
                           {.stage = Stage::Lobby, .packs = {"res/levelup", "res/gameunlock"}},
                           [](Studio&) { LevelUpDialog::open(record(30), {}, {}); }};

const GalleryEntry newMachine{
    "levelup/classic-new-machine", {.stage = Stage::Lobby, .packs = {"res/levelup"}}, [](Studio& game) {
        // Passing true puts the unlocked machine into the record; the claim is tapped after the
        // dialog has had 1.5 seconds, and what follows gets as long.
        LevelUpDialog::open(record(12, true), {}, {});
        game.wait(1.5);
        game.tap("claim");
        game.wait(1.5);
    }};

const GalleryEntry unlock{"levelup/unlock", {.stage = Stage::Lobby, .packs = {"res/gameunlock"}}, [](Studio&) {
                              // Shows the unlock dialog alone, without a level-up dialog before
                              // it. The callback is empty, as nothing has to follow.
                              create<UnlockThemeDialog>(record(12, true), Callback<>{})->show();
                          }};

}
}
