/*
 * Implements the classic wheel dialog and the streak bar that can accompany it. They are separate
 * nodes in the scene that find each other by name, and the dialog also works without the bar.
 * After the spin, onWin() sets the whole schedule: the winning frames, the reveal of the amounts,
 * the filling of the bar, and at last the collect button. The bar's showAction() returns how long
 * it needs, which the dialog adds to its own wait. Collecting pays the bonus, closes both and
 * moves on to the lobby.
 */
#include "UI/Footer/FirstGenDailyBonus.h"

#include "Controllers/Login/ServerReach.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kDialogName = "DailyBonusDialog";
constexpr std::string_view kBarName = "DailyBonusProcess";
constexpr int kBulbs = 60;
constexpr double kBeat = 0.2;
constexpr double kRevealDelay = 1.5;
// The length of frames 180 to 338, which reveal() plays. Changing that range means changing this
// number.
constexpr double kRevealTime = LayoutNode::frameSeconds(158);

Ref<DailyBonusProcess> streakBar() {
    // Empty when no bar is in the scene, so callers have to check.
    return quor::scene()->findChild<DailyBonusProcess>(kBarName);
}

void setLit(Node& light, bool lit) {
    // Blinking runs forever and would switch the light again, so it is stopped before the state is
    // set.
    light.stopAllActions();
    light.setVisible(lit);
}

}

FirstGenDailyBonus::FirstGenDailyBonus(LobbyFooterControl& footer, const DailyBonus& bonus)
    : DailyBonusDialog("dailybonus/dailybonus", footer, bonus) {}

void FirstGenDailyBonus::loadControls() {
    DailyBonusDialog::loadControls();
    setText("BitmapFontLabel_1", COIN_PARSER(data.dailyBonus));
    // The order matches the holders qiantuo1 to qiantuo3. The second holds the streak bonus, which
    // reveal() covers with the day's number.
    const List<Coins> parts{data.baseBonus, data.returnBonus, data.levelBonus};
    for (int part : parts.indices()) {
        const Ref<Node> holder = control(fmt::format("qiantuo{}", part));
        FONTS::addLabel(holder, {.position = holder->size().center(), .name = "CoinsCount"}, 6,
                        COIN_PARSER(parts[part]));
    }
    setShown("Particle_3", false);
    ok_ = onRelease("ok", [this] { collect(); }).as<Control>();
    // The button stays off until enableCollect(), so the bonus cannot be collected before it has
    // been shown.
    ok_->setEnabled(false);
}

void FirstGenDailyBonus::show() {
    // A dialog that is already in the scene keeps its place, and this one is not opened.
    if (quor::scene()->findChild(kDialogName)) return;
    setName(kDialogName);
    setBGLight(3);
    open(60);
}

void FirstGenDailyBonus::setBGLight(int everyNth) {
    // With 3, bulbs 1, 4, 7 and so on are lit; with 2, the odd ones; with 1, all 60.
    for (int bulb : range(1, kBulbs))
        setLit(*control(fmt::format("background/{}", bulb)), (bulb - 1) % everyNth == 0);
}

void FirstGenDailyBonus::blink() {
    for (int bulb : range(1, kBulbs)) {
        // Each bulb is lit for one beat in three, and the waits before and after add up to two
        // beats, so the groups stay in step. Phase 0 holds the bulbs that show() has already lit.
        const int phase = (bulb - 1) % 3;
        control(fmt::format("background/{}", bulb))
            ->run(act::forever(act::delay(kBeat * phase), act::show(), act::delay(kBeat), act::hide(),
                               act::delay(kBeat * (2 - phase))));
    }
    blinkRimLights();
    blinkWheelLights();
}

void FirstGenDailyBonus::onSpin() {
    pressSpinButton(75, 130, "dailybonus/spin3.png");
    // Lighting everything also ends the endless blinking, for the background here and for the rim
    // and wheel lights below.
    setBGLight(1);
    for (int light : range(1, kRimLights))
        setLit(*control(fmt::format("zhuanpantuo/{}", light)), true);
    for (int light : range(1, kWheelLights))
        setLit(*wheel->child(std::to_string(light)), true);
}

void FirstGenDailyBonus::onWin() {
    constexpr int kWinFrames = 11;
    // The rate makes the 11 frames last exactly the 1.5 seconds before the reveal.
    playWinFrames(kWinFrames, kWinFrames / kRevealDelay, Blend::Normal);
    const Ref<DailyBonusProcess> bar = streakBar();
    // The bar is started now but waits until the reveal has finished. Without a bar, the extra
    // wait is 0.
    const double fillTime = bar ? bar->showAction(kRevealDelay + kRevealTime) : 0;
    wheel->child("ding")->run(act::sequence(act::delay(kRevealDelay), call([this] { reveal(); }),
                                            act::delay(kRevealTime + fillTime), call([this] { runTimeLine(340, 397); }),
                                            act::delay(1), call([this] { enableCollect(); })));
}

