/*
 * Plays the big wheel as a one-way chain of stages, each started by the end of the one before:
 * appear, wait for a press, spin, rest, fade out. The stop is not chosen here but read from the
 * data given at construction, so the press only starts the turn. loadControls must have run before
 * enterFreeGame, because the later stages use the panel, disc, button and wheel it sets. The
 * callback is handed control at the very end, just before the node removes itself.
 */
#include "Themes_free/RivozoVuRa/Wheels.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

namespace casino::rivozo_vu_ra {
namespace {

constexpr int kSectors = 15;
constexpr double kFirstRest = 12;
constexpr int kAppearFrom = 0, kAppearTo = 95;
constexpr double kRestShow = 80 / 60.0;
constexpr double kExitDelay = 0.5, kFade = 0.4;
constexpr double kTabletShift = 35;
constexpr int kSweepTag = 7;

}

WheelLook FreeGameWheelOz::look() {
    return {.segments = kSectors, .firstRest = kFirstRest, .spin = {.fullTurns = 6, .seconds = 6.5}};
}

FreeGameWheelOz::FreeGameWheelOz(Theme& theme, Value data, Callback<> callback)
    : LayoutNode(theme.getPic("wheel/big_wheel")), theme_(theme), data_(std::move(data)),
      callback_(std::move(callback)) {}

void FreeGameWheelOz::loadControls() {
    node->setScale(kArtScale);
    quor::exShadow(node);
    node->child("shadow")->setOpacity(0);
    if (quor::padScaleY()) node->setX(node->x() + kTabletShift);
    panel_ = control("root");
    disc_ = control("zp_zhuanpan");
    button_ = control<Control>("Button_1");
    wheel_ = create<PrizeWheel>(look(), disc_);
    // Hidden until enterStage, so the loaded layout does not show before its appear timeline
    // plays.
    panel_->setVisible(false);
}

void FreeGameWheelOz::enterFreeGame() {
    theme_.stopMusic("s0");
    theme_.stopMusic("s4");
    enterStage();
}

void FreeGameWheelOz::enterStage() {
    panel_->setVisible(true);
    const double appear = runTimeLine(kAppearFrom, kAppearTo);
    theme_.playMusic("wheel_appear");
    // The button gets its handler only once the timeline has ended, so a press during the entrance
    // cannot start a spin.
    after(appear, [this] { initEvent(); });
}

void FreeGameWheelOz::initEvent() {
    quor::addBtnEventScale(button_, call([this] { onPress(); }));
    // The tag lets onPress remove this clip; the one behind the disc carries none and keeps
    // looping during the spin.
    addThemeClip(theme_, disc_, "wheel_sweep", {.end = ClipEnd::Loop})->setTag(kSweepTag);
    addThemeClip(theme_, disc_->parent(), "wheel_sweep_back",
                 {.position = disc_->position(), .z = -1, .end = ClipEnd::Loop});
    addThemeClip(theme_, button_, "button_sweep", {.end = ClipEnd::Loop})->setTag(kSweepTag);
}

void FreeGameWheelOz::onPress() {
    theme_.playMusic("wheel_spin");
    for (int burst : range(1, 2))
        addThemeParticles(theme_, button_->parent(), fmt::format("wheel/click{}", burst),
                          {.position = button_->position()});
    disc_->removeChildByTag(kSweepTag);
    button_->removeChildByTag(kSweepTag);
    // One press per wheel: a second would start another spin and lead to onRest twice.
    button_->setTouchEnabled(false);
    button_->setBright(false);
    theme_.playMusic("wheel_spinbgm", false, true);
    const std::optional<int> stop = data_["theme_free_spin_game"].optInt();
    // Without a stop the disc stays, and the wheel still closes.
    if (!stop) return onRest();
    // The stop is passed on one higher, so a reply of 4 spins to 5.
    wheel_->spin(*stop + 1, call([this] { onRest(); }));
}

void FreeGameWheelOz::onRest() {
    theme_.stopMusic("wheel_spinbgm");
    theme_.playMusic("wheel_spin_end");
    addThemeClip(theme_, disc_->parent(), "wheel_win", {.position = disc_->position(), .end = ClipEnd::Hold});
    // 80 / 60.0 is about 1.33 s; with the 0.5 s delay and 0.4 s fade, the callback comes about
    // 2.23 s after the rest.
    after(kRestShow, [this] { exitStage(); });
}

void FreeGameWheelOz::exitStage() {
    // Only the first call gets past this, as the callback is taken out of its member and can run
    // just once.
    if (std::exchange(isExit_, true)) return;
    run(act::sequence(act::delay(kExitDelay), act::fadeOut(kFade), act::hide(), call([this] {
                          callback_.take()();
                          removeFromParent();
                      })));
}

}
