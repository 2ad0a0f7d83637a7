/*
 * Runs the wheel from loading to hand-over: it finds out which version of the art is present,
 * fills the segments, keeps two rings of lights moving and, after a win, opens the dialog that
 * settles the bonus. The version is read while the controls load, and the later choices of size,
 * timing and effects depend on it. From version 3 on, a seven-second light cycle restarts itself
 * until the spin or the win stops it; version 2 leaves its two light lists empty and uses the base
 * class's lights.
 */
#include "UI/Footer/SecondGenDailyBonus.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "UI/Footer/DailyBonusSettleDialog.h"
#include "UI/Screen.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

constexpr int kLights = 12;
constexpr int kSegments = 12;
constexpr int kCycleTag = 1;
constexpr double kLightBeat = 0.5;

/// After `lag` beats the light goes dark; then three times it comes on and puts out its neighbour.
void chase(Node& light, Ref<Node> neighbour, int lag) {
    const Action step =
        act::sequence(act::show(), light.call([neighbour] { neighbour->setVisible(false); }, neighbour));
    const Action interval = act::delay(1.5);
    // Both sequences run side by side. With lag 0 the light goes dark at 2 seconds and comes on at
    // 3, 4.5 and 6; with lag 2 it goes dark at 3 and comes on at 4, 5.5 and 7.
    light.run(act::sequence(act::delay(2 + lag * kLightBeat), act::hide()));
    light.run(act::sequence(act::delay(3 + lag * kLightBeat), step, interval, step, interval, step));
}

}

void addDailyBonusGlow(Node& parent, double period, double scale) {
    parent.add<Sprite>({.scale = scale, .z = -2}, "dailybonus/back_BG.png");
    for (const double turn : {360, -360}) {
        const auto rays = parent.add<Sprite>({.scale = scale, .z = -1}, "dailybonus/back_light.png");
        rays->setBlend(Blend::Additive);
        rays->run(act::forever(act::rotateBy(period, turn)));
    }
}

SecondGenDailyBonus::SecondGenDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus)
    : DailyBonusDialog("dailybonus/dailybonus_spin", footer, bonus) {}

void SecondGenDailyBonus::loadControls() {
    DailyBonusDialog::loadControls();
    DailyBonusSettleDialog::preload();
    // Has to follow the base's loading, since the layout is searched for the version, and to
    // precede hasLightCycle and isNewest, which answer from it.
    versionCode_ = readVersion();
    setShown("Particle_1", !hasLightCycle());
    if (hasLightCycle())
        for (const char* glow : {"guang1", "guang2", "guang3"})
            spinButton->child(glow)->setVisible(false);
    if (!isNewest()) return;
    // fillSegments reads the shared table, so this bonus's amounts must be there first. An empty
    // list leaves the table unchanged.
    if (!data.bonuslist.empty()) economy().DAILY_BONUS = data.bonuslist;
    fillSegments();
    arrangeDecorations();
}

int SecondGenDailyBonus::readVersion() const {
    if (files().exists("dailybonus/version_5.png")) return kNewestVersion;
    return root->findChild("version_4") ? 4 : root->findChild("version_3") ? 3 : 2;
}

void SecondGenDailyBonus::fillSegments() {
    const List<Coins>& table = economy().DAILY_BONUS;
    for (int segment : range(1, kSegments)) {
        // Segments count from 1 but the layout's names from 0, so segment 5 fills num_4 and gai_4.
        // A segment beyond the end of the table gets an empty text and no cover.
        const std::string text = table.has(segment) ? FONTS::format(table[segment]) : "";
        disc->descendant<Label>(fmt::format("num_{}", segment - 1))->setText(text);
        if (segment == 1) continue;
        const Ref<Node> cover = disc->descendant(fmt::format("gai_{}", segment - 1));
        // The cover marks a segment that pays the same as the first one, which has no cover
        // itself. Testing has() first also keeps front() from being asked of an empty table.
        cover->setVisible(table.has(segment) && table[segment] == table.front());
        cover->child<Label>("num")->setText(text);
    }
}

