#include "Themes_free/Voraz2/ThemeVoraz2.h"
#include "Themes_free/features/MapBonusGames.h"
#include "Themes_free/features/MapMachine.h"

namespace casino::voraz2 {

namespace {

constexpr int kClassicGame = 1, kLadderGame = 2;

/// Three reels of sweets on one line, over the machine, with the classic footer in place of its own.
class ClassicSlotsVoraz2 final : public MapClassicSlots {
public:
    explicit ClassicSlotsVoraz2(const BonusGameContext& context) : MapClassicSlots(context, {}) {}
};

LadderPickLook ladderLook() {
    LadderPickLook look;
    look.layout = "bonus_game/bonusgame";
    look.collect = {.layout = {},
                    .topLayout = {},
                    .node = "node_pt_collect",
                    .topNode = "node_collect_jackpot",
                    .label = "coinsLabel",
                    .button = "collect_btn",
                    .toFrame = 91,
                    .armedAfter = 1.5167,
                    .highlight = false,
                    .hiddenByPicks = {{6, "grand"}, {7, "major"}},
                    .particle = "particle/particle_tangguo_jiesuan",
                    .particleOnLabelAfter = 0.9};
    look.machineZ = 1000;
    look.intro = LadderIntro{.node = "node_pt_start",
                             .toFrame = 85,
                             .button = "btn_start",
                             .titleClip = "gummy_bear_bonus",
                             .title = "tb_gummy",
                             .sound = "s2"};
    look.freshWithoutPicks = true;
    look.closed = "xiong";
    look.spent = "xiong_grey";
    look.levels = {{10, {1, 1}}, {22, {1, 1}}, {33, {1, 1}}, {45, {1, 1}}, {59, {1, 1}}, {82, {1, 1}}, {100, {1, 1}}};
    look.idleClip = "xiong_changtai";
    look.pickClip = "xiong_dianji";
    look.pickClipShift = {};
    look.markerClip = "bonusgame_pati";
    // The bear stays under its click clip until it opens.
    look.openAfter = 0.5;
    look.hidesClosedAtPick = false;
    // The bears left closed at the end show their grey faces as they fade in.
    look.othersOpenAfter = 0;
    // Both celebrations sound; the climb to the top stops the music at the first, and "collect" celebrates twice,
    // the first under its rising light.
    look.twoWinners = look.endEncore = look.topStopsMusic = true;
    look.clickSound = "w_bonusclick";
    look.stepSound = "w_bonusnumberup";
    look.stepSoundByLevel = true;
    look.dialogSound = "s3";
    return look;
}

/// Ten bears over a ladder of seven prizes: arrows climb it, the collect sign ends the game.
class LadderGameVoraz2 final : public MapLadder {
public:
    explicit LadderGameVoraz2(const BonusGameContext& context) : MapLadder(context, ladderLook()) {}

    /// A resume follows a restart, whose entry bet is not the player's: the cover keeps the one stored before it.
    void resumeBonusGame() override {
        if (MapMachine* play = mapMachineOf(theme.get())) play->coverBetAgain();
        MapLadder::resumeBonusGame();
    }
};

// A record of any other type has no game here: the frame ends its step at once, and the server pays it.
const RegisterBonusGame<ClassicSlotsVoraz2> classicSlots{kThemeId, kClassicGame};
const RegisterBonusGame<LadderGameVoraz2> ladder{kThemeId, kLadderGame};

}

}
