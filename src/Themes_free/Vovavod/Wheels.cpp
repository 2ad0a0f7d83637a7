/*
 * Runs two wheel games from the start dialog to the payment. The shared base drives the dialogs:
 * the start tap leads to the game's enterGame, the game ends itself through exitGame, and the
 * collect tap pays, finishes the bonus and removes both layers. Each game's init must have built
 * its layer and the dialogs before enterBonusGame runs, since the base uses them unchecked. The
 * stops come from the record, so a spin only shows a result that is already fixed. Armed flags
 * drop taps that come too early, and exit flags let a step happen once.
 */
#include "Themes_free/Vovavod/Wheels.h"
#include "Model/Numbers.h"

#include "Controllers/Header/HeaderControl.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Vovavod/ThemeVovavod.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Scene.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

namespace casino::vovavod {
namespace {

constexpr int kGameZ = 1, kRaisedHeaderZ = 2, kThreeWheelZ = 100;
constexpr double kTabletY = -10;

// The dialogs board.
constexpr int kStartIn = 80, kStartOutFrom = 100, kStartOutTo = 107, kEndingIn = 60;
// These delays are frame numbers over 60: the start dialog plays frames 0 to 80, and its button is
// armed after 80 / 60 = 1.33 seconds. Change a frame range and its delay together, or taps will
// count before the dialog stands.
constexpr double kStartArmed = 80 / 60.0, kStartOutAfter = 0.2, kStartGone = 5 / 60.0;
constexpr double kEndingArmed = 1, kGameFade = 0.3, kBoardFadeAfter = 1 / 6.0, kBoardFade = 0.4;
constexpr Coins kPrizeShortFrom = 10'000'000;

// The prize wheel.
constexpr int kSectors = 7, kPanelIn = 115;
constexpr double kArmed = 115 / 60.0, kRestShow = 1.6667, kToCollect = 1.5;

// The three wheels.
constexpr int kWheels = 3, kFullTurns = 5;
constexpr double kEvenOffset = 360, kOddExtra = 8, kTickWindow = 7;
constexpr std::array<ThreeWheelSpec, kWheels> kSpecs{{{1, 2, 2}, {2, 1, 4}, {3, 1, 6}}};
constexpr int kThreeIn = 105, kThreeReadyTo = 210;
constexpr std::array<double, 3> kChangeSounds{0.4167, 0.9167, 1.3333};
constexpr double kKeysAt = 1.8333, kReadyAt = 3.5, kGoodLuckAt = 4.4167, kMusicAt = 4.9167, kHintAt = 5.9167,
                 kTapAt = 6.5, kKeyBurstLife = 3, kHintFade = 0.3;
constexpr double kSecondSpinSound = 9, kAfterStop = 3.5, kNextWheelHint = 0.4167;
constexpr double kGrandShare = 0.8, kGrandRate = 34, kGrandRoll = 60;
constexpr std::array<std::pair<int, int>, 2> kComeForward{{{250, 275}, {350, 375}}};

/// The dialogs stand over the game; hidden, they let its touches through.
class DialogsBoard final : public LayoutNode {
public:
    using LayoutNode::LayoutNode;

private:
    void addLayoutNodeEventListener() override {}
};

std::string prizeText(Coins prize) {
    return "$" + (prize > kPrizeShortFrom ? FONTS::format(prize) : FONTS::formatFull(prize));
}

void raiseHeader(int z) {
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(z);
}

}

// The dialogs and the flow.

ThemeVovavod& WheelGameVovavod::machine() const {
    return dynamic_cast<ThemeVovavod&>(*theme);
}

void WheelGameVovavod::buildDialogs(std::string_view layout) {
    Owned<LayoutNode> made = create<DialogsBoard>(theme->getPic(layout));
    board_ = made;
    board_->node->setScale(kArtScale);
    board_->node->setY(board_->node->y() + quor::winFixY());
    quor::exShadow(board_->node);
    board_->node->child("shadow")->setOpacity(0);
    quor::scene()->addChild(std::move(made), kGameZ);
    start_ = board_->control("node_start");
    for (const char* name : {"node_start", "node_collect", "node_grand"})
        if (const Ref<Node> dialog = board_->findControl(name)) dialog->setVisible(false);
    board_->setVisible(false);
    // The listener is there from the start but does nothing until enterStart has set startArmed_,
    // so a tap during the opening can't cut it short.
    board_->addTouchEvent(start_->descendant<Control>("btn_start"), call([this] {
                              if (startArmed_) exitStart();
                          }));
}

void WheelGameVovavod::enterBonusGame() {
    quor::stopBackgroundMusic();
    enterStart();
}

void WheelGameVovavod::enterStart() {
    board_->runTimeLine(0, kStartIn);
    start_->setVisible(true);
    board_->setVisible(true);
    quor::stopBackgroundMusic();
    theme->playMusic("s2");
    board_->after(kStartArmed, [this] {
        machine().loadingBar.resetByPercent();
        startArmed_ = true;
    });
}

void WheelGameVovavod::exitStart() {
    if (std::exchange(startExit_, true)) return;
    quor::playMusic("game2");
    board_->after(kStartOutAfter, [this] {
        board_->runTimeLine(kStartOutFrom, kStartOutTo);
        // The game comes in after 5 / 60 seconds, a little before the exit's 7 frames (100 to 107)
        // are over, so no empty moment lies between dialog and panel.
        board_->after(kStartGone, [this] {
            enterGame();
            start_->setVisible(false);
            board_->setVisible(false);
            board_->node->child("shadow")->setOpacity(0);
        });
    });
}

void WheelGameVovavod::exitGame(Ending ending) {
    // The games get here from timers and from taps; the first call fixes the ending and later ones
    // are dropped.
    if (std::exchange(gameExit_, true)) return;
    enterEnding(ending);
}

void WheelGameVovavod::enterEnding(Ending ending) {
    gameLayer->run(act::sequence(act::fadeOut(kGameFade), act::hide()));
    ending_ = board_->control(ending == Ending::Grand ? "node_grand" : "node_collect");
    // Without a readable bonus_value the dialog shows $0. collect reads the same field in the same
    // way, so the amount shown and the amount collected agree.
    ending_->descendant("node")->descendant<Label>("coins")->setText(
        prizeText(replyCoins(data["bonus_value"], "bonus value").value_or(0)));
    board_->runTimeLine(0, kEndingIn);
    ending_->setVisible(true);
    board_->setVisible(true);
    quor::stopBackgroundMusic();
    theme->playMusic(ending == Ending::Grand ? "w_jackpot" : "s3");
    board_->addTouchEvent(ending_->descendant<Control>("btn_collect"), call([this, ending] {
                              if (endingArmed_) collect(ending);
                          }));
    board_->after(kEndingArmed, [this] { endingArmed_ = true; });
}

void WheelGameVovavod::collect(Ending ending) {
    if (std::exchange(endingExit_, true)) return;
    quor::playMusic("game2");
    const Vec2 from = ending_->descendant("btn_collect")->worldPosition();
    // The returned flight time sets the board's wait: it stays for the whole flight and 1/6 second
    // more before it fades, so the dialog doesn't vanish while the coins are still on their way.
    const double flight =
        ctl->collectFinalCoins(quor::scene(), from, replyCoins(data["bonus_value"], "bonus value").value_or(0));
    // The three wheels empty the top bar once more as the collect dialog closes; the grand does not.
    const bool resetsBar = ending == Ending::Collect && dynamic_cast<ThreeWheelVovavod*>(this);
    board_->node->run(act::sequence(act::delay(flight + kBoardFadeAfter), act::fadeOut(kBoardFade),
                                    board_->node->call([this, resetsBar] {
                                        // This runs at the end of the board's own fade. finish
                                        // closes the bonus first, then music and header go back to
                                        // normal, and the board, whose action is making this call,
                                        // is removed last.
                                        finish(0);
                                        theme->playMusic(theme->ctl->freewin ? "s0" : "s4");
                                        if (resetsBar) machine().loadingBar.resetByPercent();
                                        raiseHeader(0);
                                        gameLayer->removeFromParent();
                                        board_->removeFromParent();
                                    })));
}

// The prize wheel.

WheelLook GameWheelVovavod::look() {
    return sevenSectorLook();
}

void GameWheelVovavod::init() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("wheel/small_wheel"));
    layer_ = made;
    gameLayer = layer_;
    layer_->node->setScale(kArtScale);
    quor::exShadow(layer_->node);
    layer_->node->child("shadow")->setOpacity(0);
    // In the scene's content layer, beside the header, which is raised above it.
    Scene::current()->addNode(made, kGameZ);
    // collect undoes this with raiseHeader(0), so the two calls belong together.
    raiseHeader(kRaisedHeaderZ);
    panel_ = layer_->control("root");
    disc_ = panel_->descendant("zp_zhuanpan");
    button_ = panel_->descendant<Control>("Button_1");
    wheel_ = create<PrizeWheel>(look(), disc_);
    for (int sector : range(1, kSectors))
        disc_->descendant<Label>(fmt::format("label_{}", sector))
            ->setText(sectorText(data["value_list"][sector]["item_value"].asInt64()));
    panel_->setVisible(false);
    buildDialogs("wheel/dialogs");
}

