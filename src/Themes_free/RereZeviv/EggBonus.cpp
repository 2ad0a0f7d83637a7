// The egg bonus: nine eggs that climb a ladder of prizes, among which the server has hidden strikes. Three strikes
// end the game, and a game without one ends with the jackpot.

#include "Controllers/Bonus/BonusRegistry.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Themes_free/RereZeviv/ThemeRereZeviv.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "UI/common/ShakyNode.h"
#include "Utils/CountUp.h"
#include "Utils/Fonts.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"

namespace casino::rere_zeviv {
namespace {

// Nine eggs face eight rungs: the ninth good pick has no rung to light and is shown by the jackpot
// frames instead.
constexpr int kEggs = 9, kSteps = 8, kLives = 3;
constexpr int kJackpotStep = 9;
constexpr double kPressedScale = 0.92;

// One row per strike, looked up by the strike's number from 1, so the list below needs kLives
// rows. Each strike shakes longer than the one before, and only the last leaves the eye open.
struct StrikeStage {
    double shakeTime;
    double eyeFadeTime;
    bool eyeStaysOpen;
};
const List<StrikeStage> kStrikeStages{{0.75, 1.2, false}, {1.2, 1, false}, {1.8, 2, true}};
// A pick keeps the board locked for its resolve time. The same figure is passed on as the wait
// before the scene leaves, so a third strike closes 3.5 + 3.5 = 7 s after the tap.
constexpr double kStrikeResolve = 3.5, kEggResolve = 0.6;
constexpr double kBloodAfter = 0.4, kShakeAfter = 1, kEyeAfterShake = 0.3, kEyeOpenFor = 1;
constexpr int kShakeAmplitude = 3;
constexpr Vec2 kLifeShift{1.9, 0.5};
constexpr int kBloodFrames = 24;

// A rung lights 1 s after the tap, yet a good egg resolves after 0.6 s, so the next egg can be
// tapped before the last rung has lit.
constexpr double kStepShowsAfter = 1, kHighlightFadeIn = 0.7;
constexpr int kNumShowFrames = 16, kJackpotFrames = 17, kPickFrames = 19, kLightFrames = 23;
constexpr double kEffectScale = 0.75;
constexpr Vec2 kNumShowShift{-9, 0}, kJackpotFramesAt{105, 378};
// The strike shift is added to the pick shift, which puts the strike's frames at (-1, -11) from
// the egg.
constexpr Vec2 kPickShift{-5, -26}, kStrikePickShift{4, 15};
constexpr double kEggFadeAfter = 0.1, kEggFade = 1, kRestFade = 0.5;

constexpr double kFirstLightLow = 0.5, kFirstLightHigh = 2, kNextLightLow = 2.2, kNextLightHigh = 4.4;

// Measured from the moment the panel opens: the amount counts for 4 s, the outro starts at 4.5 s
// and the callback comes at 5 s. The outro must stay later than the count, or the panel leaves
// with the amount still climbing.
constexpr double kJackpotCountTime = 4, kJackpotOutroAfter = 4.5, kJackpotDoneAfter = 0.5;
constexpr int kJackpotIntroEnd = 25, kJackpotOutroStart = 20, kJackpotOutroEnd = 105;

double randomBetween(double low, double high) {
    return low + (high - low) * rng().unit();
}

/// With its dollar sign and separators.
std::string dollars(Coins amount) {
    return COIN_PARSER(amount);
}

}

/// The end page writes the win twice; both pages leave by the base's fade.
class BonusDialogRereZeviv final : public BonusBaseDialog {
public:
    explicit BonusDialogRereZeviv(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        // Only the end page uses the amount, and its labels are filled before the page is shown.
        if (page == BonusPage::End)
            for (const char* label : {"num", "num_2"})
                pageNode(page)->child<Label>(label)->setText(dollars(value));
        showPage(page, {0, 130}, FrameSpan{150, 160});
    }
};

// Plays the bonus from the server's record in data. A tap passes the listener and onTouchItem,
// which decides the outcome, starts the effects and notes the egg in the record; resolvePick then
// saves and either reopens the board or ends the game through finish. isTouched locks the board
// during one pick, while isOver closes it for good.
class BonusSceneRereZeviv final : public BonusScene {
public:
    explicit BonusSceneRereZeviv(BonusBaseControl& control) : BonusScene(control, "bonusgame/MainScene") {}

