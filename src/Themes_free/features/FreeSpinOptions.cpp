/*
 * Halts a spin's result at its "free_spins_game" step to let the player choose a free-spin option.
 * The feature waits for the scatters, then puts up a `DuzeveFreeGame`. That screen arms its
 * buttons once and accepts one choice, which it sends to the server and writes into the result as
 * a count of spins. After its exit it calls `done`, which for a spin is the theme's `handOn`.
 */
#include "Themes_free/features/FreeSpinOptions.h"

#include "Commands.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "UI/common/Scene.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

#include <cmath>

namespace casino {

namespace {

constexpr double kPressedScale = 0.97;
// For the effects of the start-button form; the flash over an option takes its rate from the
// rules.
constexpr double kFlashFps = 12;
void setHeaderZ(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

}

void FreeSpinOptions::onInit() {
    theme.defineStep("free_spins_game", [this](Value& rets) { free_spins_game(rets); });
}

void FreeSpinOptions::free_spins_game(Value& rets) {
    // Removed before the wait, so the result no longer holds this step when `handOn` is called.
    rets.erase("free_spins_game");
    double wait = rules_.scatterWait;
    // Each scatter's time replaces the one before: with 1, 1.5 and 1.2 seconds the wait is 1.2.
    // Without the hook, or without scatters, `scatterWait` stands.
    for (CellPos pos : theme.ctl->specials.s.cells())
        if (animateScatter) wait = animateScatter(pos);
    theme.after(wait, [this] { open(theme.call([this] { theme.handOn(); })); });
}

void FreeSpinOptions::offerAgain(Callback<> done) {
    open(std::move(done));
}

void FreeSpinOptions::open(Callback<> done) {
    // Needs both the rules for that form and a hook that says yes; otherwise the option buttons
    // come up.
    const bool maxGame = rules_.maxGame && offersMaxGame && offersMaxGame();
    const auto game = create<DuzeveFreeGame>(theme, rules_, maxGame, std::move(done), theme.call([this](int option) {
        if (chosen) chosen(option);
    }));
    game->setY(rules_.offsetY);
    // Runs after the offset is set, so it may move the screen as well.
    if (dress) dress(*game);
    game->show();
}

// `rules` is kept by reference, so the `FreeSpinOptions` that owns it has to outlive the screen.
DuzeveFreeGame::DuzeveFreeGame(Theme& owner, const FreeSpinOptions::Rules& rules, bool maxGame, Callback<> done,
                               Callback<void(int)> chosen)
    : LayoutNode(owner.getPic(rules.folder + rules.layout)), theme(owner), rules_(rules),
      csbPath(owner.getPic(rules.folder)), callback(std::move(done)), onChosen(std::move(chosen)), gameType2(maxGame) {}

void DuzeveFreeGame::loadControls() {
    root_ = control(rules_.buttons);
    for (int index : range(1, static_cast<int>(rules_.spins.size()))) {
        const Ref<Node> face = root_->descendant(
            rules_.faces.empty() ? fmt::format("btn_{}", index) : rules_.faces[static_cast<std::size_t>(index - 1)]);
        faces.push_back(face);
        // The face is what gets dimmed and flashed over; the button is what takes the touches.
        // They are the same node unless `touchTarget` names a child.
        buttons.push_back(rules_.touchTarget ? face->descendant<Control>(*rules_.touchTarget) : face.as<Control>());
        if (rules_.buttonEffects) playButtonEffect(*face, index);
    }
    if (rules_.glows) {
        for (int index : range(1, static_cast<int>(rules_.spins.size()))) {
            const Ref<Node> tip = root_->descendant(fmt::format(fmt::runtime(rules_.glows->name), index));
            tipList.push_back(tip);
        }
        after(rules_.glows->startAfter, [this] { beginPlayBlinkLoop(); });
    }
    if (!rules_.maxGame) return;
    const FreeSpinOptions::MaxGame& max = *rules_.maxGame;
    // One of the two panels shows, never both.
    control(max.choices)->setVisible(!gameType2);
    control(max.panel)->setVisible(gameType2);
    startButton = control<Control>(max.panel + "/" + max.button);
    for (const std::string& effect : max.effects)
        control(max.panel + "/" + effect)->setVisible(false);
}

void DuzeveFreeGame::playButtonEffect(Node& face, int index) {
    const FreeSpinOptions::ButtonEffects& effects = *rules_.buttonEffects;
    Sprite& effect = *face.descendant<Sprite>(effects.sprite);
    effect.setBlend(Blend::Additive);
    // Filled in two stages: for option 2, "effect_{}/%d.png" becomes "effect_2/%d.png" here, and
    // "%d" is left for the frame's number.
    playSelfFrameAnimation(effect, {.pattern = csbPath + fmt::format(fmt::runtime(effects.pattern), index),
                                    .count = effects.frames,
                                    .fps = effects.fps,
                                    .end = FrameEnd::Loop});
}

void DuzeveFreeGame::darkenTips() {
    // After the entry, whose timeline sets what every node shows.
    for (const Ref<Node>& tip : tipList) {
        tip->setCascadeOpacity(true);
        tip->setOpacity(0);
        // Opacity 0 is the resting state between blinks, and `setTipListVisible` relies on it.
        tip->setVisible(false);
    }
}

// Brings back only a glow that is in mid-blink, since the others are at opacity 0. `tipsShown`
// keeps blinks that start during a press hidden too.
void DuzeveFreeGame::setTipListVisible(bool visible) {
    tipsShown = visible;
    for (const Ref<Node>& tip : tipList)
        tip->setVisible(visible && tip->opacity() > 0);
}

void DuzeveFreeGame::beginPlayBlinkLoop() {
    const FreeSpinOptions::Glows& glows = *rules_.glows;
    // One blink takes 0.8 + 0.6 + 1 = 2.4 seconds by default, less than the 3.4 between starts.
    // With a shorter `every`, two fades could run on the same tip at once.
    const auto blink = [this, glows] {
        const Ref<Node> tip = tipList[rng().between(1, static_cast<int>(tipList.size())) - 1];
        tip->setVisible(tipsShown);
        tip->run(act::sequence(act::fadeTo(glows.fadeIn, glows.opacity), act::delay(glows.hold),
                               act::fadeTo(glows.fadeOut, 0)));
    };
    run(act::forever(act::sequence(call(blink), act::delay(glows.every))));
}

void DuzeveFreeGame::show() {
    if (rules_.showDelay > 0) {
        setVisible(false);
        after(rules_.showDelay, [this] { enter(); });
    } else {
        enter();
    }
    // Starts at once, even while `showDelay` still keeps the screen hidden.
    if (!rules_.music.empty()) theme->playMusic(rules_.music, false, true);
    if (!rules_.raisesHeader) {
        quor::scene()->addChild(this, rules_.screenZ);
        return;
    }
    // The header can only come above a screen of the layer that holds it.
    setRaisedZ(rules_.raisedZ);
    Scene::current()->layer()->addChild(this, rules_.screenZ);
}

// With `armAfter` set, the frame event is not listened to. Otherwise the event and the timer both
// stay in place, and `initEvent` ignores whichever comes second.
void DuzeveFreeGame::enter() {
    setVisible(true);
    runTimeLine(rules_.enter.from, rules_.enter.to);
    if (rules_.armAfter) {
        after(*rules_.armAfter, [this] { initEvent(); });
        return;
    }
    // The buttons answer from the entry's frame event on; a timeline without one arms them as it ends.
    currentTimeLine->onFrameEvent(call([this](const std::string&) { initEvent(); }));
    // For the default frames 0 to 15 this is 15 / 60 = 0.25 seconds.
    after(rules_.enter.seconds(), [this] { initEvent(); });
}

void DuzeveFreeGame::initEvent() {
    // A second run would clear `isSelect` and so let another choice through.
    if (std::exchange(armed, true)) return;
    isSelect = false;
    darkenTips();
    if (gameType2) return initMaxEvent();
    for (int index : range(1, static_cast<int>(buttons.size()))) {
        Control& button = *buttons[index - 1];
        button.setTouchEnabled(true);
        button.onTouch(call([this, index, &button](TouchPhase phase) {
            switch (phase) {
            case TouchPhase::Began:
                setTipListVisible(false);
                button.setScale(kPressedScale);
                quor::playMusic("game2");
                break;
            case TouchPhase::Ended:
                // Reset before the check below, so that a refused button does not stay at its
                // pressed size.
                button.setScale(1);
                // Two fingers can press two options at once; the first release wins.
                if (std::exchange(isSelect, true)) return;
                if (!rules_.chooseSound.empty()) theme->playMusic(rules_.chooseSound);
                onEveShowResult(index);
                break;
            case TouchPhase::Cancelled:
                setTipListVisible(true);
                button.setScale(1);
                break;
            case TouchPhase::Moved: break;
            }
        }));
    }
}

// `index` counts from 1, as the server is told it, while the vectors count from 0. With the
// default rules option 2 sends 2 and writes 11 free spins.
void DuzeveFreeGame::onEveShowResult(int index) {
    const Ref<Node> chosen = faces[index - 1];
    if (!rules_.flash.empty()) {
        const Ref<Sprite> flash =
            addFrameAnimation(root_, {.pattern = csbPath + rules_.flash,
                                      .count = rules_.flashFrames,
                                      .fps = rules_.flashFps.value_or(FrameAnimation{}.fps),
                                      .position = chosen->position() + Vec2{rules_.flashShift, rules_.flashLift},
                                      .end = rules_.flashLoops ? FrameEnd::Loop : FrameEnd::Hold,
                                      .blend = rules_.flashAdditive ? Blend::Additive : Blend::Normal})
                .node;
        if (rules_.flashFadesAfter) flash->run(act::sequence(act::delay(*rules_.flashFadesAfter), act::fadeOut(0.3)));
        if (rules_.flashScale != 1) flash->setScale(rules_.flashScale);
        if (rules_.flashZ) flash->setZOrder(*rules_.flashZ);
    }
    // Locked right away, because the screen stays up through `closeDelay` and its exit.
    for (const Ref<Control>& button : buttons)
        button->setTouchEnabled(false);
    for (const Ref<Node>& face : faces)
        if (face != chosen) dim(*face);
    theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", index}}));
    // Without a result in hand, only the server is told.
    if (theme->ctl->rets) theme->ctl->rets.set("free_spins", rules_.spins[index - 1]);
    if (onChosen) onChosen(index);
    onEveExit();
}

// Three ways to the dimmed colour: at once without a time, a smooth tint without steps, or else a
// chain of equal waits, each followed by a jump in colour.
void DuzeveFreeGame::dim(Node& face) {
    if (rules_.dimTime <= 0) return face.setColor(rules_.dimmed);
    if (rules_.dimSteps <= 0) {
        face.run(act::tintTo(rules_.dimTime, rules_.dimmed));
        return;
    }
    const Color from = face.color();
    std::vector<Action> steps;
    for (int step : range(1, rules_.dimSteps)) {
        // From 255 to 200 in 3 steps, the shares 1/3, 2/3 and 1 give 237, 218 and 200. The last
        // share is exactly 1, so the end colour is met.
        const double share = static_cast<double>(step) / rules_.dimSteps;
        const auto towards = [share](std::uint8_t a, std::uint8_t b) {
            // `b - a` is worked out as an int, so it can be negative when the colour darkens.
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
        };
        const Color shade{towards(from.r, rules_.dimmed.r), towards(from.g, rules_.dimmed.g),
                          towards(from.b, rules_.dimmed.b), from.a};
        steps.push_back(act::delay(rules_.dimTime / rules_.dimSteps));
        steps.emplace_back(face.call([&face, shade] { face.setColor(shade); }));
    }
    face.run(act::sequence(std::move(steps)));
}

// Moves the header and, if the rules ask for it, the footer. The exit calls it with 0 to lower
// them again.
void DuzeveFreeGame::setRaisedZ(int z) {
    setHeaderZ(z);
    if (rules_.raisesFooter && theme->ctl && theme->ctl->footer) theme->ctl->footer->setZOrder(z);
}

// The start form's counterpart to the option buttons; it shares `isSelect`, so it too accepts one
// release.
void DuzeveFreeGame::initMaxEvent() {
    Control& button = *startButton;
    button.setTouchEnabled(true);
    button.onTouch(call([this, &button](TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began: quor::playMusic("game2"); break;
        case TouchPhase::Ended:
            if (std::exchange(isSelect, true)) return;
            onEveShowResult_2();
            break;
        case TouchPhase::Cancelled: button.setScale(1); break;
        case TouchPhase::Moved: break;
        }
    }));
}

// Sends the form's own value and spins in place of an option's, by default 4 and 5. The effects
// hidden in `loadControls` appear now.
void DuzeveFreeGame::onEveShowResult_2() {
    const FreeSpinOptions::MaxGame& max = *rules_.maxGame;
    startButton->setTouchEnabled(false);
    startButton->setColor(rules_.dimmed);
    theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", max.value}}));
    if (theme->ctl->rets) theme->ctl->rets.set("free_spins", max.spins);
    for (const std::string& name : max.effects) {
        const Ref<Sprite> effect = control<Sprite>(max.panel + "/" + name);
        effect->setVisible(true);
        playSelfFrameAnimation(
            *effect,
            {.pattern = csbPath + rules_.flash, .count = max.effectFrames, .fps = kFlashFps, .end = FrameEnd::Loop});
    }
    onEveExit();
}

void DuzeveFreeGame::onEveExit() {
    after(rules_.closeDelay, [this] {
        double leaving = rules_.exit.seconds();
        if (rules_.fadeOut) {
            leaving = *rules_.fadeOut;
            // Lets the fade reach the children as well.
            node->setCascadeOpacity(true);
            node->run(act::fadeOut(leaving));
            if (LayoutNodeMask) fadeMask(leaving, 0);
        } else {
            runTimeLine(rules_.exit.from, rules_.exit.to);
        }
        after(leaving, [this] {
            if (rules_.raisesHeader) setRaisedZ(0);
            // Runs after the header is lowered and while the screen is still in place. The removal
            // comes last, because it may release this object.
            callback.take()();
            removeFromParent();
        });
    });
}

}