void GameWheelVovavod::enterGame() {
    theme->playMusic("s5");
    panel_->setVisible(true);
    layer_->runTimeLine(0, kPanelIn);
    theme->playMusic("wheel_appear");
    // The press handler is added only after the 115 opening frames, which is why onPress needs no
    // armed flag. Added earlier, it would let the wheel spin while the panel is still coming in.
    layer_->after(kArmed, [this] { quor::addBtnEventScale(button_, call([this] { onPress(); })); });
}

void GameWheelVovavod::onPress() {
    // The button is switched off at the first accepted press and is not switched on again here, so
    // the wheel spins once; this test drops a press that still arrives.
    if (wheel_->isSpinning() || !button_->isTouchEnabled()) return;
    theme->playMusic("wheel_spin");
    button_->setTouchEnabled(false);
    button_->setBright(false);
    const std::optional<int> stop = getIndex();
    // Without a stop the disc stays; the game still closes and pays the record.
    if (!stop) return onRest(stop);
    theme->playMusic("w_smallwheel", false, true);
    wheel_->spin(*stop, call([this, stop] { onRest(stop); }));
}

void GameWheelVovavod::onRest(std::optional<int> stop) {
    theme->stopMusic("w_smallwheel");
    theme->playMusic("w_wheelresult");
    // Without a stop no sector is marked as won, but the sound and the closing delay of 1.6667 +
    // 1.5 = 3.1667 seconds still follow. Sector 1 has an animation of its own.
    if (stop)
        addThemeClip(
            *theme, panel_, "wheel_win",
            {.position = disc_->position(), .z = disc_->zOrder() + 1, .animation = *stop == 1 ? "first" : "other"});
    layer_->after(kRestShow + kToCollect, [this] { exitGame(Ending::Collect); });
}