    void show() override {
        BonusScene::show();
        // Opening the bonus spends the full meter, so the machine's figure goes back to its start.
        // Under a theme of another type the cast gives null and nothing is reset.
        if (auto* machine = dynamic_cast<ThemeRereZeviv*>(&ctl->theme())) machine->setJackOrigin();
    }

    /// The counts of each kind carry on from what was saved. A game saved on its third strike was over: it ends at
    /// once with the saved win, rather than letting a fourth strike be played.
    void removeCollectedItems(const Value& collected) override {
        // Rungs are lit by the number of good eggs so far, not by the egg's own number. A record
        // of egg, strike, egg therefore lights rungs 1 and 2, and the result is the same in
        // whatever order the entries come.
        for (const auto& [name, kind] : collected.entries()) {
            const Ref<Node> egg = eggList.contains(name) ? eggList.at(name) : Ref<Node>();
            // A name that is not on the board is skipped before the counters move, so it uses up
            // neither a pick nor a life.
            if (!egg) continue;
            ++clickCnt;
            if (kind == "strike") {
                ++strikeCnt;
                showSpentLife(strikeCnt);
            } else if (const int step = clickCnt - strikeCnt; step <= kSteps) {
                highlight(step)->setVisible(true);
            }
            // Both collections must drop the egg: items is what initEventHandler gives listeners
            // to, and eggList answers onBoard and the closing fade.
            items.removeIf([&egg](const Ref<Node>& other) { return other == egg; });
            eggList.erase(name);
            egg->removeFromParent();
        }
        if (strikeCnt < kLives) return;
        // This ending bypasses resolvePick, so nothing is saved a second time. Both flags are set
        // because the listeners look at isTouched and onTouchItem at both.
        isOver = isTouched = true;
        fadeRemainingEggs();
        finish(kStrikeResolve);
    }

private:
    void loadControls() override {
        bg_ = node->child("bg");
        eye_ = bg_->child<Sprite>("eye_l");
        eye_->setVisible(false);
        // Lives, and the rungs further down, are pushed in the order of their numbers, because
        // later code finds them by strike or step counted from 1.
        for (int life : range(1, kLives))
            lifeList.push(bg_->child<Sprite>(fmt::format("life/blood_{}", life)));
        shakyDot = bg_->add<ShakyNode>({.z = -1});
        shakyDot->add<Sprite>({.anchor = anchors::bottomLeft}, art("di5.png"));

        for (int number : range(1, kEggs)) {
            const Ref<Node> egg = bg_->child(fmt::format("egg_{}", number));
            egg->setTag(number);
            items.push(egg);
            // The node's name is the key here and in the saved collectedItems, so it must be
            // unique and stay the same between sessions, or a resumed game could not find its
            // picked eggs.
            eggList[egg->name()] = egg;
            const Ref<Sprite> first = egg->child<Sprite>("light_1"), second = egg->child<Sprite>("light_2");
            first->setVisible(true);
            second->setVisible(true);
            playEggLight(first, second);
        }
        // Both counters start hidden. setCoinsValue still writes each new win to coins, so it has
        // to exist before the first pick.
        chances = bg_->add<NumberFont>({}, 19, 0, NumberStyle::Full);
        coins = bg_->add<NumberFont>({}, 19, 0, NumberStyle::Full, "$");
        chances->setVisible(false);
        coins->setVisible(false);

        const Ref<Node> ladder = bg_->child("collect");
        for (int step : range(1, kSteps)) {
            const Ref<Node> rung = ladder->child(fmt::format("num_{}", step));
            // A rung carries its prize twice, once plain and once inside num_bg, the lit version
            // that stays hidden until the step is reached.
            const std::string value = dollars(stepValue(step));
            rung->child<Label>("num_pro")->setText(value);
            rung->child<Label>("num_bg/num_after")->setText(value);
            rung->child("num_bg")->setVisible(false);
            collectList.push(rung);
        }
    }

