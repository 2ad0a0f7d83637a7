/*
 * Plays the machine's two bonus games, a small multiplier wheel and a gift pyramid. The wheel
 * builds its panels hidden, shows the disc, and then goes round from armed button to press, spin
 * and rest until a stop ends it; the collect page follows and pays. The multipliers gathered in
 * `cur_win` are for the labels, while the coins paid are the record's `bonus_value`. Either game
 * ends by emptying the road on the machine, which is why both need the theme to be a
 * ThemeRivozoVuRa.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/RivozoVuRa/ThemeRivozoVuRa.h"
#include "Themes_free/features/GiftBoard.h"
#include "Themes_free/features/PrizeWheel.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino::rivozo_vu_ra {
namespace {

constexpr int kWheelZ = 999;
constexpr int kSectors = 7, kSpinAgain = 4;
// The waits are frame counts over 60. 95 and 115 are the last frames that enterStage and exitStage
// play, so a changed timeline needs its wait changed as well.
constexpr double kAppearTime = 95 / 60.0, kRestShow = 80 / 60.0, kToCollect = 1.5;
constexpr double kCollectArmed = 115 / 60.0, kFadeAfter = 1 / 6.0, kFade = 0.4;
constexpr double kHalfScale = 0.5, kButtonSweepScale = 0.464, kHalfLabelScale = 0.95;
constexpr Coins kPrizeShortFrom = 10'000'000;
constexpr int kSweepTag = 7;

ThemeRivozoVuRa& machineOf(Theme& theme) {
    // Casting to a reference throws std::bad_cast if another theme ever runs these games, rather
    // than giving a null to check.
    return dynamic_cast<ThemeRivozoVuRa&>(theme);
}

/// The multiplier in plain decimals: 2.5, 10, 0.5.
std::string multiplierText(double multiplier) {
    // Two decimals first, then the trailing zeros go: 2.50 becomes 2.5, and 10.00 becomes "10."
    // and then "10". The point stops the loop, so the zero of 10 itself stays and the text cannot
    // run empty.
    std::string text = fmt::format("{:.2f}", multiplier);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}

/// The gift pyramid: the shared board, which puts the road back as it closes.
class BonusGameOzGift final : public GiftBoard {
public:
    explicit BonusGameOzGift(const BonusGameContext& context) : GiftBoard(context, {}) {}

private:
    void onFinished() override { machineOf(*theme).resetRoad(); }
};

/// Seven multiplier sectors, spun until a stop other than the spin-again sector. The stops are the record's `items`.
class FreeGameWheelSmallOz final : public BonusGame {
public:
    using BonusGame::BonusGame;

    static WheelLook look() { return sevenSectorLook(); }

    /// The next stop; none once the list is used up.
    std::optional<int> getIndex() { return stops_.next(); }
    // The list holds hundredths, so 250 means 2.5. Sectors count from 1, as in the label loop of
    // init().
    double getValue(int sector) const { return data["value_list"][sector].asDouble() / 100; }

    void enterBonusGame() override {
        quor::stopBackgroundMusic();
        enterStage();
    }

    // Nothing is saved, so the frame pays the server's coins instead.
    void resumeBonusGame() override {}

private:
    void init() override {
        // A total already in the record is kept, because onPress adds to it.
        if (!data["cur_win"]) data.set("cur_win", 0);
        // layer_ is set from the new node before std::move gives it to the theme; later steps
        // reach the layout through it.
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("wheel/small_wheel"));
        layer_ = made;
        layer_->node->setScale(kArtScale);
        quor::exShadow(layer_->node);
        layer_->node->child("shadow")->setOpacity(0);
        theme->addChild(std::move(made), kWheelZ);
        panel_ = layer_->control("panel1");
        disc_ = panel_->descendant("zp_zhuanpan");
        button_ = panel_->descendant<Control>("Button_1");
        wheel_ = create<PrizeWheel>(look(), disc_);
        stops_ = WheelStops(data["items"]);
        for (int sector : range(1, kSectors)) {
            const Ref<Label> label = disc_->descendant<Label>(fmt::format("lable_{}", sector));
            const double multiplier = getValue(sector);
            label->setText("X" + multiplierText(multiplier));
            // 50 / 100 is exactly 0.5 in binary, so comparing for equality works here.
            if (multiplier == 0.5) label->setScale(kHalfLabelScale);
        }
        panel_->descendant<Label>("coins")->setText("X0");
        panel_->setVisible(false);
        collect_ = layer_->control("node_collect");
        collect_->setVisible(false);
        // The button is wired from the start but does nothing until exitStage's timer sets
        // collectArmed_, once the collect page has played in.
        layer_->addTouchEvent(collect_->descendant<Control>("btn_collect"), call([this] {
                                  if (collectArmed_) exitCollect();
                              }));
    }

    void enterStage() {
        panel_->setVisible(true);
        layer_->runTimeLine(0, 95);
        theme->playMusic("wheel_appear");
        // The press handler is added after the panel has come in, so a tap during the entrance
        // cannot start a spin.
        layer_->after(kAppearTime, [this] {
            quor::addBtnEventScale(button_, call([this] { onPress(); }));
            addThemeClip(
                *theme, panel_, "wheel_sweep_back",
                {.position = disc_->position(), .z = -1, .scale = kArtScale * kHalfScale, .end = ClipEnd::Loop});
            armButton();
        });
    }

    // Runs on entry and again after a spin-again stop. The looping sweep is tagged so that onPress
    // can take it off; otherwise another would pile up with each arming.
    void armButton() {
        button_->setTouchEnabled(true);
        button_->setBright(true);
        addThemeClip(*theme, button_, "button_sweep", {.scale = kArtScale * kButtonSweepScale, .end = ClipEnd::Loop})
            ->setTag(kSweepTag);
    }

    void onPress() {
        if (wheel_->isSpinning()) return;
        theme->playMusic("wheel_spin");
        for (int burst : range(1, 2))
            addThemeParticles(*theme, panel_, fmt::format("wheel/click{}", burst),
                              {.position = button_->position(), .scale = kHalfScale});
        button_->removeChildByTag(kSweepTag);
        const std::optional<int> stop = getIndex();
        button_->setTouchEnabled(false);
        button_->setBright(false);
        // With the list used up the disc stays, and the game closes with what the record pays.
        if (!stop) {
            layer_->after(kToCollect, [this] { exitStage(); });
            return;
        }
        stop_ = *stop;
        // The total grows before the disc turns, but its label changes in onRest, so the result is
        // not given away. With spin-again listed at 0 and the next stop at 250, the label reads X0
        // and then X2.5.
        data.set("cur_win", data["cur_win"].asDouble() + getValue(stop_));
        theme->playMusic("wheel_spinbgm", false, true);
        wheel_->spin(stop_, call([this] { onRest(); }));
    }

    void onRest() {
        theme->stopMusic("wheel_spinbgm");
        panel_->descendant<Label>("coins")->setText("X" + multiplierText(data["cur_win"].asDouble()));
        theme->playMusic("wheel_spin_end");
        addThemeClip(*theme, panel_, "small_wheel_win",
                     {.position = disc_->position(), .animation = stop_ == 1 ? "first" : "other"});
        // After the win clip, the spin-again sector arms the button for another press; any other
        // sector leads to the collect page after a further 1.5 seconds.
        layer_->after(kRestShow, [this] {
            if (stop_ == kSpinAgain) return armButton();
            layer_->after(kToCollect, [this] { exitStage(); });
        });
    }

    void exitStage() {
        // The flag lets the collect page be set up once, however many timers arrive here.
        if (std::exchange(isExit_, true)) return;
        panel_->setVisible(false);
        // An amount that cannot be read counts as 0, here and again in exitCollect, so the page
        // and the payment agree.
        const Coins prize = replyCoins(data["bonus_value"], "bonus value").value_or(0);
        const std::string full = prize > kPrizeShortFrom ? FONTS::format(prize) : FONTS::formatFull(prize);
        collect_->descendant<Label>("coins")->setText("$" + full);
        // The right-hand side is the server's prize, not a product worked out here, so it stays
        // true to what is paid even if the factors do not match it.
        collect_->descendant<Label>("lable1")->setText(
            fmt::format("{}X{} = {}", multiplierText(data["cur_win"].asDouble()), FONTS::format(data["bet"].asInt64()),
                        FONTS::format(prize)));
        layer_->runTimeLine(0, 115);
        collect_->setVisible(true);
        quor::stopBackgroundMusic();
        theme->playMusic("s13");
        layer_->after(kCollectArmed, [this] { collectArmed_ = true; });
    }

    void exitCollect() {
        // The button stays on screen while the coins fly, and a second press would collect them
        // twice.
        if (std::exchange(collected_, true)) return;
        quor::playMusic("game2");
        const Coins prize = replyCoins(data["bonus_value"], "bonus value").value_or(0);
        const Ref<Node> button = collect_->descendant("btn_collect");
        const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition(), prize);
        // The game finishes after the coins have landed, a sixth of a second more and a fade of
        // 0.4 seconds. Removing the layer comes last, since the running callback belongs to it.
        layer_->run(act::sequence(act::delay(flight + kFadeAfter), act::fadeOut(kFade), layer_->call([this, prize] {
            finish(prize);
            theme->playMusic(theme->ctl->freewin ? "s0" : "s4", false, true);
            machineOf(*theme).resetRoad();
            layer_->removeFromParent();
        })));
    }

    Ref<LayoutNode> layer_;
    Ref<Node> panel_, disc_, collect_;
    Ref<Control> button_;
    Owned<PrizeWheel> wheel_;
    // An empty list until init() reads the record's stops.
    WheelStops stops_{Value()};
    int stop_ = 0;
    bool isExit_ = false, collectArmed_ = false, collected_ = false;
};

// Kinds 1 and 2 go through the controller. Kind 3, the cash board, is taken out of the results by
// the machine in theme_deal_delay_after_win and has no entry here.
const RegisterBonusGame<FreeGameWheelSmallOz> smallWheel{kThemeId, 1};
const RegisterBonusGame<BonusGameOzGift> giftBoard{kThemeId, 2};

}