// The three wheels.

WheelLook ThreeWheelVovavod::look(const ThreeWheelSpec& spec, int sectors) {
    // With 12 sectors each spans 360 / 12 = 30 degrees and firstRest is -15, half a sector back.
    // The max keeps an empty list from dividing by zero.
    const double sector = 360.0 / std::max(sectors, 1);
    return {.segments = sectors,
            .firstRest = -sector / 2,
            .spin = {.motion = WheelMotion::WindUp, .fullTurns = kFullTurns, .timeScale = spec.timeScale},
            .pointer = WheelPointer{.firstPeg = spec.firstPeg, .window = kTickWindow}};
}

// Only wheel 3 uses the draw: 2 sectors of 12 give 2 * 30 + 8 = 68 degrees. Wheels 1 and 2 get a
// full turn, which looks the same as no turn.
double ThreeWheelVovavod::startOffset(int index, int sectors, int drawn) {
    if (index < kWheels) return kEvenOffset;
    return drawn * (360.0 / std::max(sectors, 1)) + kOddExtra;
}

void ThreeWheelVovavod::init() {
    Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("wheel/three_wheel"));
    layer_ = made;
    gameLayer = layer_;
    layer_->node->setScale(kArtScale);
    quor::exShadow(layer_->node);
    layer_->node->child("shadow")->setOpacity(0);
    layer_->node->setY(quor::padScaleY() ? kTabletY : quor::winFixY());
    theme->addChild(std::move(made), kThreeWheelZ);
    panel_ = layer_->control("root");
    pointer_ = panel_->descendant("zhuanpan_up")->descendant("zp_zhen2");
    hint_ = panel_->descendant("zp_touch");
    for (const ThreeWheelSpec& spec : kSpecs) {
        Wheel wheel{.spec = spec, .itemCount = sectors(spec.index).size()};
        wheel.holder = panel_->descendant("zhuanpan_all")->descendant(fmt::format("zhuanpan_{}", spec.index));
        wheel.disc = wheel.holder->child("wheel");
        const int half = std::max(1, wheel.itemCount / 2);
        wheel.fixAngle = startOffset(spec.index, wheel.itemCount, rng().between(1, half));
        // The disc is turned back by fixAngle and the spinner gets the same angle as its offset.
        // The two must stay equal, or the spinner would reckon from another angle than the one on
        // show.
        wheel.disc->setRotation(-wheel.fixAngle);
        wheel.spinner = create<PrizeWheel>(look(spec, wheel.itemCount), wheel.holder, pointer_);
        wheel.spinner->setOffset(wheel.fixAngle);
        // The callbacks of a spin hold references to elements of wheels_, so no wheel may be added
        // or removed after this loop.
        wheels_.push(std::move(wheel));
    }
    quor::addBtnEvent(panel_->descendant<Control>("clickArea"), call([this] { onTap(); }));
    panel_->setVisible(false);
    buildDialogs("wheel/three_dialogs");
}