    /// A picked egg fades out for a while after its pick has resolved; it is no second pick, or the saved record
    /// would count one tap fewer than were played.
    bool onBoard(const Node& egg) const { return eggList.contains(egg.name()); }

    // Valid for steps 1 to kSteps only; callers rule out the jackpot step first, since it has no
    // rung.
    Ref<Node> highlight(int step) const { return collectList[step]->child("num_bg"); }
    /// What a step of the ladder pays; a damaged amount shows and adds nothing.
    Coins stepValue(int step) const { return replyCoins(data["values"][step], "egg step").value_or(0); }

    // Repeats by calling itself: after a random wait one of the two lights plays, and the next
    // wait starts along with it. The first wait is 0.5 to 2 s and later ones 2.2 to 4.4 s, so the
    // eggs do not flash in step. The wait runs as an action of the egg itself.
    void playEggLight(const Ref<Sprite>& first, const Ref<Sprite>& second, bool later = false) {
        const double wait =
            later ? randomBetween(kNextLightLow, kNextLightHigh) : randomBetween(kFirstLightLow, kFirstLightHigh);
        first->parent()->run(act::sequence(act::delay(wait), call([this, first, second] {
                                               const Ref<Sprite> light = rng().chance(0.5) ? first : second;
                                               playSelfFrameAnimation(*light, {.pattern = art("eggLight/%d.png"),
                                                                               .count = kLightFrames,
                                                                               .end = FrameEnd::Hold,
                                                                               .blend = Blend::Additive});
                                               playEggLight(first, second, true);
                                           })));
    }

    // The label carries its dollar sign itself.
    void setCoinsValue(Coins amount) override { coins.as<NumberFont>()->setString(FONTS::formatFull(amount)); }

    void initEventHandler() override {
        for (const Ref<Node>& egg : items) {
            egg->addTouchListener({.began = call([this, egg](const Touch&) {
                                       // Refusing here also spares a locked or already picked egg
                                       // the pressed look.
                                       if (isTouched || !onBoard(*egg)) return false;
                                       egg->setScale(kPressedScale);
                                       return true;
                                   }),
                                   .ended = call([this, egg](const Touch& touch) {
                                       egg->setScale(1);
                                       // A finger lifted off the egg picks nothing. onTouchItem
                                       // checks the locks again, because another egg may have been
                                       // picked since this touch began.
                                       if (!egg->hitTest(touch.location) || !onTouchItem(*egg)) return;
                                       items.removeIf([&egg](const Ref<Node>& other) { return other == egg; });
                                   }),
                                   .cancelled = call([egg](const Touch&) { egg->setScale(1); }, egg),
                                   .insideOnly = true,
                                   .isButton = true});
        }
    }

