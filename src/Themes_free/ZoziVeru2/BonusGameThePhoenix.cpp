/*
 * Sets up the bonus round of the phoenix machine as a thin layer over LadderPick. look() gathers
 * the frames, clip names, timings and ladder rows, and the class hands them to its base and leaves
 * the play to it. The round reaches back into the machine twice: its start drops the stored server
 * bet, and the collect callback puts the egg back to level 0.
 */
#include "Themes_free/ZoziVeru2/ThemeThePhoenix.h"
#include "Themes_free/features/LadderPick.h"

namespace casino::the_phoenix {

namespace {

constexpr int kGameZ = 1000;

// Null when the context's theme is of another class, so a caller has to test the result before
// use.
ThemeThePhoenix* machineOf(const BonusGameContext& context) {
    return dynamic_cast<ThemeThePhoenix*>(context.theme.get());
}

LadderPickLook look(const BonusGameContext& context) {
    // hiddenByPicks lists what to hide, not what was won: a game that stops on level 6 hides the
    // grand and leaves the major, and level 7 does the reverse.
    LadderPickLook made{.collect = {.layout = "",
                                    .topLayout = "",
                                    .node = "node_collect",
                                    .topNode = "node_collect_jackpot",
                                    .label = "coinsLabel",
                                    .button = "collect_btn",
                                    .fromFrame = 10,
                                    .toFrame = 160,
                                    .armedAfter = 1.9167,
                                    .highlight = false,
                                    .stopsMusic = false,
                                    .raisesHeader = false,
                                    // Level 6 names the major jackpot, level 7 the grand.
                                    .hiddenByPicks = {{6, "grand"}, {7, "major"}}},
                        .machineZ = kGameZ,
                        .fitsDevice = false,
                        .intro = LadderIntro{},
                        .freshWithoutPicks = true,
                        .boardFrame = std::nullopt,
                        .recoveryFrame = 100,
                        .recoveryShowsKeys = true,
                        .levels = {{15, {0.78, 0.48}},
                                   {25, {0.81, 0.525}},
                                   {35, {0.83, 0.525}},
                                   {45, {0.86, 0.525}},
                                   {56, {0.89, 0.5}},
                                   {75, {0.94, 0.97}},
                                   {95, {1, 1}}},
                        .idleClip = "dan_saoguang",
                        .pickClip = "dan_dianji",
                        .markerClip = "huo",
                        .pickClipShift = {0, 0},
                        .idleAt = Vec2{61.5, 81.5},
                        .idleEvery = 6,
                        .idleStagger = 0.2,
                        .openAfter = 0,
                        .revealTime = 1,
                        .otherFade = 0.6,
                        .tapsAfterStep = 0,
                        .topEndsGame = false,
                        .twoWinners = true,
                        .winnerScale = 0.58};
    Theme* theme = context.theme.get();
    // The callback outlives this call, so it captures the theme pointer by value and not the
    // context reference. With a theme of another class it does nothing.
    made.onCollect = theme->call([theme] {
        if (auto* machine = dynamic_cast<ThemeThePhoenix*>(theme)) machine->resetEgg();
    });
    return made;
}

}

/// Ten eggs over a ladder of seven prizes: arrows climb it, and the collect sign ends the game on any level.
class BonusGameThePhoenix final : public LadderPick {
public:
    // look() runs before the base is constructed, so it may use the context but no member of this
    // object.
    explicit BonusGameThePhoenix(const BonusGameContext& context) : LadderPick(context, look(context)) {
        if (ThemeThePhoenix* machine = machineOf(context)) machine->clearServerMinBet();
    }
};

// Constructing this constant is what ties the class to the theme id; nothing else here refers to
// it.
const RegisterBonusGame<BonusGameThePhoenix> registered{kThemeId};

}