void ThreeWheelVovavod::initWheelsSymbol() {
    for (Wheel& wheel : wheels_) {
        const Value list = sectors(wheel.spec.index);
        const Ref<Node> count = wheel.disc->child("count");
        for (int sector : range(1, list.size())) {
            const Value record = list[sector];
            const std::optional<std::string> text =
                threeWheelLabel(record["item_type"].asInt(), record["item_value"].asInt64());
            if (!text) continue;
            if (const Ref<Label> label = count->findChild<Label>(fmt::format("label_coins{}", sector)))
                label->setText(*text);
        }
    }
}

// Looks through the wheels for sectors of type 2. The sound flag lives outside both loops, so the
// sound plays once however many keys appear, while each key found gets two bursts that are removed
// after 3 seconds.
void ThreeWheelVovavod::showKeys() {
    bool sounded = false;
    for (Wheel& wheel : wheels_) {
        const Value list = sectors(wheel.spec.index);
        for (int sector : range(1, list.size())) {
            if (list[sector]["item_type"].asInt() != 2) continue;
            if (!std::exchange(sounded, true)) theme->playMusic("w_specialkey");
            const Ref<Node> key = wheel.disc->child("yaoshi")->findChild(std::to_string(sector));
            if (!key) continue;
            key->setVisible(true);
            for (int burst : range(1, 2))
                removeAfter(addThemeParticles(*theme, key->parent(), fmt::format("lizi/key{}", burst),
                                              {.position = key->position(), .z = key->zOrder() + 1}),
                            kKeyBurstLife);
        }
    }
}

// The delays below count from this call, not from one another, so moving one step leaves the
// others where they are. The labels are filled in before the panel becomes visible.
void ThreeWheelVovavod::enterGame() {
    initWheelsSymbol();
    panel_->setVisible(true);
    layer_->runTimeLine(0, kThreeIn);
    for (double at : kChangeSounds)
        layer_->after(at, [this] { theme->playMusic("w_wheelchange"); });
    layer_->after(kKeysAt, [this] { showKeys(); });
    layer_->after(kReadyAt, [this] {
        layer_->runTimeLine(kThreeIn, kThreeReadyTo);
        theme->playMusic("w_getready");
    });
    layer_->after(kGoodLuckAt, [this] { theme->playMusic("w_goodluck"); });
    layer_->after(kMusicAt, [this] { theme->playMusic("s5"); });
    layer_->after(kHintAt, [this] { showHint(true); });
    // isClicked_ is true from construction, so taps begin to count only here, about 0.58 seconds
    // after the hint appears at 5.9167.
    layer_->after(kTapAt, [this] { isClicked_ = false; });
    const Coins pool = data["middle_jackpot_pool"].asInt64();
    const Ref<Label> grand = panel_->descendant("grand")->descendant<Label>("label_coins");
    // The counter starts at 80% of the pool and is given the rest as the amount to add: a pool of
    // 1,000,000 starts at 800,000 with 200,000 to go.
    const auto start = static_cast<Coins>(pool * kGrandShare);
    grand->setText("$" + formatVovavodCoins(start));
    LABEL::updateLongTimeNew(grand, start, pool - start, kGrandRate, kGrandRoll,
                             call([](Coins value) { return "$" + formatVovavodCoins(value); }));
}

