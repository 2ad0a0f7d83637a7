#include "Themes_free/VivaDezur/ThemeVivaDezur.h"
#include "Themes_free/features/MapBonusGames.h"
#include "Themes_free/features/MapMachine.h"
#include "engine/layout/Clip.h"

namespace casino::viva_dezur {

namespace {

constexpr int kClassicGame = 1, kLadderGame = 2;
constexpr double kTitleEvery = 5;

ClassicSlotLook classicLook() {
    return {.layout = "bonus_game/777",
            .titleClip = {},
            .title = {},
            .timing = {.btn_grey_time = 0.5, .roll_time = 1.5, .show_ending_time = 2},
            .period = 3.5,
            .prizeAfter = 1.5 + 1.8,
            .collectAfter = 4.5,
            .collectLayout = "bonus_game/777_collect",
            .collectTo = 91,
            .collectParticle = {},
            .collectArmedAfter = 91.0 / 60};
}

/// Three reels of the mine's treasures on one line, over the machine, with the classic footer in place of its own.
class ClassicSlotsGM final : public MapClassicSlots {
public:
    explicit ClassicSlotsGM(const BonusGameContext& context) : MapClassicSlots(context, classicLook()) {}
};

LadderPickLook ladderLook() {
    LadderPickLook look;
    look.layout = "bonus_game/bonusgame";
    look.collect = {.layout = {},
                    .topLayout = {},
                    .node = "node_collect",
                    .topNode = "node_collect_jackpot",
                    .label = "Panel_11/coinsLabel",
                    .button = "Panel_11/collect_btn",
                    .toFrame = 91,
                    .armedAfter = 91.0 / 60,
                    .highlight = false,
                    .hiddenByPicks = {{6, "grand"}, {7, "major"}},
                    .topClip = "tanban_common_1",
                    .topClipAnimation = "animation1",
                    .particle = "particle/particle_tanban_yanchen_1"};
    look.machineZ = 1000;
    look.intro = LadderIntro{.node = "node_start", .toFrame = 85, .button = "btn_start", .sound = "s2"};
    look.freshWithoutPicks = true;
    look.levels = {{15, {0.78, 0.48}, {0, 11}},  {25, {0.81, 0.525}, {0, 11}}, {35, {0.83, 0.525}, {0, 11}},
                   {45, {0.86, 0.525}, {0, 11}}, {56, {0.89, 0.5}, {0, 11}},   {75, {0.94, 0.92}, {0, 25}},
                   {95, {1, 1}, {0, 27}}};
    look.idleClip = "dan_saoguang";
    look.pickClip = "egg_click";
    look.pickClipShift = {0, 15};
    look.markerClip = "huo";
    // The egg stays under its click clip until it opens.
    look.openAfter = 0.5;
    look.hidesClosedAtPick = false;
    // Both celebrations sound; the climb to the top stops the music at the first, and "collect" celebrates twice
    // after its usual one.
    look.twoWinners = look.endEncore = look.topStopsMusic = true;
    look.winnerShift = {0, 12};
    look.clickSound = "w_bonusclick";
    look.stepSound = "w_bonusnumberup";
    look.dialogSound = "s3";
    return look;
}

/// Ten golden eggs over a ladder of seven prizes: arrows climb it, "collect" ends the game.
class LadderGameGM final : public MapLadder {
public:
    explicit LadderGameGM(const BonusGameContext& context) : MapLadder(context, ladderLook()) {}

    void enterBonusGame() override {
        MapLadder::enterBonusGame();
        shineTitle();
    }
    /// A resume follows a restart, whose entry bet is not the player's: the cover keeps the one stored before it.
    void resumeBonusGame() override {
        if (MapMachine* play = mapMachineOf(theme.get())) play->coverBetAgain();
        MapLadder::resumeBonusGame();
        shineTitle();
    }

private:
    /// The title plays its shine, and again every few seconds.
    /// A resume without a pick enters afresh, so this can come twice.
    void shineTitle() {
        const Ref<Node> title = theme->findDescendant("biaoti");
        if (!title || shine_) return;
        const Ref<Clip> shine = shine_ =
            addThemeClip(*theme, title->parent(), "b_biaoti",
                         {.position = title->position(), .z = title->zOrder() + 1, .scale = 1, .end = ClipEnd::Hold});
        shine->run(act::forever(act::sequence(act::delay(kTitleEvery), theme->call(
                                                                           [shine] {
                                                                               shine->setToSetupPose();
                                                                               shine->play("animation");
                                                                           },
                                                                           shine))));
    }

    Ref<Clip> shine_;
};

// A record of any other type has no game here: the frame ends its step at once, and the server pays it.
const RegisterBonusGame<ClassicSlotsGM> classicSlots{kThemeId, kClassicGame};
const RegisterBonusGame<LadderGameGM> ladder{kThemeId, kLadderGame};

}

}