    bool onTouchItem(Node& egg) override {
        if (isTouched || isOver || !onBoard(egg)) return false;
        isTouched = true;
        if (times <= 0) return false;
        --times;
        ++clickCnt;
        showPicksLeft();
        // The outcome depends on how many picks have been made, not on which egg was tapped: if
        // items contains 4, the fourth pick is a strike wherever it lands. clickCnt must therefore
        // include the picks restored from a saved game.
        const bool strike = data["items"].contains(clickCnt);
        if (strike) {
            ++strikeCnt;
            playStrike(strikeCnt);
        } else {
            // The step counts good eggs only: a fifth pick after two strikes is step 3.
            playEgg(clickCnt - strikeCnt);
        }

        // The frames are added to the egg's parent, so they neither fade nor vanish with the egg.
        addFrameAnimation(egg.parent(), {.pattern = art(strike ? "click_2/%d.png" : "click/%d.png"),
                                         .count = kPickFrames,
                                         .position = egg.position() + kPickShift + (strike ? kStrikePickShift : Vec2{}),
                                         .blend = Blend::Additive})
            .node->setScale(kEffectScale);
        // The egg takes 1.1 s to go, longer than the 0.6 s lock of a good pick. It therefore
        // leaves eggList at once, not when the fade ends.
        egg.run(act::sequence(act::delay(kEggFadeAfter), act::fadeOut(kEggFade), act::removeSelf()));
        eggList.erase(egg.name());
        ctl->theme().playMusic("b3");
        // Has to be written before resolvePick runs, which saves the bonus after the delay below.
        data.table("collectedItems").set(egg.name(), strike ? "strike" : "egg");
        const double resolve = strike ? kStrikeResolve : kEggResolve;
        after(resolve, [this, resolve] { resolvePick(resolve); });
        return true;
    }

    // The delays all count from the tap. On the first strike the blood starts at 0.4 s, the shake
    // runs from 1 to 1.75 s, and the eye begins to appear at 0.75 + 0.3 = 1.05 s.
    void playStrike(int strike) {
        const StrikeStage& stage = kStrikeStages[strike];
        after(kBloodAfter, [this, strike] {
            ctl->theme().playMusic("b6");
            const Ref<Sprite> life = lifeList[strike];
            life->setPosition(life->position() + kLifeShift);
            playSelfFrameAnimation(*life,
                                   {.pattern = art("blood/%d.png"), .count = kBloodFrames, .end = FrameEnd::Hold});
        });
        after(kShakeAfter, [this, stage] {
            shakyDot->shaky(stage.shakeTime, kShakeAmplitude);
            ctl->theme().playMusic("b5");
        });
        // The eye of a first strike is done only after 1.05 + 1.2 + 1 + 1.2 = 4.45 s, but the
        // board reopens at 3.5 s. A quick second strike can find it still closing, so the old
        // actions are stopped and the eye starts again from transparent.
        eye_->stopAllActions();
        eye_->setPicture(art("eye.png"));
        eye_->setVisible(true);
        eye_->setOpacity(0);
        const Action open = act::sequence(act::delay(stage.shakeTime + kEyeAfterShake), act::fadeIn(stage.eyeFadeTime));
        eye_->run(stage.eyeStaysOpen ? open
                                     : act::sequence(open, act::delay(kEyeOpenFor), act::fadeOut(stage.eyeFadeTime)));
    }

    void playEgg(int step) {
        // Each step pays on top of the earlier ones, and the win grows at once, ahead of the
        // rung's light. The jackpot step is paid here too, before its branch returns.
        const Coins value = stepValue(std::min(step, kJackpotStep));
        win += value;
        setCoinsValue(win);
        if (step > kJackpotStep) return;
        // The frames loop on the background until the scene goes, as there is no rung to light.
        if (step == kJackpotStep) {
            after(kStepShowsAfter, [this] {
                ctl->theme().playMusic("b4_9");
                addFrameAnimation(bg_, {.pattern = art("jackpot/%d.png"),
                                        .count = kJackpotFrames,
                                        .position = kJackpotFramesAt,
                                        .end = FrameEnd::Loop,
                                        .blend = Blend::Additive})
                    .node->setScale(kEffectScale);
            });
            return;
        }
        const Ref<Node> lit = highlight(step);
        // Made visible but transparent now, so that only the opacity has to change later; the
        // cascade lets the amount inside fade together with its background.
        lit->setVisible(true);
        quor::setEnableRecursiveCascading(*lit, true);
        lit->setOpacity(0);
        after(kStepShowsAfter, [this, step, lit] {
            ctl->theme().playMusic(fmt::format("b4_{}", step));
            const Ref<Node> rung = collectList[step];
            addFrameAnimation(rung->parent(), {.pattern = art("numShow/%d.png"),
                                               .count = kNumShowFrames,
                                               .position = rung->position() + kNumShowShift,
                                               .blend = Blend::Additive})
                .node->setScale(kEffectScale);
            lit->run(act::fadeIn(kHighlightFadeIn));
        });
    }

