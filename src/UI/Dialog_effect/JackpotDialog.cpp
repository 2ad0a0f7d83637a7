/*
 * Shows a jackpot amount counting up, either on a board that drops into a rain of coins or on a
 * layout panel that swells and snaps back. The static functions first test whether the art can be
 * used, then create the dialog and call `show`, which keeps it invisible for `kStartDelay`. Later
 * steps use nodes made by earlier ones, so the order of the delays matters. Both `onClose` methods
 * let the result stand for `kLingerTime` before the dialog leaves.
 */
#include "UI/Dialog_effect/JackpotDialog.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "Utils/Motion.h"

namespace casino {
namespace {

constexpr double kStartDelay = 0.2;
constexpr double kLowestSkipY = 50;
constexpr double kFadeTime = 0.2;
constexpr double kLeaveTime = 0.4;

// The numbers follow the order of the entries in `firstArt`, counted from 1.
enum Set { RoundLight = 1, CoinFall, Burst, Gleam, Board };
constexpr double kLabelScale = 0.45;

CelebrationArt firstArt() {
    constexpr double kFullScreen = 30.0 / 17;
    return {"commonEffect/jackpot_1/",
            {{"effect_1/%d.png", 14},
             {"effect_2/%d.png", 38, 12, kFullScreen},
             {"effect_3/%d.png", 18, 12, kFullScreen},
             {"effect_4/%d.png", 8},
             {"board_fall/%d.png", 14}}};
}

bool hasFirstPack() {
    return firstArt().has("effect_1/1.png");
}

CelebrationArt secondArt() {
    return {"commonEffect/jackpot_2/"};
}

// The excluded theme is refused even when the art is present; preloading and playing both ask
// here, so they agree.
bool allowsSecond(const ThemeControl& ctl) {
    constexpr int kExcludedTheme = 60;
    return ctl.theme->themeid != kExcludedTheme && secondArt().has("tip_title.png");
}

}

void JackpotDialog_1::checkLoadJackpotRes(ThemeControl&) {
    if (hasFirstPack()) firstArt().preload();
}

// False means that nothing was created and `done` will not be called.
bool JackpotDialog_1::playJackpotDialog(ThemeControl& ctl, Coins amount, Callback<> done) {
    if (!hasFirstPack()) return false;
    const CelebrationArt art = firstArt();
    create<JackpotDialog_1>(ctl, amount, art, art.endCallback(ctl, std::move(done)))->show(kStartDelay);
    return true;
}

void JackpotDialog_1::show(double delay) {
    prefix = "$";
    addToContent();
    addLayoutNodeEventListener();
    setVisible(false);
    after(delay, [this] {
        setVisible(true);
        showBiggerMask(kFadeTime, 150);
    });
    // This step creates `board_`, `roundLight_` and `winLabel`, which the steps below use; it has
    // to stay the earliest of them. With the start delay of 0.2 s the board drops at 0.35 s, the
    // count starts at 2.05 s and skipping opens at 3.35 s.
    after(delay + 0.15, [this] { dropBoard(); });
    after(delay + 0.55, [this] { quor::shakeScene({.amplitude = 7, .target = board_}); });
    after(delay + 1.45, [this] { lightBoard(); });
    after(delay + 1.85, [this] { updateLabel(20); });
    after(delay + 3.15, [this] { allowSkip(kLowestSkipY); });
}

void JackpotDialog_1::dropBoard() {
    board_ = art.play(this, Board, {.position = kCenter, .z = 2, .end = FrameEnd::Hold});
    // The light and the amount are children of the board, so they shake with it and leave with it.
    // Both start transparent, and `lightBoard` fades them in.
    roundLight_ =
        art.play(board_, RoundLight, {.position = {397.5, 226}, .end = FrameEnd::Loop, .blend = Blend::Additive});
    roundLight_->setOpacity(0);
    winLabel =
        addFaintLabel(board_, {.position = {398.5, 202}, .scale = kLabelScale, .name = "amount"}, "ziti28.fnt", "$0");

    art.play(this, Burst, {.position = kCenter, .z = 3});
    coinsFallLoop_ = art.play(this, CoinFall, {.position = kCenter, .z = 1, .end = FrameEnd::Loop});
    coinsFallLoop_->setOpacity(0);
    coinsFallLoop_->run(act::sequence(act::delay(7.0 / 12), act::fadeIn(kFadeTime)));
}

void JackpotDialog_1::lightBoard() {
    art.play(board_, Gleam, {.position = {400, 217}, .z = 2, .blend = Blend::Additive})->setScale(1.38, 1.15);
    roundLight_->run(act::fadeIn(0.5));
    winLabel->run(act::sequence(act::delay(0.1), act::fadeIn(kFadeTime)));
}

// The amount jumps to one and a half times its size, 0.675, and shrinks back to 0.45 within 0.1 s,
// which marks the skip before the dialog closes.
void JackpotDialog_1::onSkip() {
    winLabel->setScale(1.5 * kLabelScale);
    winLabel->run(act::scaleTo(0.1, kLabelScale));
    close(0);
}

void JackpotDialog_1::onClose(double) {
    quor::stopShakeScene(board_);
    roundLight_->run(act::fadeOut(kFadeTime));
    coinsFallLoop_->run(act::fadeOut(kFadeTime));
    after(kLingerTime, [this] {
        board_->run(act::moveBy(0.3, {0, 640}));
        hideMask(kFadeTime);
    });
    // The board needs 0.3 s to leave and the mask 0.2 s, so both are done before the 0.4 s run
    // out. A longer exit needs a larger `kLeaveTime`.
    finishAfter(kLingerTime + kLeaveTime);
}

void JackpotDialog_2::checkLoadJackpotRes(ThemeControl& ctl) {
    if (allowsSecond(ctl)) secondArt().preloadSounds({"win1", "win2"});
}

bool JackpotDialog_2::playJackpotDialog(ThemeControl& ctl, Coins amount, Callback<> done) {
    if (!allowsSecond(ctl)) return false;
    // `done` goes in as it is, not wrapped by `endCallback` as in the first dialog.
    create<JackpotDialog_2>(ctl, amount, secondArt(), std::move(done))->show(kStartDelay);
    return true;
}

void JackpotDialog_2::loadControls() {
    root = control("bg");
    winLabel = control<Label>("label_bg/coins");
    winLabel->setOpacity(0);
}

void JackpotDialog_2::show(double delay) {
    addToContent();
    setVisible(false);
    root->setOpacity(0);
    root->setScale(0.5);
    after(delay, [this] { open(); });
}

void JackpotDialog_2::open() {
    constexpr double kSwellTime = 1.1;
    art.playSound("win1", true);
    setVisible(true);
    showBiggerMask(kFadeTime);
    // The two actions run side by side: the panel is opaque after 0.55 s, while it grows from 0.5
    // to 1.3 over 1.1 s and then drops to 1 in 0.02 s. The shake comes in the middle of that drop.
    root->run(act::fadeIn(kSwellTime / 2));
    root->run(act::sequence(act::scaleTo(kSwellTime, 1.3), act::scaleTo(0.02, 1)));

    after(kSwellTime, [this] { art.playSound("win2"); });
    after(kSwellTime + 0.01, [] { shake(0.2, 20); });
    after(1.42, [this] {
        updateLabel(countTime());
        winLabel->run(act::fadeIn(0.3));
        addBackEmitter("lizi.plist", -1);
        addFrontEmitter("lizi.plist", 1);
    });
    after(1.92, [this] {
        allowSkip(kLowestSkipY);
        addCloseButton("");
    });
}

// The count takes 0.4 s per multiple, held between 8 and 16 s: 10 bets take 8 s, 30 take 12 s, 100
// take 16 s. Without a bet there is no multiple to form, and it takes 10 s.
double JackpotDialog_2::countTime() const {
    const Coins totalBet = themeCtr->getCurTotalBet();
    return totalBet > 0 ? std::clamp(0.4 * multipleOf(totalBet), 8.0, 16.0) : 10;
}

void JackpotDialog_2::onClose(double delay) {
    after(delay, [this] {
        art.stopSound("win1");
        stopEmitters();
    });
    after(delay + kLingerTime, [this] { hideMask(kFadeTime); });
    burstAway(*root, delay + kLingerTime, kFadeTime, kLeaveTime);
}

}
