/*
 * Runs the prize wheel that both looks of the daily bonus share, and holds the helpers that pay
 * the bonus and leave the screen. open() adds the dialog, and after a second calls blink() and
 * lets the button be tapped. A tap calls onSpin() and then spin(), whose last step calls onWin();
 * subclasses fill in those three hooks. The result is known before the disc moves, because the
 * angle is worked out from the bonus data. open() stops the background music and
 * finishDailyBonus() starts it again, so each opened dialog has to end there.
 */
#include "UI/Footer/DailyBonusDialog.h"

#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Model/User.h"
#include "UI/Footer/FirstGenDailyBonus.h"
#include "UI/Footer/SecondGenDailyBonus.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"

#include <algorithm>

namespace casino {
namespace {

// Five full turns, which also keep the fast stretch in spin() positive: it turns by the target
// less 780 degrees.
constexpr double kWholeTurns = 1800;
constexpr double kLastStretch = 120;
constexpr double kBeat = 0.2;
constexpr const char* kTick = "game5";

/// Five rounds of a chase in which the light comes on after `before` beats, and five of blinking all together.
Action chase(int before, int afterwards) {
    const Action flash = act::sequence(act::show(), act::delay(kBeat), act::hide());
    // A chase round lasts before + 1 + afterwards beats. Callers pass values that add up to 3, so
    // each round takes 4 beats, or 0.8 seconds, and the lights reach the common blinking together.
    return act::forever(
        act::repeat(act::sequence(act::delay(kBeat * before), flash, act::delay(kBeat * afterwards)), 5), act::hide(),
        act::delay(kBeat), act::repeat(act::sequence(flash, act::delay(kBeat)), 5));
}

}

const List<Coins>& streakAmounts() {
    static const List<Coins> amounts{10'000, 20'000, 30'000, 40'000, 50'000, 60'000, 100'000};
    return amounts;
}

int streakDayOf(const DailyBonus& bonus) {
    // The day is recovered from the amount, so the seven amounts must stay distinct. A bonus of
    // 30,000 means day 3, and an amount not in the list counts as day 1.
    return streakAmounts().indexOf(bonus.returnBonus).value_or(1);
}

void payDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus, NodeArg button) {
    // This tells the server, so a caller that has already collected the bonus must not come
    // through here again.
    footer.collectDailyBonus(bonus);
    quor::flyCoinsOnButton(button, bonus.dailyBonus);
    User::getInstance().notePaidAhead(bonus.dailyBonus);
    LoginControl::getInstance().addLog("K0V", std::to_string(bonus.dailyBonus));
}

void finishDailyBonus() {
    LobbyControl::getInstance().showDialog();
    quor::playBackgroundMusic();
}

Owned<DailyBonusDialog> DailyBonusDialog::make(Look look, LobbyFooterControl& footer, const DailyBonus& bonus) {
    if (look == Look::Wheel) return create<SecondGenDailyBonus>(footer, bonus);
    return create<FirstGenDailyBonus>(footer, bonus);
}

void DailyBonusDialog::loadControls() {
    root = control("dailybonus");
    wheel = root->descendant("zhuanpan");
    // The group and the disc inside it have the same name, so the disc is looked up from the
    // group.
    disc = wheel->child("zhuanpan");
    spinButton = wheel->descendant("anniu");
    pointer_ = wheel->descendant("baizhen");
    wheel->descendant("zhengzhao")->setOpacity(0);
    blockBackKey();
    ctl.showsDailyBonus(*this);
}

void DailyBonusDialog::open(int lastFrame) {
    addToScene();
    showBiggerMask();
    runTimeLine(0, lastFrame);
    quor::stopBackgroundMusic();
    quor::playMusic("game4");
    quor::loadMusic(kTick);
    after(1, [this] {
        blink();
        const auto tapped = [this] {
            // Removing the listener first means that a second tap cannot start another spin.
            spinButton->removeAllListeners();
            onSpin();
            spin();
        };
        spinButton->addTouchListener({.ended = call(tapped), .insideOnly = true, .isButton = true});
    });
}

double DailyBonusDialog::getDestinedAngle() const {
    const List<Coins>& table = economy().DAILY_BONUS;
    // An amount that no segment has stops on the next lower one, or else on the lowest.
    Coins shown = std::ranges::min(table);
    // With segments of 1000, 5000 and 20000, a bonus of 7000 shows as 5000, and one of 500 as
    // 1000.
    for (const Coins amount : table)
        if (amount <= data.baseBonus) shown = std::max(shown, amount);
    List<int> segments;
    for (int segment : table.indices())
        if (table[segment] == shown) segments.push(segment);
    // Several segments may carry the amount, and the clock picks among them. Lists count from 1,
    // hence the + 1 and the - 1: segment 4 of 12 lies at 90 degrees.
    return (segments[floorMod(unixTime(), segments.size()) + 1] - 1) * 360.0 / table.size();
}

void DailyBonusDialog::spin() {
    // The angle is asked for once and kept, because a later call could pick another segment with
    // the same amount.
    const double target = kWholeTurns + getDestinedAngle();
    const Action sound = call([] { quor::playMusic(kTick); });
    const auto swing = [](double out, double far, double back, double near) {
        return act::sequence(act::rotateTo(out, far), act::rotateTo(back, near));
    };
    // The pointer runs its motion on its own while the disc's sequence moves on to its next step.
    const auto ticking = [this](Action motion) { return call([this, motion] { tickPointer(motion); }); };

    // These turns add up to the target less 120 degrees: 60, then the target less 780, then 180,
    // 180 and 240. Setting the rotation outright afterwards gives the last stretch an exact start.
    std::vector<Action> steps{
        act::rotateBy(0.2, 30),
        act::rotateBy(2.0 / 15, 30),
        act::rotateBy((target - 780) / 450, target - 780),
        act::rotateBy(0.6, 180),
        ticking(act::forever(sound, swing(0.1, -30, 0.02, -7.5))),
        act::rotateBy(0.8, 180),
        act::rotateBy(1.6, 240),
        call([this, target] { disc->setRotation(target - kLastStretch); }),
        ticking(act::sequence(sound, swing(0.1, -30, 0.02, 0))),
    };
    // Eight turns of 15 degrees cover the last 120, each slower than the one before, from 2/15 to
    // 9/15 of a second. The pointer ticks after every odd step, once per 30 degrees.
    for (int step : range(1, 8)) {
        steps.push_back(act::rotateBy((step + 1) / 15.0, kLastStretch / 8));
        if (step % 2 == 1) steps.emplace_back(ticking(act::sequence(sound, swing(0.15, -40, 0.1, 0))));
    }
    steps.emplace_back(call([this] {
        quor::playMusic("game8");
        wheel->descendant("zhengzhao")->run(act::fadeIn(0.5));
        onWin();
    }));

    // The turns are relative, so the disc has to start from 0 to stop at the target.
    disc->setRotation(0);
    disc->run(act::sequence(std::move(steps)));
    after(0.1, ticking(act::forever(swing(0.05, -30, 0.01, -15), sound)));
}

void DailyBonusDialog::tickPointer(Action motion) {
    constexpr double kReturnSpeed = 1500;
    // This is what ends an endless ticking motion. The pointer then returns to 0 at a steady
    // speed, taking 0.02 seconds from -30 degrees, so the new motion starts upright.
    pointer_->stopAllActions();
    pointer_->run(act::sequence(act::rotateTo(std::abs(pointer_->rotation()) / kReturnSpeed, 0), std::move(motion)));
}

void DailyBonusDialog::blinkRimLights() {
    for (int light : range(1, kRimLights)) {
        // Odd rim lights flash on beat 1 of a round and even ones on beat 3. The wheel lights
        // below take beats 2 and 4, so the light jumps between the two rings if both are started
        // together.
        const int late = light % 2 == 0;
        wheel->descendant("zhuanpantuo")->child(std::to_string(light))->run(chase(2 * late, 3 - 2 * late));
    }
}

void DailyBonusDialog::blinkWheelLights() {
    for (int light : range(1, kWheelLights)) {
        const int late = light % 2 == 0;
        wheel->child(std::to_string(light))->run(chase(2 * late + 1, 2 - 2 * late));
    }
}

void DailyBonusDialog::pressSpinButton(int from, int to, std::string picture) {
    after(runTimeLine(from, to), [this, picture = std::move(picture)] {
        spinButton.as<Sprite>()->setPicture(picture);
        spinButton->child("spin")->setVisible(false);
    });
}

Ref<Node> DailyBonusDialog::playWinFrames(int count, double fps, Blend blend) {
    return Display::addSelfFrameAnimation(wheel, "dailybonus/zhongjiang/%d.png", disc->position(), count, fps,
                                          {.blend = blend})
        .sprite;
}

}