    /// `resolve` is the last pick's delay, which the scene waits once more before it goes.
    void resolvePick(double resolve) {
        // Saved before the endings are weighed, so the last pick is in the record whichever way
        // the game goes.
        saveBonus();
        const bool noPicks = times <= 0;
        // The strikes of a resumed game count as well, since removeCollectedItems has added them
        // to strikeCnt.
        if (noPicks && strikeCnt == 0) {
            isOver = true;
            fadeRemainingEggs();
            showJackpot(call([this, resolve] { finish(resolve); }));
        } else if (noPicks || strikeCnt >= kLives) {
            isOver = true;
            fadeRemainingEggs();
            finish(resolve);
        }
        // The lock can open even after the end, because isOver still makes onTouchItem refuse.
        isTouched = false;
    }

    // Only unpicked eggs are still in eggList; the picked ones run their own fade.
    void fadeRemainingEggs() {
        for (const auto& [name, egg] : eggList)
            if (egg) egg->run(act::fadeOut(kRestFade));
    }

    void finish(double leaveAfter) {
        // The win is reported before the wait, not when the scene closes.
        reportBonusCoins(data["bonus_game_id"], win);
        after(leaveAfter, [this] {
            removeFromParent();
            onSceneFinished();
        });
    }

    /// Counts the win up on a panel of its own.
    void showJackpot(Callback<> done) {
        const Ref<Layout> panel = node->add<Layout>({.z = 10}, art("jackpotCollect/jackpotCollect"));
        panel->play(0, kJackpotIntroEnd);
        panel->add<Particles>({.position = {0, 0}}, art("jackpotCollect/lizi.plist"));
        // The same particles mirrored, for the right edge of the 800-wide panel.
        panel->add<Particles>({.position = {800, 0}}, art("jackpotCollect/lizi.plist"))->setScaleX(-1);
        const Ref<Label> amount = panel->child<Label>("bg/num");
        // The count starts at a tenth of the win and adds the rest: 2000 splits into 200 and 1800.
        // Taking the remainder by subtraction keeps the sum equal to the win.
        LABEL::update(amount, win / 10, win - win / 10,
                      {.duration = kJackpotCountTime,
                       .text = call([](Coins value) { return FONTS::format(value, NumberStyle::TwoDecimals); })});
        quor::playMusic("bms");
        panel->run(act::sequence(act::delay(kJackpotOutroAfter),
                                 call([panel] { panel->play(kJackpotOutroStart, kJackpotOutroEnd); }, panel),
                                 act::delay(kJackpotDoneAfter), call([done] {
                                     quor::stopMusic("bms");
                                     done();
                                 })));
    }

    // Puts a life straight into the state in which playStrike leaves it: shifted once, on the last
    // blood frame, with no animation.
    void showSpentLife(int strike) {
        const Ref<Sprite> life = lifeList[strike];
        life->setPosition(life->position() + kLifeShift);
        life->setPicture(art(fmt::format("blood/{}.png", kBloodFrames)));
    }

    Ref<Node> bg_;
    Ref<Sprite> eye_;
    Ref<ShakyNode> shakyDot;
    // The eggs still to be picked, by name; it shrinks with each pick.
    std::map<std::string, Ref<Node>> eggList;
    List<Ref<Sprite>> lifeList;
    List<Ref<Node>> collectList;
    // Picks and strikes so far, restored ones included. Their difference is the step reached on
    // the ladder.
    int clickCnt = 0, strikeCnt = 0;
    bool isOver = false;
};

const RegisterPickBonus<BonusDialogRereZeviv, BonusSceneRereZeviv> registeredBonus{kThemeId};

}