void ThreeWheelVovavod::showHint(bool fade) {
    const Ref<Clip> finger =
        addThemeClip(*theme, hint_->parent(), "wheel_hint",
                     {.position = hint_->position(), .z = hint_->zOrder() + 1, .end = ClipEnd::Loop});
    finger->setName("hint");
    if (!fade) return;
    finger->setOpacity(0);
    finger->run(act::fadeIn(kHintFade));
}

void ThreeWheelVovavod::onTap() {
    if (isClicked_) return;
    if (const Ref<Node> finger = hint_->parent()->findChild("hint")) finger->removeFromParent();
    const Value stops = data["items"];
    // With a missing or empty items list the first tap goes straight to the collect dialog without
    // a spin. After a spin it is playAnimation that decides on the end, and isClicked_ stays true
    // after the last one.
    if (!stops || spun_ >= stops.size() || spun_ >= std::ssize(wheels_)) return exitGame(Ending::Collect);
    // Counting up first makes spun_ the index, from 1, of both the wheel and its stop: the first
    // tap spins wheel 1 to items[1].
    ++spun_;
    Wheel& wheel = wheels_[spun_];
    const int stop = stops[spun_].asInt();
    // Stored before the spin because playAnimation and its timer read it after the stop;
    // isClicked_ keeps another tap from overwriting it meanwhile.
    selectValue_ = sectors(wheel.spec.index)[stop]["item_type"].asInt();
    isClicked_ = true;
    rotateWheel(wheel, stop);
}

void ThreeWheelVovavod::rotateWheel(Wheel& wheel, int stop) {
    switch (wheel.spec.index) {
    case 1:
        theme->playMusic("w_wheelspin1_1");
        layer_->after(kSecondSpinSound, [this] { theme->playMusic("w_wheelspin1_2"); });
        break;
    case 2: theme->playMusic("w_wheelspin2"); break;
    default: theme->playMusic("w_wheelspin3"); break;
    }
    wheel.spinner->spin(stop, call([this, &wheel] { playAnimation(wheel); }));
}

void ThreeWheelVovavod::playAnimation(Wheel& wheel) {
    const int index = wheel.spec.index;
    addThemeClip(*theme, panel_, "three_wheel_win",
                 {.position = wheel.holder->position(), .z = 20, .animation = fmt::format("wheel{}", index)});
    const bool key = selectValue_ == 1 || selectValue_ == 2;
    const bool buff = selectValue_ >= 5 && selectValue_ <= 7;
    if (index == kWheels) {
        theme->playMusic(buff ? "w_buff" : "w_jackpotget");
    } else if (key) {
        addThemeClip(*theme, panel_, "wheel_key",
                     {.position = wheel.holder->position(),
                      .z = 21,
                      .animation = selectValue_ == 1 ? "animation1" : "animation2"});
        theme->playMusic(index == 2 && selectValue_ == 1 ? "w_key" : "w_getkeys");
    } else {
        theme->playMusic(buff ? "w_buff" : "w_wheelresult");
    }
    layer_->after(kAfterStop, [this, &wheel] {
        // The game ends when the stops run out or three wheels have spun. With two items, wheel
        // 2's type chooses the dialog and wheel 3 never turns. A last type of 4 opens the grand
        // dialog, any other the collect dialog.
        if (spun_ >= data["items"].size() || spun_ >= kWheels)
            return exitGame(selectValue_ == 4 ? Ending::Grand : Ending::Collect);
        becomeBig(wheel);
    });
}

void ThreeWheelVovavod::becomeBig(Wheel& wheel) {
    // Only wheels 1 and 2 get here, since playAnimation ends the game once spun_ is 3; so index -
    // 1 stays within the two pairs. Wheel 1 plays frames 250 to 275, and 25 / 60 = 0.4167 seconds
    // is also the wait before the next hint and tap.
    const auto [from, to] = kComeForward[wheel.spec.index - 1];
    layer_->runTimeLine(from, to);
    theme->playMusic("w_wheelchange");
    layer_->after(kNextWheelHint, [this] {
        showHint(false);
        isClicked_ = false;
    });
}

}
