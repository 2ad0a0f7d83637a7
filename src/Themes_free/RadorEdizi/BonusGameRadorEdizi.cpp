/*
 * Runs the sleigh bonus game: a start panel, six buttons of which one is pressed, gifts to catch
 * in flight, then the collect stage of StagedPick. Control passes from stage to stage through
 * timers, so the delays have to stay in step with the animations they wait for. What a press or a
 * catch yields comes from the front of a list in data and is saved before it is shown. A saved
 * game comes back through resumeStage, which goes straight to the gifts or shows the start panel
 * again. Boolean fields keep presses and scene changes from taking effect twice.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/StagedPick.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

namespace casino::rador_edizi {

namespace {

constexpr int kThemeId = 40003;
constexpr int kButtons = 6;
constexpr int kGiftPictures = 5;

// Timeline frames of the root layout.
constexpr int kEnterFrom = 0, kEnterTo = 40, kChangeFrom = 60, kChangeTo = 130, kGiftSceneFrame = 130;
constexpr int kStartTo = 40;

// Forty sixtieths of a second cover the 40 frames of the panel's timeline at 60 frames a second,
// so the button is armed as they end.
constexpr double kStartArmed = 40 / 60.0, kStartNext = 0.2, kStartFade = 35 / 60.0;
// greyDelay counts from the reveal of the other buttons, not from the press: the change to the
// gifts begins 1.5 + 2.5 = 4 seconds after a button is pressed.
constexpr double kButtonsArmed = 0.5, kPlateFade = 0.7, kPlateRise = 53, kOthersAfter = 1.5, greyDelay = 2.5;
constexpr Vec2 kPlateShift{16, 0}, kSnowmanAt{150, 150}, kDesignCentre{400, 225};
constexpr double kWideScale = 1.1;
constexpr Color kGrey{180, 180, 180};
// The 70 frames from kChangeFrom to kChangeTo take 70 / 60 seconds at 60 frames a second.
// kGiftStageAfterSleigh must stay above kSleighEnter: with 2.6 against 2.5 seconds the sleigh has
// arrived before resetGiftScene stops its actions.
constexpr double kSceneChange = 70 / 60.0, kGiftStageAfterSleigh = 2.6, kResetFade = 0.2;

constexpr double kSleighScale = 0.42, kSleighTravel = 700, kSleighAbove = 110;
// The sleigh enters from 700 to the right of its resting place, at x = 960, and leaves by the same
// distance to the left, to x = -440.
constexpr double vuvurPosX = 260, vuvurOutPosX = vuvurPosX + kSleighTravel;
constexpr double kSleighEnter = 2.5, kBackgroundAfter = 2.4, kSleighLeave = 3;
// One lap covers 2810.76 - 1397.36 = 1413.4 units, about 4.7 seconds at this speed.
constexpr double kRollSpeed = 300, kRollEnd = 2810.76, kRollRestart = 1397.36;

constexpr double kThrowEvery = 1.5;
constexpr Vec2 kThrowFrom{470, 580};
constexpr double kGiftStartScale = 0.4, kGiftScale = 0.7, kGiftGrow = 0.2, kGiftRise = 0.3, kGiftRate = 2.5;
// A higher throw falls for longer: a rise of 45 gives 2.3 + 45 / 80 = 2.86 seconds, a rise of 55
// gives 2.99.
constexpr double kGiftFallBase = 2.3, kGiftFallPerPoint = 1 / 80.0, kGiftDrop = 400, kGiftRiseX = 60;
constexpr int kRiseFrom = 45, kRiseTo = 55, kDriftFrom = 170, kDriftTo = 180;
constexpr double kGiftFade = 0.3, kWinLabelAfter = 0.2;
constexpr double kPopFrom = 0.21, kPopDelay = 0.25, kPopPeak = 0.504, kPopGrow = 0.3, kPopRest = 0.42,
                 kPopSettle = 0.15, kPopFadeIn = 0.4, kPopHold = 1, kPopFadeOut = 0.3;
// Both waits count from finishGifts. The layer fades between 1 and 1.4 seconds and the sleigh then
// sets off for 3 seconds, so the collect stage, at 3.3, opens while it is still moving.
constexpr double kFinishAfter = 1, kLayerFade = 0.4, kCollectAfter = 3.3;

// resumeStage compares the record's stage with kGiftStage, so renaming that one would send a game
// saved during the gifts back to the start panel.
const std::string kStartStage = "start", kPickStage = "pickSelect", kGiftStage = "giftSelect";

StagedPickLook look() {
    return {.collect = {.armedAfter = 35 / 60.0, .flightShift = {-30, 0}},
            .itemsStage = kGiftStage,
            .defaults = Value::map({{"collect_items", Value::list()},
                                    {"collect_picks", Value::list()},
                                    {"win", 0},
                                    {"stateStage", kStartStage}}),
            .fadesIn = false,
            .blocksBackKey = true,
            .onHeaderLayer = true};
}

// A list that has run out counts as zero, so a press or a catch without a value still goes through
// and shows 0.
Coins valueOf(const std::optional<Value>& value) {
    return value ? value->asInt64() : 0;
}

}

/// A pick among six buttons says how many gifts the sleigh throws; each caught gift adds its value to the win.
class BonusGameRadorEdizi final : public StagedPick {
public:
    explicit BonusGameRadorEdizi(const BonusGameContext& context) : StagedPick(context, look()) {}

private:
    // Looks up the nodes that the later stages share. The play area stays hidden until
    // enterGameScene shows it.
    void initLayout() override {
        playArea_ = root_->control("play_root/play_root");
        pickScene_ = root_->control("stage_1_root");
        giftScene_ = root_->control("stage_2_root");
        roll_ = root_->control("bg_root/roll_root");
        playArea_->setVisible(false);
        // On a tablet the layout stands centred on the screen by itself; a root grown to 900 x 600 would keep its
        // children at their old places, leaving the sky off-centre and the reels in sight above it.
        if (quor::winFixX() > 0) {
            // Grown about the middle of the design area, so that it stays centred on the wider screen.
            root_->node->setScale(kWideScale);
            // The shift is a tenth of the design centre, 40 across and 22.5 in height, which is
            // how far the growth alone would move that point.
            root_->setPosition(root_->position() - kDesignCentre * (kWideScale - 1));
        }
        addSpineAnimation(
            pickScene_,
            {.path = art("effect_2/snowMan"), .position = kSnowmanAt, .scale = 0.5, .keep = true, .loop = true});
        initVuvurClaus();
    }

    // Builds the sleigh from five animations under one node, so that a single action moves them
    // together. Its height follows the layout's tip_buttom_node, and sleighRest_ keeps the place
    // for vuvurEnterScene and resetGiftScene.
    void initVuvurClaus() {
        const double vuvurPosY = root_->control("tip_buttom_node")->position().y + kSleighAbove;
        sleighRest_ = {vuvurPosX, vuvurPosY};
        sleigh_ = giftScene_->add<Node>({.position = sleighRest_, .scale = kSleighScale, .name = "vuvurClaus"});
        sleigh_->setVisible(false);
        for (const int part : {5, 2, 3, 4, 1})
            addSpineAnimation(sleigh_,
                              {.path = art("effect_1/sleigh" + std::to_string(part)), .keep = true, .loop = true});
    }

    void enterFirstStage() override { enterStartStage(); }

    // The gift stage is the only one entered directly. A game left before a button was pressed has
    // no result to keep, so it begins at the start panel.
    void resumeStage(const std::string& stateStage) override {
        if (stateStage == kGiftStage) return enterGiftSelectStage(0);
        enterStartStage();
    }

    // The start panel.

    void enterStartStage() {
        theme->playMusic("s2");
        const Ref<LayoutNode> panel = addPanel("bonus_start", 5);
        panel->runTimeLine(0, kStartTo);
        const auto button = panel->control<Control>("bg/btn_start");
        button->setTouchEnabled(false);
        panel->after(kStartArmed, [this, panel, button] {
            button->setTouchEnabled(true);
            button->onClick(panel->call([this, panel, button] {
                button->setTouchEnabled(false);
                quor::playMusic(look_.pressSound);
                panel->after(kStartNext, [this, panel] {
                    enterStartNextStage();
                    // A panel takes every touch while it exists, so it goes once it has faded.
                    panel->node->setCascadeOpacity(true);
                    panel->node->run(act::fadeOut(kStartFade));
                    panel->after(kStartFade, [panel] { panel->removeFromParent(); });
                });
            }));
        });
    }

    void enterStartNextStage() {
        enterGameScene(false);
        enterPickSelectStage();
    }

    // The six buttons.

    Ref<Node> button(int number) const {
        return pickScene_->child("btn_root")->child("btn_node_" + std::to_string(number));
    }

    void initPickSelectData() { beginStage(kPickStage); }

    void syncPickSelectData() { saveBonus(); }

    void enterPickSelectStage() {
        initPickSelectData();
        initPickSelectLayout();
    }

    // A press counts only once buttonsOpen_ is set, half a second after the buttons are bound, and
    // only while chosen_ is still false, which limits the game to one pick.
    void initPickSelectLayout() {
        for (int number = 1; number <= kButtons; ++number) {
            button(number)->child("btn_ret")->setVisible(false);
            bindPick(button(number)->child("btn_pic"), {.pressed = button(number), .pickSound = "b3"},
                     root_->call([this] { return buttonsOpen_ && !chosen_; }),
                     root_->call([this, number] { pickButton(number); }));
        }
        root_->after(kButtonsArmed, [this] { buttonsOpen_ = true; });
    }

    // The button's number decides only where the result is shown. The value is the first entry of
    // picks, whichever button is pressed, and it is added to the number of gifts to catch.
    void pickButton(int number) {
        chosen_ = true;
        const std::optional<Value> value = takeFirst("picks");
        appendTo("collect_picks", value.value_or(0));
        data.set("pick", data["pick"].asInt64() + valueOf(value));
        // The stage moves on before the record is saved, so a game closed during the reveal
        // resumes at the gifts with this pick kept, not at the buttons.
        setStage(kGiftStage);
        syncPickSelectData();

        showPlate(number, valueOf(value), true);
        root_->after(kOthersAfter, [this, number] {
            // The first callback tells the pressed button apart; the second puts a value from
            // left_picks on another button and greys its picture.
            revealOthers(kButtons, root_->call([number](int other) { return other == number; }), "left_picks",
                         root_->call([this](int other, Coins value) {
                             showPlate(other, value, false);
                             button(other)->child("btn_pic")->run(act::tintTo(kPlateFade, kGrey));
                         }));
        });
        root_->after(kOthersAfter + greyDelay, [this] { enterPickSelectNextStage(); });
    }

    // The plate has to be placed before its action starts, because moveBy is relative: it rises 53
    // from wherever it stands. Cascading opacity lets the label fade in along with the plate.
    void showPlate(int number, Coins value, bool chosen) {
        const Ref<Node> node = button(number);
        const auto plate = node->child<Sprite>("btn_ret");
        plate->setPicture(art(chosen ? "res/stage2_ret_1.png" : "res/stage2_ret_2.png"));
        const auto label = plate->child<Label>("label_cnt");
        if (!chosen) label->setFont(Font{art("res/ziti06.fnt")});
        label->setText(std::to_string(value));
        plate->setPosition(node->child("btn_pic")->position() + kPlateShift);
        plate->setCascadeOpacity(true);
        plate->setOpacity(0);
        plate->setVisible(true);
        plate->run(act::spawn(act::moveBy(kPlateFade, {0, kPlateRise}), act::fadeIn(kPlateFade)));
    }

    // The gift stage is begun at once, but most of its layout waits 70 / 60 + 2.6 = 3.77 seconds,
    // first for the scene change and then for the sleigh.
    void enterPickSelectNextStage() {
        root_->runTimeLine(kChangeFrom, kChangeTo);
        pickScene_->setCascadeOpacity(true);
        pickScene_->run(act::fadeOut(kSceneChange));
        root_->after(kSceneChange, [this] { vuvurEnterScene(); });
        enterGiftSelectStage(kSceneChange + kGiftStageAfterSleigh);
    }

    // The scene of the game, and the sleigh over the rolling background.

    void enterGameScene(bool reset) {
        if (std::exchange(sceneEntered_, true)) return;
        playArea_->setVisible(true);
        if (!reset) {
            root_->runTimeLine(kEnterFrom, kEnterTo);
            return;
        }
        root_->node->setCascadeOpacity(true);
        root_->node->setOpacity(0);
        root_->node->run(act::fadeIn(kResetFade));
        root_->runTimeLine(kGiftSceneFrame);
    }

    // Both vuvurEnterScene and resetGiftScene call this, and looping_ keeps the second call from
    // adding a rival set of moves. The first leg starts wherever the layout put the strip and
    // takes its time from the distance left, so the speed is the same as in the laps.
    void begLoopScene() {
        if (std::exchange(looping_, true)) return;
        const double x = roll_->position().x, y = roll_->position().y;
        const double lap = kRollEnd - kRollRestart;
        roll_->run(act::sequence(
            act::moveTo((kRollEnd - x) / kRollSpeed, {kRollEnd, y}),
            act::forever(act::sequence(act::place({kRollRestart, y}), act::moveTo(lap / kRollSpeed, {kRollEnd, y})))));
    }

    void vuvurEnterScene() {
        sleigh_->setVisible(true);
        sleigh_->setPosition({vuvurOutPosX, sleighRest_.y});
        sleigh_->run(act::moveTo(kSleighEnter, sleighRest_));
        root_->after(kBackgroundAfter, [this] { begLoopScene(); });
    }

    void vuvurOutScene() { sleigh_->run(act::moveBy(kSleighLeave, {-kSleighTravel, 0})); }

    // Brings the gift scene to its settled state by either route. After the sleigh's entry little
    // is left to change; in a resumed game this is what shows the sleigh and starts the
    // background.
    void resetGiftScene() {
        sleigh_->stopAllActions();
        sleigh_->setVisible(true);
        sleigh_->setPosition(sleighRest_);
        begLoopScene();
    }

    // The gifts.

    void initGiftSelectData() { beginStage(kGiftStage); }

    void syncGiftSelectData() { saveBonus(); }

    void enterGiftSelectStage(double delay) {
        enterGameScene(true);
        initGiftSelectData();
        initGiftSelectLayout(delay);
    }

    // The two labels are filled at once, ahead of the delay, so they already hold the record's
    // numbers when the scene comes into view.
    void initGiftSelectLayout(double delay) {
        root_->setText("cnt_root/label_cnt", std::to_string(data["pick"].asInt64()));
        root_->setText("win_root/label_win", std::to_string(data["win"].asInt64()));
        root_->after(delay, [this] {
            resetGiftScene();
            pickScene_->setVisible(false);
            giftLayer_ = giftScene_->add<Node>({.name = "gifts"});
            giftLayer_->setCascadeOpacity(true);
            // A record with no gift left has nothing to catch, so the game goes on to its total.
            if (data["items"].empty()) return finishGifts();
            generating_ = true;
            throwGift();
        });
    }

    // Throws one gift and books the next, until generating_ is cleared. A missed gift costs
    // nothing: it takes no value from items and leaves the count alone, so gifts keep coming until
    // the list is used up.
    void throwGift() {
        if (!generating_) return;
        const int picture = rng().between(1, kGiftPictures);
        const auto gift = giftLayer_->add<Sprite>({.position = kThrowFrom, .scale = kGiftStartScale},
                                                  art("res/box_" + std::to_string(picture) + ".png"));
        const double rise = rng().between(kRiseFrom, kRiseTo), drift = rng().between(kDriftFrom, kDriftTo);
        const double fall = kGiftFallBase + rise * kGiftFallPerPoint;
        gift->run(act::scaleTo(kGiftGrow, kGiftScale));
        gift->run(act::rotateBy(fall, 360));
        // The height ends at 580 + rise - (rise + 400) = 180 whatever the rise, and the gift lands
        // 230 to 240 to the right of its start. Height and drift are separate moves because only
        // the height is eased, which bends the path. A flight lasts about 3.2 seconds against a
        // throw every 1.5, so up to three gifts are in the air.
        gift->run(act::sequence(act::moveBy(kGiftRise, {kGiftRiseX, rise}).ease(ease::out(kGiftRate)),
                                act::spawn(act::moveBy(fall, {0, -(rise + kGiftDrop)}).ease(ease::in(kGiftRate)),
                                           act::moveBy(fall, {drift, 0})),
                                act::removeSelf()));
        // A gift falls on under the finger, so it is caught wherever the press ends.
        bindPick(gift, {.pressScale = 1, .pickSound = "b3", .endsAnywhere = true},
                 root_->call([this] { return !blocked_; }), root_->call([this, gift] { catchGift(gift); }));
        root_->after(kThrowEvery, [this] { throwGift(); });
    }

    // Enters the catch in the record and saves it before anything is animated. blocked_ holds off
    // the next catch for kGiftFade, so two gifts cannot be booked at once.
    void catchGift(const Ref<Sprite>& gift) {
        blocked_ = true;
        data.set("pick", data["pick"].asInt64() - 1);
        root_->setText("cnt_root/label_cnt", std::to_string(data["pick"].asInt64()));
        const std::optional<Value> value = takeFirst("items");
        appendTo("collect_items", value.value_or(0));
        data.set("win", data["win"].asInt64() + valueOf(value));
        // This is read after takeFirst, so the catch that empties the list is the last. Clearing
        // generating_ here turns the throw that is already booked into a no-op.
        const bool last = data["items"].empty();
        if (last) generating_ = false;
        syncGiftSelectData();

        const Vec2 at = gift->position();
        addSpineAnimation(giftLayer_, {.path = art("effect_1/blink"), .position = at, .scale = 0.5, .timeScale = 1.3});
        popValue(at, valueOf(value));
        // This also drops the removeSelf that would have ended the flight, so the gift is removed
        // by hand below, half a second after the catch.
        gift->stopAllActions();
        gift->run(act::fadeOut(kGiftFade));
        root_->after(kGiftFade, [this, gift, last] {
            if (last)
                finishGifts();
            else
                blocked_ = false;
            gift->setVisible(false);
            root_->after(kWinLabelAfter, [this, gift] {
                root_->setText("win_root/label_win", std::to_string(data["win"].asInt64()));
                if (gift) gift->removeFromParent();
            });
        });
    }

    // The label overshoots, from 0.21 up to 0.504, and settles at 0.42. The opacity runs beside it
    // in a sequence of its own, which lasts 0.25 + 0.4 + 1 + 0.3 = 1.95 seconds and removes the
    // label at its end.
    void popValue(Vec2 at, Coins value) {
        const auto label = giftLayer_->add<Label>({.position = at, .scale = kPopFrom}, std::to_string(value),
                                                  Font{art("res/pop.fnt")});
        label->setOpacity(0);
        label->run(
            act::sequence(act::delay(kPopDelay), act::scaleTo(kPopGrow, kPopPeak), act::scaleTo(kPopSettle, kPopRest)));
        label->run(act::sequence(act::delay(kPopDelay), act::fadeIn(kPopFadeIn), act::delay(kPopHold),
                                 act::fadeOut(kPopFadeOut), act::removeSelf()));
    }

    // Reached from the last catch, or directly when the stage opens with no gifts left; giftLayer_
    // must exist by then. blocked_ stays set from here on, so gifts still falling can no longer be
    // caught.
    void finishGifts() {
        blocked_ = true;
        generating_ = false;
        root_->after(kFinishAfter, [this] {
            giftLayer_->run(act::sequence(act::fadeOut(kLayerFade), call([this] { vuvurOutScene(); })));
        });
        root_->after(kCollectAfter, [this] { enterGiftSelectNextStage(); });
    }

    void enterGiftSelectNextStage() { enterCollectStage(); }

    // The win is the sum that catchGift has built up in the record, and a missing multiplier
    // counts as 1.
    StagedSum initCollectData() const override {
        return {.win = data["win"].asInt64(), .multiple = data["multiple"].asInt64(1), .bet = data["bet"].asInt64()};
    }

    Ref<Node> playArea_, pickScene_, giftScene_, roll_, sleigh_, giftLayer_;
    Vec2 sleighRest_;
    // These four go from false to true once and are not reset.
    bool buttonsOpen_ = false, chosen_ = false, sceneEntered_ = false, looping_ = false;
    bool generating_ = false, blocked_ = false;
};

const RegisterBonusGame<BonusGameRadorEdizi> registered{kThemeId};

}
