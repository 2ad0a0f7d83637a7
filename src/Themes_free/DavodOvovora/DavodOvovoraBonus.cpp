#include "Themes_free/DavodOvovora/ThemeDavodOvovora.h"
#include "Themes_free/features/MapBonusGames.h"
#include "Utils/Screens.h"
#include "Utils/Stage.h"

namespace casino::davod_ovovora {

namespace {

constexpr int kClassicGame = 1, kLadderGame = 2;

ThemeDavodOvovora* machineOf(Theme* theme) {
    return dynamic_cast<ThemeDavodOvovora*>(theme);
}

ClassicSlotLook classicLook() {
    ClassicSlotLook look;
    look.titleClip = {};
    look.timing = {.btn_grey_time = 0.5, .roll_time = 1.5, .show_ending_time = 2};
    // One spin every roll and pause; the prize blinks 1.8 s after the last has rolled.
    look.period = 3.5;
    look.prizeAfter = 1.5 + 1.8;
    look.collectAfter = 4.5;
    look.spinSounds = 0;
    look.gameMusic = "s0";
    look.prizeSound = "n6";
    look.collectLayout = "bonus_game/classicCollect";
    look.collectTabletY = 80;
    look.collectTo = 91;
    look.collectArmedAfter = 91.0 / 60;
    look.collectParticle = {};
    look.endsAtOnce = true;
    look.blocksBackKey = true;
    return look;
}

/// Three reels of fruit on one line, over the machine, with the classic footer in place of its own. It is stored as
/// played from the start, so that a cut-off game is paid by the server, never played again. The jackpots stay above
/// it from the moment it is built to the end, and the lobby button is off meanwhile.
class ClassicSlots final : public MapClassicSlots {
public:
    explicit ClassicSlots(const BonusGameContext& context) : MapClassicSlots(context, classicLook()) {}

    void enterBonusGame() override {
        quor::setThemeLobbyTouchEnable(false);
        MapClassicSlots::enterBonusGame();
    }
    /// Never offered: the record is stored as ended.
    void resumeBonusGame() override {}

protected:
    void init() override {
        MapClassicSlots::init();
        if (ThemeDavodOvovora* machine = machineOf(theme.get()))
            machine->setTopBarZOrder(machine->play.settings().raisedTopBarZ);
    }

private:
    void onCollectShown() override {}
    void onCollected() override {
        MapClassicSlots::onCollected();
        if (ThemeDavodOvovora* machine = machineOf(theme.get()))
            machine->setTopBarZOrder(machine->play.settings().topBarZ);
    }
};

LadderPickLook ladderLook() {
    LadderPickLook look;
    look.layout = "bonus_game/ladder";
    look.collect = {.layout = {},
                    .topLayout = {},
                    .node = "node_collect",
                    .topNode = "node_collect_jackpot",
                    .label = "coinsLabel",
                    .button = "collect_btn",
                    .toFrame = 91,
                    .armedAfter = 91.0 / 60,
                    .highlight = false,
                    .hiddenByPicks = {{6, "grand"}, {7, "major"}}};
    look.machineZ = 1000;
    look.blocksBackKey = true;
    look.intro = LadderIntro{.node = "node_start", .toFrame = 85, .button = "Button_5", .sound = "s2"};
    look.freshWithoutPicks = true;
    look.levelDecoration = "Node_";
    look.levels = {{15, {0.78, 0.48}, {0, 11}},  {25, {0.81, 0.525}, {0, 11}}, {35, {0.83, 0.525}, {0, 11}},
                   {45, {0.86, 0.525}, {0, 11}}, {56, {0.89, 0.5}, {0, 11}},   {75, {0.94, 0.92}, {0, 29.5}},
                   {95, {1, 1}, {0, 31}}};
    look.idleClip = "egg_shine";
    look.idleEvery = 4;
    look.idleStagger = 0.2;
    look.pickClip = {};
    look.pickParticles = {"egg_click_1", "egg_click_2"};
    look.markerClip = "ladder_fire";
    look.openAfter = 0;
    look.revealTime = 1;
    look.otherFade = 0.6;
    look.stillOnceOver = true;
    // The player's bet and the empty bar come back as the collect page has gone.
    look.collectsAfterFade = true;
    look.twoWinners = true;
    look.topStopsMusic = true;
    look.winnerShift = {0, 12};
    look.clickSound = "w_bonusclick";
    look.stepSound = "w_bonusnumberup";
    look.endSound = "w_gameover";
    look.winnerSound = "w_winner";
    look.dialogSound = "s3";
    return look;
}

/// Ten golden eggs under a ladder of seven prizes: arrows climb it, the collect sign ends the game.
class LadderGame final : public MapLadder {
public:
    explicit LadderGame(const BonusGameContext& context) : MapLadder(context, ladderLook()) {}
};

/// The machine's bonus games by record type. A record of any other type has no game here: the frame ends its step at
/// once, and the server pays it.
struct BonusGameDavodOvovora {
    static inline const RegisterBonusGame<ClassicSlots> classicSlots{kThemeId, kClassicGame};
    static inline const RegisterBonusGame<LadderGame> ladder{kThemeId, kLadderGame};
};

}

}