void SecondGenDailyBonus::arrangeDecorations() {
    const ActivityCenterControl& activities = ActivityCenterControl::getInstance();
    if (activities.isShowChristmasDailybonus() || activities.getChristmasModificationSwitch()) return;
    for (const char* decoration : {"dailybonuszc", "dailybnous", "mupai", "zhuangshi"})
        root->descendant(decoration)->setVisible(false);
    setY(25);
}

void SecondGenDailyBonus::show() {
    open(isNewest() ? 50 : 65);
}

void SecondGenDailyBonus::blink() {
    blinkRimLights();
    if (!hasLightCycle()) return blinkWheelLights();
    addDailyBonusGlow(*wheel, 8, isNewest() ? 2 : 1);
    initAllLights();
}

void SecondGenDailyBonus::initAllLights() {
    for (int light : range(1, kLights)) {
        // Pushed in the order of their numbers, because runLightCycle uses a light's number as its
        // index.
        buttonLights_.push(spinButton->descendant(fmt::format("light_{}", light)));
        wheelLights_.push(wheel->descendant(fmt::format("light_z_{}", light)));
    }
    runLightCycle();
}

void SecondGenDailyBonus::runLightCycle() {
    // Comes first because it clears the lights' actions and the tagged timer; after the loop it
    // would wipe out the chase just set up.
    blinkAll(2, 4);
    for (int light : range(1, kLights)) {
        // The lags make every third light shine and the pattern move. On the button light 1 comes
        // on at 3 seconds, then light 12 at 3.5 puts it out, so the pattern runs down the numbers;
        // on the wheel it runs up.
        chase(*buttonLights_[light], buttonLights_[wrapIndex(light + 1, kLights)], (13 - light) % 3);
        chase(*wheelLights_[light], wheelLights_[wrapIndex(light - 1, kLights)], light % 3);
    }
    after(
        7, [this] { runLightCycle(); }, kCycleTag);
}

void SecondGenDailyBonus::lightAll() {
    // Stopping the timer alone would let a chase under way darken lights again, and stopping the
    // lights alone would let the next cycle restart them.
    stopActionsByTag(kCycleTag);
    for (const auto* lights : {&buttonLights_, &wheelLights_}) {
        for (const Ref<Node>& light : *lights) {
            light->stopAllActions();
            light->setVisible(true);
        }
    }
}

void SecondGenDailyBonus::blinkAll(double seconds, int times) {
    lightAll();
    for (const auto* lights : {&buttonLights_, &wheelLights_})
        for (const Ref<Node>& light : *lights)
            light->run(act::blink(seconds, times));
}

void SecondGenDailyBonus::onSpin() {
    if (isNewest())
        pressSpinButton(60, 90, "dailybonus/spin5.png");
    else
        pressSpinButton(75, 130, "dailybonus/spin3.png");
    if (!hasLightCycle()) return;
    lightAll();
    spinButton->child("spin")->setZOrder(1);
    Display::addSelfFrameAnimation(spinButton, "dailybonus/btnlights/%d.png", spinButton->size().center(), 9, 12,
                                   {.blend = Blend::Additive})
        .sprite->setScale(isNewest() ? 2 : 1);
}

void SecondGenDailyBonus::onWin() {
    const int frames = hasLightCycle() ? 31 : 11;
    playWinFrames(frames, 12, Blend::Additive)->setScale(isNewest() ? 1.9 : 1);
    blinkAll(1.5, 6);
    // The wait grows with the number of frames: 0.9 seconds for 11, about 2.5 for 31.
    wheel->child("ding")->after(frames * 0.9 / 11, call([this] { reveal(); }));
}

void SecondGenDailyBonus::reveal() {
    setShown("Particle_1", false);
    hideMask(isNewest() ? runTimeLine(160, 195) : runTimeLine(180, 220));
    quor::playMusic("game7");
    after(2.0 / 3, [this] {
        create<DailyBonusSettleDialog>(ctl, data, versionCode_)->show();
        // Leaving comes last, since the new dialog is made from this one's members.
        removeFromParent();
    });
}

}