void FirstGenDailyBonus::reveal() {
    setShown("Particle_1", false);
    setShown("Particle_3", true);
    setBGLight(2);
    runTimeLine(180, 338);
    quor::playMusic("game7");
    // Without a bar nothing would call showStreakAmount(), so the amount has to stay visible.
    if (!streakBar()) return;

    const Ref<Node> holder = control("qiantuo2");
    holder->child("CoinsCount")->setOpacity(0);
    const auto badge = holder->add<Sprite>(
        {.position = holder->size().center() - Vec2{12, 0}, .scale = 0.5, .name = "dayNum"}, "daliyBonus_2/day.png");
    // Lets the number on the badge fade together with it in showStreakAmount().
    badge->setCascadeOpacity(true);
    FONTS::addLabel(badge, {.anchor = anchors::left, .position = {badge->width(), badge->height() / 2}, .scale = 1.5},
                    "daliyBonus_2/zi86.fnt", std::to_string(streakDayOf(data)));
}

void FirstGenDailyBonus::showStreakAmount() {
    // The amount appears between 0.45 and 0.75 seconds, while the badge shrinks away between 0.3
    // and 0.8.
    control("qiantuo2/CoinsCount")->run(act::sequence(act::delay(0.45), act::fadeIn(0.3)));
    if (const Ref<Node> badge = findControl("dayNum"))
        badge->run(act::sequence(act::scaleTo(0.06, 0.65), act::delay(0.24),
                                 act::spawn(act::scaleTo(0.5, 0), act::fadeOut(0.5)), act::removeSelf()));
}

void FirstGenDailyBonus::enableCollect() {
    const auto lit = ok_->add<Sprite>({.position = ok_->size().center()}, "dailybonus/ok1.png");
    lit->setOpacity(0);
    lit->run(act::sequence(act::fadeIn(0.5), call([this] {
                               // The button works only once its lit picture has fully faded in.
                               ok_->setEnabled(true);
                               setShown("Particle_3", false);
                           }),
                           act::removeSelf()));
}

void FirstGenDailyBonus::collect() {
    // The lobby's data after the next login offers what the server has not heard of again.
    if (!canReachServer() || !beginHiding()) return;
    ok_->setTouchEnabled(false);
    ok_->setZOrder(0);
    payDailyBonus(ctl, data, ok_);
    after(3, [this] { close(); });
}

void FirstGenDailyBonus::close() {
    const double closing = runTimeLine(400, 415);
    hideMask(closing);
    // The bar is not a child of the dialog, so it has to be told to leave.
    if (const Ref<DailyBonusProcess> bar = streakBar()) bar->hideAction();
    node->run(act::sequence(act::delay(closing), act::fadeOut(0.2), call([this] {
                                removeFromParent();
                                finishDailyBonus();
                            })));
}

// Day 1 fills 10 percent, and each further day adds 15: day 4 gives 55 and day 7 gives 100.
DailyBonusProcess::DailyBonusProcess(const DailyBonus& bonus)
    : LayoutNode("daliyBonus_2/process"), percent_(10 + (streakDayOf(bonus) - 1) * 15) {}

void DailyBonusProcess::loadControls() {
    root = control("di");
    // The layout's own bar is hidden and only marks where showAction() puts the moving one.
    setShown("jindutiao", false);
    for (int day : streakAmounts().indices()) {
        const auto label = control<Label>(fmt::format("bonusDay_{}", day));
        label->setText(COIN_PARSER(streakAmounts()[day]));
        label->setZOrder(1);
    }
}

void DailyBonusProcess::addToScene() {
    // At most one bar is in the scene. It starts fully transparent and waits for showAction().
    if (streakBar()) return;
    setName(kBarName);
    node->setOpacity(0);
    LayoutNode::addToScene(1);
}

double DailyBonusProcess::showAction(double delay) {
    const auto fill = [this] {
        const Ref<Node> place = control("jindutiao");
        place->parent()
            ->add<Progress>({.position = place->position(), .name = "fill"}, "daliyBonus_2/jindutiao.png",
                            Progress::Sweep::LeftToRight)
            ->run(act::progressTo(percent_ / 50, percent_));
    };
    // On day 7 the bar starts filling 0.7 seconds after the delay and takes 2 seconds, and the
    // streak amount follows at 4 seconds.
    node->run(act::sequence(act::delay(delay + 0.2), act::fadeIn(0.5), call(fill)));
    after(delay + percent_ / 25, [] {
        // The dialog is looked up when the time comes, since it may have left the scene by then.
        if (const auto dialog = quor::scene()->findChild<FirstGenDailyBonus>(kDialogName)) dialog->showStreakAmount();
    });
    // Counted from the end of the delay. The 0.9 covers the 0.8 seconds that showStreakAmount()
    // needs for the badge, so day 7 returns 4.9.
    return 0.9 + percent_ / 25;
}

void DailyBonusProcess::hideAction() {
    node->run(act::sequence(act::fadeOut(0.5), call([this] { removeFromParent(); })));
}

}
