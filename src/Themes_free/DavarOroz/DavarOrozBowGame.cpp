/*
 * Plays a bonus round on three pages of one layout: a start page, a board of targets to shoot at,
 * and a page that pays the prize. init builds the layout and has to run before either entry point,
 * and a round with saved picks skips the start page and rebuilds its board. RevealPickRecord holds
 * picks, multiplier, win and outcomes, while the methods here animate what it says and save after
 * a picked outcome. Control moves on through timers on layer_, whose delays come from the methods
 * that start the animations, and boolean flags keep a repeated tap from starting a step twice.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/DavarOroz/ThemeDavarOroz.h"
#include "Themes_free/features/RevealPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Scene.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

namespace casino::davar_oroz {

namespace {

constexpr int kTargetCount = 18, kBowZ = 15, kFlyZ = 12, kLightZ = 10, kBoardZ = 1, kHeaderZ = 2;
constexpr double kStageFade = 0.4, kShow = 0.3;
// Frame counts at sixty a second, matching the timelines run to 85 and 115, so the buttons answer
// once their page has finished arriving.
constexpr double kStartArmed = 85 / 60.0, kCollectArmed = 115 / 60.0;
// kFlyBack is 0.3 s longer than kFlight, which lets the burst at the label show before its number
// changes.
constexpr double kShot = 2.2, kAfterShot = 1.5, kBoardCloses = 3.5, kEndingAni = 0.6, kFlight = 0.5, kFlyBack = 0.8;
constexpr double kPageOut = 0.2, kCollectFade = 0.4, kRollSeconds = 1, kTick = 1.0 / 6;
constexpr double kShotAcross = 0.2, kShotDown = 0.3, kShotRise = 320, kAnimation4 = 1.2;
constexpr Color kGrey = Color::grey(155);
const Vec2 kBoardCentre{640, 360};
const Vec2 kCollectShift{80, 20};

// Gives null when the theme is of another class, so the callers test the result and skip the
// machine's effects.
ThemeDavarOroz* machineOf(Theme* theme) {
    return dynamic_cast<ThemeDavarOroz*>(theme);
}

}

/// Arrows at eighteen targets: each pick reveals the next outcome that the server has listed.
class DavarOrozBowGame final : public BonusGame {
public:
    explicit DavarOrozBowGame(const BonusGameContext& context) : BonusGame(context), record_(data) {}

    void enterBonusGame() override {
        stopMachineMusic();
        quor::exShadow(layer_->node);
        if (const Ref<Node> shadow = layer_->findControl("shadow")) shadow->setOpacity(0);
        enterStart();
    }

    void resumeBonusGame() override {
        stopMachineMusic();
        // With no target picked yet there is nothing to rebuild, so the round begins at the start
        // page as a new one does.
        if (record_.clicked().empty())
            enterStart();
        else
            enterGame(true);
    }

private:
    // One place on the board. picked is set by a tap or by recovery and decides which places
    // showOtherItemResult opens at the end.
    struct Target {
        Ref<Node> node;
        int index = 0;
        bool picked = false;
    };

    void init() override {
        // Defaults are filled in and saved before anything is shown, so a round left on the start
        // page already has a complete record.
        record_.fillDefaults();
        saveBonus();
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game/bonusgame"));
        layer_ = made;
        layer_->blockBackKey();
        layer_->node->setScale(kArtScale);
        if (const Ref<Header> header = HeaderControl::getInstance().header) {
            // The header's old order is kept because collectPrize has to put it back when the
            // round closes.
            headerZ_ = header->zOrder();
            header->setZOrder(kHeaderZ);
        }
        // In the scene's content under the raised header, so that the balance stays in view.
        Scene::current()->addNode(made, kBoardZ);
        if (const Ref<Node> shadow = layer_->findControl("shadow")) {
            // Stretches the shadow to 2400 by 1200 whatever its picture's size: one 100 wide is
            // scaled by 24. The lower bound of 1 prevents a division by zero for an empty node.
            shadow->setScale(2400 / std::max(shadow->size().width, 1.0), 1200 / std::max(shadow->size().height, 1.0));
            shadow->setOpacity(0);
        }
        // All three pages sit in the same layout, so they start hidden and each is shown by the
        // step that enters it.
        for (const char* page : {"node_start", "node_game", "node_collect"})
            layer_->setShown(std::string("root/") + page, false);
        initGameDialog();
    }

    // Picks the track by whether free spins are running; collectPrize makes the same choice when
    // it starts the machine's music again.
    void stopMachineMusic() { theme->stopMusic(theme->inFreeSpins() ? "s0" : "s4"); }
    ThemeDavarOroz* machine() const { return machineOf(theme.get()); }
    Ref<Node> page(std::string_view name) const { return layer_->control(std::string("root/") + std::string(name)); }
    Ref<Node> game() const { return page("node_game"); }

    // The start page.

    void enterStart() {
        layer_->runTimeLine(0, 85);
        page("node_start")->setVisible(true);
        if (ThemeDavarOroz* owner = machine())
            owner->showBoardEffects({{.name = "tanban_bonus_jiesuan",
                                      .frame = 30,
                                      .parent = page("node_start")->descendant("tb_freespin")}});
        theme->playMusic("s2");
        // The button gets its handler only after the entrance timeline, so an early tap does
        // nothing.
        layer_->after(kStartArmed, [this] {
            layer_->onClick("Button_5", [this] {
                // The page stays on screen while it fades for 0.4 s, and a second tap in that time
                // would otherwise enter the board twice.
                if (std::exchange(started_, true)) return;
                theme->playMusic("game2");
                page("node_start")->setCascadeOpacity(true);
                page("node_start")->run(act::sequence(act::fadeOut(kStageFade), act::hide()));
                layer_->after(kStageFade, [this] { enterGame(false); });
            });
        });
    }

    // The board.

    void initGameDialog() {
        // Targets are pushed in index order from 1 to 18, and clickItem and recovery look them up
        // by that same index, so the order must not change.
        for (int index : range(1, kTargetCount)) {
            Target target{.node = game()->descendant(fmt::format("b{}", index)), .index = index};
            for (const char* part : {"b_ba1", "b_ba2", "b_ba3", "b_ba4", "b_ba5", "b_ba6", "b_up", "b_up_grey",
                                     "b_picks", "b_picks_grey", "coins", "picks"})
                target.node->descendant(part)->setVisible(false);
            // These two parts make up the closed target; b_ba2 is also the face that arm makes
            // tappable and that a shot hides.
            target.node->descendant("b_ba1")->setVisible(true);
            target.node->descendant("b_ba2")->setVisible(true);
            targets_.push(target);
        }
        total_ = game()->descendant<Label>("b_total_str");
        total_->setText(revealTotalText(record_.curWin()));
        openUpdate();
    }

    // Shows the board, either fresh or rebuilt from the record. A fresh one plays its entrance,
    // lights the targets at 1 s, swaps the prompt for the total at 2.8 s and takes taps from 3 s.
    // A rebuilt one jumps to the end of the timeline and is ready after 0.3 s.
    void enterGame(bool recovery) {
        theme->playMusic("s5");
        if (ThemeDavarOroz* owner = machine()) owner->resetTarget();
        const Ref<Node> board = game();
        board->setVisible(true);
        game()->descendant<Label>("picks_left")->setText(std::to_string(record_.picksLeft()));
        game()->descendant<Label>("multiplier")->setText(multiplierText(record_.multiplier()));
        total_->setText("$" + quor::int2String(record_.curWin()));
        const Ref<Node> prompt = game()->descendant("b_pick");
        const List<Ref<Node>> totals = {game()->descendant("b_total"), total_.as<Node>()};
        // The total shares its moment with the prompt: it stays invisible until the prompt fades
        // out.
        for (const Ref<Node>& node : totals)
            node->setOpacity(0);
        if (recovery) {
            layer_->node->setOpacity(0);
            layer_->node->run(act::fadeIn(0.2));
            layer_->runTimeLine(60);
            // Recovery goes through the picks in the order they were recorded, because each call
            // to recover takes the next outcome from the list; another order would put outcomes on
            // the wrong targets.
            for (const int index : record_.clicked())
                if (targets_.has(index)) recover(targets_[index]);
            layer_->after(
                0.3,
                [this, prompt, totals] {
                    prompt->run(act::fadeOut(0.6));
                    for (const Ref<Node>& node : totals)
                        node->run(act::fadeIn(0.6));
                    arm();
                },
                prompt);
            return;
        }
        layer_->runTimeLine(0, 60);
        layer_->after(1, [this] {
            for (Target& target : targets_)
                showStartLight(target);
            theme->playMusic("w_bonus_picktarget");
            for (const double x : {560.0, 720.0})
                addThemeParticles(*theme, game(), "particle/pick_target", {.position = {x, 660}, .z = kLightZ});
        });
        layer_->after(
            2.8,
            [prompt, totals] {
                prompt->run(act::fadeOut(1));
                for (const Ref<Node>& node : totals)
                    node->run(act::fadeIn(1));
            },
            prompt);
        layer_->after(3, [this] { arm(); });
    }

    void showStartLight(Target& target) {
        addThemeClip(*theme, target.node->descendant("ani_node"), "bazi_daidaiji", {.z = kLightZ});
    }

    void arm() {
        // Targets opened by recovery get a handler too, but their picked flag makes clickItem
        // ignore it.
        for (Target& target : targets_) {
            const Ref<Node> face = target.node->descendant("b_ba2");
            if (const Ref<Control> button = face.as<Control>())
                button->onClick(layer_->call([this, index = target.index] { clickItem(index); }));
        }
        addBowAniOne();
    }

    void clickItem(int index) {
        Target& target = targets_[index];
        // isClicking_ blocks the whole board during a shot, and picked blocks a single target for
        // the rest of the round.
        if (isClicking_ || target.picked) return;
        isClicking_ = target.picked = true;
        // The pick is spent before the arrow flies, so the counter drops at the tap and not when
        // the target opens.
        record_.spendPick();
        game()->descendant<Label>("picks_left")->setText(std::to_string(record_.picksLeft()));
        const double shot = addBowAniTwo(target);
        layer_->after(shot, [this, index] { showResult(targets_[index], true); });
        // Runs 1.5 s after the result, when an outcome of extra picks is already in the record. A
        // shot with the last pick that wins two more therefore carries on instead of ending the
        // round.
        layer_->after(shot + kAfterShot, [this] {
            if (record_.picksLeft() > 0) {
                addBowAniOne();
                isClicking_ = false;
                return;
            }
            // isClicking_ stays set on this path, so no tap gets through while the remaining
            // targets open and the board waits 3.5 s to close.
            showOtherItemResult();
            layer_->after(kBoardCloses, [this] { exitGame(); });
        });
    }

    // Opens a target with the next outcome from the picked or the leftover list. Both kinds share
    // the reveal, but leftovers are tinted grey and stop before the record is touched, so they
    // never change the win, the multiplier or the picks.
    void showResult(Target& target, bool picked) {
        const std::optional<RevealOutcome> outcome = picked ? record_.nextPicked() : record_.nextLeft();
        // Past the end of the server's list a place stays closed.
        if (!outcome) return;
        const Ref<Node> node = target.node;
        const auto reveal = [node, picked](std::string_view part) {
            Ref<Node> shown = node->descendant(part);
            if (!picked) {
                // The tint has to cascade, or parts built from child nodes would keep their full
                // colour.
                shown->setCascadeColor(true);
                shown->setColor(kGrey);
            }
            quor::spFadeIn(shown, kShow);
            return shown;
        };
        switch (outcome->kind) {
        case RevealKind::Coins: reveal("coins").as<Label>()->setText(FONTS::formatFull(outcome->value)); break;
        case RevealKind::Multiplier: reveal("b_up"); break;
        case RevealKind::Picks:
            reveal("picks").as<Label>()->setText("+" + std::to_string(outcome->value));
            reveal("b_picks");
            break;
        }
        if (!picked) return;
        // The record takes the outcome first, since the total, the multiplier and the pick count
        // shown below are read back from it.
        record_.reveal(target.index, *outcome);
        switch (outcome->kind) {
        case RevealKind::Coins: toNum(record_.curWin()); break;
        case RevealKind::Multiplier:
            // The number changes when the flying particles have arrived, 0.8 s on, and is read
            // from the record at that moment.
            layer_->after(addFlyToMultiplier(target), [this] {
                game()->descendant<Label>("multiplier")->setText(multiplierText(record_.multiplier()));
            });
            break;
        case RevealKind::Picks:
            layer_->after(addFlyToPicksLeft(target), [this] {
                game()->descendant<Label>("picks_left")->setText(std::to_string(record_.picksLeft()));
            });
            break;
        }
        // The end mark is set before saving, so a round whose last pick is done is stored as such
        // together with its outcome.
        record_.markEndWhenDue();
        saveBonus();
    }

    // Rebuilds one opened target without a shot. The record isn't told of the outcome again,
    // because the saved win, multiplier and picks already include it.
    void recover(Target& target) {
        target.picked = true;
        const std::optional<RevealOutcome> outcome = record_.nextPicked();
        if (!outcome) return;
        const Ref<Node> node = target.node;
        node->descendant("b_ba2")->setVisible(false);
        node->descendant("b_ba3")->setVisible(true);
        node->descendant("b_ba4")->setVisible(true);
        switch (outcome->kind) {
        case RevealKind::Coins:
            node->descendant<Label>("coins")->setText(FONTS::formatFull(outcome->value));
            quor::spFadeIn(node->descendant("coins"), kShow);
            // The saved win is already the full total, so every coin target sets the same goal for
            // the roll.
            toNum(record_.curWin());
            break;
        case RevealKind::Multiplier:
            quor::spFadeIn(node->descendant("b_up"), kShow);
            game()->descendant<Label>("multiplier")->setText(multiplierText(record_.multiplier()));
            break;
        case RevealKind::Picks:
            node->descendant<Label>("picks")->setText("+" + std::to_string(outcome->value));
            quor::spFadeIn(node->descendant("picks"), kShow);
            quor::spFadeIn(node->descendant("b_picks"), kShow);
            game()->descendant<Label>("picks_left")->setText(std::to_string(record_.picksLeft()));
            break;
        }
    }

    void showOtherItemResult() {
        for (Target& target : targets_) {
            if (target.picked) continue;
            // The leftover targets are all struck together, and each opens when its own arrow
            // animation of 0.6 s is done.
            layer_->after(addEndingAni(target), [this, index = target.index] { showResult(targets_[index], false); });
        }
    }

    // The total rolls in sixths of a second.

    void toNum(Coins value) {
        rollTo_ = value;
        // The step is measured from the number now on screen, so a win that arrives during a roll
        // continues from there without a jump.
        rollStep_ = rollStep(shownTotal_, value, kRollSeconds);
    }

    // One endless action drives the rolls; between them tick returns at once because the shown
    // total equals its goal.
    void openUpdate() {
        total_->run(act::forever(act::sequence(act::delay(kTick), layer_->call([this] { tick(); }))));
    }

    void tick() {
        if (shownTotal_ == rollTo_ || rollStep_ == 0) return;
        shownTotal_ += rollStep_;
        // Stops an overshoot in either direction: 90 with a step of 20 towards 100 would reach 110
        // and is set to 100, which also ends the roll.
        if ((rollStep_ > 0 && shownTotal_ > rollTo_) || (rollStep_ < 0 && shownTotal_ < rollTo_)) shownTotal_ = rollTo_;
        total_->setText(revealTotalText(shownTotal_));
    }

    // The bow.

    void addBowAniOne() {
        const Ref<Clip> bow = addThemeClip(
            *theme, game(), "bonus_shejian",
            {.position = kBoardCentre, .z = kBowZ, .scale = 1, .animation = "animation1", .end = ClipEnd::Hold});
        // addBowAniTwo finds the waiting bow by this name in order to replace it.
        bow->setName("BowAniOne");
        theme->playMusic("w_arrow");
    }

    // Sends the arrow to a target and returns how long to wait before opening it. The flight takes
    // 0.2 s across and 0.3 s up or down, the hit plays for 1.2 s, and the remaining 0.5 s of the
    // 2.2 s belongs to the last animation.
    double addBowAniTwo(Target& target) {
        if (const Ref<Node> idle = game()->findChild("BowAniOne")) idle->removeFromParent();
        const Ref<Clip> shot = addThemeClip(
            *theme, game(), "bonus_shejian",
            {.position = kBoardCentre, .z = kBowZ, .scale = 1, .animation = "animation2", .end = ClipEnd::Hold});
        shot->setName("BowAniTwo");
        theme->playMusic("w_bonus_pick");
        const Ref<Node> anchor = target.node->descendant("ani_node");
        // The anchor is converted into the board's own coordinates, since the clip is a child of
        // the board while it flies. An anchor at (500, 100) gives the aim (500, 420), reached from
        // (640, 360) by way of (500, 360).
        const Vec2 aim = game()->toLocal(anchor->toWorld({})) + Vec2{0, kShotRise};
        const Ref<Node> face = target.node->descendant("b_ba2");
        shot->run(act::sequence(act::moveTo(kShotAcross, {aim.x, kBoardCentre.y}), act::moveTo(kShotDown, aim),
                                layer_->call(
                                    [shot, anchor, face] {
                                        // From here the arrow belongs to the target, and resetting
                                        // its position drops the 320 that the aim had added.
                                        shot->reparentInPlace(anchor, 1);
                                        shot->setPosition({});
                                        face->setVisible(false);
                                        shot->play("animation3");
                                        shot->after(kAnimation4, [shot] { shot->play("animation4"); });
                                    },
                                    shot)));
        return kShot;
    }

    double addEndingAni(Target& target) {
        target.node->descendant("b_ba2")->setVisible(false);
        const Ref<Clip> arrow = addThemeClip(*theme, target.node->descendant("ani_node"), "bonus_shejian",
                                             {.z = kBowZ, .scale = 1, .animation = "animation5", .end = ClipEnd::Hold});
        // Grey like the leftover outcomes, which sets these arrows apart from the player's own
        // shots.
        arrow->setColor(kGrey);
        return kEndingAni;
    }

    double addFlyToMultiplier(Target& target) {
        return addFly(target, "multiplier", [this](Vec2 at) { addMultiplierBack(at); });
    }
    double addFlyToPicksLeft(Target& target) {
        return addFly(target, "picks_left", [this](Vec2 at) { addPicksLeftBack(at); });
    }
    void addMultiplierBack(Vec2 at) {
        addThemeParticles(*theme, game(), "particle/bonus_back", {.position = at, .z = kFlyZ});
    }
    void addPicksLeftBack(Vec2 at) {
        addThemeParticles(*theme, game(), "particle/bonus_back", {.position = at, .z = kFlyZ});
    }

    // Sends particles from the middle of a target to the middle of a label, bursts there through
    // back after 0.5 s, and returns 0.8 s as the time at which the caller should change the label.
    double addFly(Target& target, std::string_view labelName, std::function<void(Vec2)> back) {
        const Ref<Node> label = game()->descendant(labelName);
        const Vec2 from =
            game()->toLocal(target.node->toWorld({target.node->size().width / 2, target.node->size().height / 2}));
        const Vec2 to = game()->toLocal(label->toWorld({label->size().width / 2, label->size().height / 2}));
        const Ref<Particles> fly =
            addThemeParticles(*theme, game(), "particle/bonus_fly", {.position = from, .z = kFlyZ});
        fly->run(act::moveTo(kFlight, to));
        fly->after(kFlight, [fly] {
            // Stopping ends the emission alone; the node stays two more seconds so that particles
            // already in the air can fade out.
            fly->stop();
            fly->after(2, [fly] { fly->removeFromParent(); });
        });
        layer_->after(kFlight, [back, to] { back(to); });
        theme->playMusic("w_bonus_fly");
        return kFlyBack;
    }

    // The collect page.

    void exitGame() {
        // Leaving is accepted once, so the collect page can't be entered twice.
        if (std::exchange(gameLeft_, true)) return;
        layer_->after(kPageOut, [this] {
            game()->setVisible(false);
            theme->stopMusic("s5");
            enterCollect();
        });
    }

    void enterCollect() {
        const Ref<Node> collect = page("node_collect");
        const Coins prize = record_.prize();
        // Above a billion the short format keeps the number within its label; exactly
        // 1,000,000,000 is still written in full.
        collect->descendant<Label>("coinsLabel")
            ->setText("$" + (prize > 1'000'000'000 ? FONTS::format(prize) : FONTS::formatFull(prize)));
        collect->descendant<Label>("label_coins")->setText(prizeFormula(record_));
        layer_->runTimeLine(0, 115);
        collect->setVisible(true);
        quor::stopBackgroundMusic();
        theme->playMusic("s3");
        if (ThemeDavarOroz* owner = machine())
            owner->showBoardEffects(
                {{.name = "tanban_bonus_jiesuan", .frame = 55, .parent = collect->descendant("Image_1_Copy")}});
        layer_->after(kCollectArmed, [this] { layer_->onClick("collect_btn", [this] { collectPrize(); }); });
    }

    void collectPrize() {
        // Guards the payout: a second tap during the coin flight would otherwise collect the prize
        // again.
        if (std::exchange(collected_, true)) return;
        theme->playMusic("game2");
        const Ref<Node> button = layer_->control("collect_btn");
        const Vec2 from = button->worldPosition() + kCollectShift;
        const Coins prize = record_.prize();
        const double flight = ctl->collectFinalCoins(quor::scene(), from, prize);
        // The page waits for the coins to land plus a sixth of a second, and the round closes
        // after another 0.4 s, when the page has faded.
        layer_->after(flight + kTick, [this] {
            page("node_collect")->setCascadeOpacity(true);
            page("node_collect")->run(act::fadeOut(kCollectFade));
        });
        layer_->after(flight + kTick + kCollectFade, [this, prize] {
            // The header can be absent, as in init, and then there is no order to restore.
            if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(headerZ_);
            theme->playMusic(theme->ctl && theme->ctl->freewin ? "s0" : "s4");
            // A local reference is taken so that the removal after finish doesn't need a member of
            // this object, which may no longer exist by then.
            Ref<LayoutNode> layer = layer_;
            finish(prize);
            layer->removeFromParent();
        });
    }

    RevealPickRecord record_;
    Ref<LayoutNode> layer_;
    List<Target> targets_;
    Ref<Label> total_;
    // What the total label shows, where it is heading and how much it gains at each tick. These
    // serve the display alone; the real win stays in the record.
    Coins shownTotal_ = 0, rollTo_ = 0, rollStep_ = 0;
    int headerZ_ = 0;
    // One-way flags for leaving the start page, leaving the board and collecting; isClicking_
    // alone is cleared again, after each shot that leaves picks.
    bool isClicking_ = false, started_ = false, gameLeft_ = false, collected_ = false;
};

// Ties the class to this theme and bonus kind while the program's static objects are being
// constructed.
const RegisterBonusGame<DavarOrozBowGame> bowGame{kThemeId, kBowGame};

}
