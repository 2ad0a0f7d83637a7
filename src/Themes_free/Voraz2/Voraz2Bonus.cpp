#include "Themes_free/Voraz2/ThemeVoraz2.h"
#include "Themes_free/features/ClassicSlotGame.h"
#include "Themes_free/features/LadderPick.h"
#include "Utils/Screens.h"

namespace casino::voraz2 {

namespace {

constexpr int kClassicGame = 1, kLadderGame = 2;

ThemeVoraz2* machineOf(const BonusGameContext& context) {
    return dynamic_cast<ThemeVoraz2*>(context.theme.get());
}

/// Stops the base or free-spin music and starts the bonus music, as every game of the machine does.
void startBonusMusic(Theme& theme) {
    theme.stopMusic("s0");
    theme.stopMusic("s4");
    theme.playMusic("s5");
}

/// Three reels of sweets on one line, over the machine, with the classic footer in place of its own.
class ClassicSlotsVoraz2 final : public ClassicSlotGame {
public:
    explicit ClassicSlotsVoraz2(const BonusGameContext& context) : ClassicSlotGame(context, {}) {}

    void enterBonusGame() override {
        startBonusMusic(*theme);
        ClassicSlotGame::enterBonusGame();
    }

private:
    Ref<FooterClassic> footer() const override {
        ThemeVoraz2* machine = machineOf(*this);
        return machine ? machine->classic.footer : Ref<FooterClassic>{};
    }
    void onReelsIn() override {
        if (ThemeVoraz2* machine = machineOf(*this)) machine->startClassic();
    }
    void onCollectShown() override {
        if (ThemeVoraz2* machine = machineOf(*this)) machine->setTopBarZOrder(1);
    }
    void onCollected() override {
        if (ThemeVoraz2* machine = machineOf(*this)) machine->endClassic();
        quor::setThemeLobbyTouchEnable(true);
    }
};

LadderPickLook ladderLook(const BonusGameContext& context) {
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
                    .hiddenByPicks = {{6, "grand"}, {7, "major"}}};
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
    look.markerClip = "bonusgame_pati";
    look.openAfter = 0.5;
    look.twoWinners = true;
    look.clickSound = "w_bonusclick";
    look.stepSound = "w_bonusnumberup";
    look.stepSoundByLevel = true;
    look.dialogSound = "s3";
    Theme* theme = context.theme.get();
    // The bet badge covers the footer while the bears are up; the bar starts empty after them.
    look.onEnter = theme->call([theme] {
        if (ThemeVoraz2* machine = dynamic_cast<ThemeVoraz2*>(theme)) machine->heldBet.replaceTotalBet();
    });
    look.onCollect = theme->call([theme] {
        if (ThemeVoraz2* machine = dynamic_cast<ThemeVoraz2*>(theme)) {
            machine->loadingBar.resetByPercent();
            machine->heldBet.recoveryTotalBet();
        }
    });
    return look;
}

/// Ten bears over a ladder of seven prizes: arrows climb it, the collect sign ends the game.
class LadderGameVoraz2 final : public LadderPick {
public:
    explicit LadderGameVoraz2(const BonusGameContext& context) : LadderPick(context, ladderLook(context)) {}
};

// A record of any other type has no game here: the frame ends its step at once, and the server pays it.
const RegisterBonusGame<ClassicSlotsVoraz2> classicSlots{kThemeId, kClassicGame};
const RegisterBonusGame<LadderGameVoraz2> ladder{kThemeId, kLadderGame};

}

}
