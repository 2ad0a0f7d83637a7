/*
 * Sells a pack, turns a wheel to show its multiplier and pays the coins. Control moves through
 * phase_ from Offer to Rolling, Collect and Collected, and each step waits for the seconds that
 * runTimeLine() returns. From the verified purchase on, the coins sit in unpaid_ until toCollect()
 * or onExit() takes them, so leaving the scene early still pays. The purchase's callback hangs on
 * waiting_, and dropping that cuts the dialog off from a late result.
 */
#include "UI/Store/SecondBuyDialog.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/SecondBuyControl.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Bonus/MultiplierRoll.h"
#include "UI/Bonus/WheelSpinPlan.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

struct Frames {
    int from, to;
};

constexpr Frames kEnterDialog{0, 19}, kEnterRoll{20, 61}, kEnterCollect{69, 91}, kOutDialog{104, 120};
constexpr const char* kFolder = "secondBuy/";
// Shared by the preloaded series and the animation in playBurst(), so that both speak of the same
// frames.
constexpr int kBreakFrames = 26;
const std::vector<ImageSeries> kFrameList{{"effect_1/%d.png", 13}, {"effect_2/%d.png", kBreakFrames}};
constexpr int kDarkMask = 230;
/// From the wheel to the collect button.
constexpr Vec2 kCoinSource{298, -93};

class SecondBuyRoll final : public MultiplierRoll {
public:
    explicit SecondBuyRoll(Node& roll)
        : MultiplierRoll(roll, kFolder, true), light_(roll.child<Sprite>("roll_break_light")) {}

private:
    // At 18 frames a second the 26 frames last about 1.44 seconds, but the returned 16 / 18 is
    // about 0.89, so it covers the first 16 frames and leaves out `delay`. In the pattern fmt
    // fills just the braces, and %d stays for the frame number.
    double playBurst(double delay) override {
        light_->after(delay, [light = light_] {
            light->setVisible(true);
            playSelfFrameAnimation(*light, {.pattern = fmt::format("{}effect_2/%d.png", kFolder),
                                            .count = kBreakFrames,
                                            .fps = 18,
                                            .end = FrameEnd::Hold,
                                            .blend = Blend::Additive});
        });
        return 16.0 / 18;
    }

    Ref<Sprite> light_;
};

}

SecondBuyDialog::SecondBuyDialog(Callback<> callback)
    : LayoutNode(SecondBuyControl::checkRes), ctl_(SecondBuyControl::getInstance()), callback_(std::move(callback)),
      waiting_(create<Object>()) {}

// Defined here because the header only forward-declares MultiplierRoll, which roll_ may need
// complete to be destroyed.
SecondBuyDialog::~SecondBuyDialog() = default;

void SecondBuyDialog::loadControls() {
    root = control("bg");
    roll_ = create<SecondBuyRoll>(*control("roll"));
    quor::preLoadResAsync(kFrameList, {}, kFolder);
    setText("price", "$" + ctl_.getBuyPrice().text());
    setShown("collect", false);
    onClick("btn_close", [this] { hide(); });
    onBack([this] { onBackKey(); });
}

void SecondBuyDialog::show() {
    addToScene(10);
    setVisible(false);
    after(0.3, [this] {
        // hide() may have run during the 0.3 seconds, and the closing dialog must not appear
        // again.
        if (isHiding) return;
        setVisible(true);
        const double entering = runTimeLine(kEnterDialog.from, kEnterDialog.to);
        showMask(entering, kDarkMask);
        after(entering, [this] { bindPulsingButton("btn_spin", pulseOf("spin"), call([this] { toBuy(); })); });
    });
}

// Does nothing while the wheel turns or once the coins are taken. hide() leaves phase_ alone, so
// one key press never takes both branches.
void SecondBuyDialog::onBackKey() {
    if (phase_ == Phase::Offer) hide();
    if (phase_ == Phase::Collect) toCollect();
}

Pulse SecondBuyDialog::pulseOf(std::string_view name) const {
    return {control(fmt::format("{}_1", name)), control(fmt::format("{}_2", name))};
}

void SecondBuyDialog::bindPulsingButton(std::string_view name, Pulse pulse, Callback<> action) {
    pulse.start();
    control<Control>(name)->onTouch(call([this, pulse, action](TouchPhase phase) {
        if (isHiding) return;
        if (phase == TouchPhase::Began) {
            quor::playClickSound();
            pulse.stop();
            pulse.outer->setVisible(false);
        } else if (phase == TouchPhase::Cancelled) {
            pulse.start();
        } else if (phase == TouchPhase::Ended) {
            // The pulse stays stopped after a completed tap; a cancelled one starts it again.
            action();
        }
    }));
}

void SecondBuyDialog::toBuy() {
    PurchaseControl::getInstance().buy({.productId = ctl_.getBuyItem(),
                                        .prefix = "secondBuy",
                                        .afterCalback = waiting_->call([this] { enterRollPhase(); }),
                                        .buyTag = fmt::format("{}_secondBuy", TAG_STORE_BUY)});
}

void SecondBuyDialog::enterRollPhase() {
    // Without an outcome the server has sold a plain pack, which its own dialog pays.
    if (ctl_.getBuyMultipleId() == 0) return hide();

    phase_ = Phase::Rolling;
    // The outcome is in, so no further purchase result may start a second roll.
    waiting_ = nullptr;
    owed_ = ctl_.getBuyFinalCoins();
    unpaid_.hold(owed_);
    // With both buttons off and onBackKey() idle in this phase, the player stays until the coins
    // can be collected.
    setTouchable("btn_spin", false);
    setTouchable("btn_close", false);
    fadeMask(runTimeLine(kEnterRoll.from, kEnterRoll.to), kDarkMask);
    // The wheel shows an outcome and does not choose it: its plan is drawn for the multiple id
    // that the purchase brought.
    after(1, [this] {
        roll_->spin(WheelSpinPlan::draw(ctl_.getBuyMultipleId()),
                    call([this] { after(1.5, [this] { enterCollectPhase(); }); }));
    });
}

void SecondBuyDialog::enterCollectPhase() {
    setShown("introduce", false);
    setShown("collect", true);
    setText("base_coins", FONTS::formatFull(ctl_.getBuyBaseCoins()));
    setText("final_coins", FONTS::formatFull(owed_));
    setText("mul", std::to_string(ctl_.getBuyMultiple()));
    const double entering = runTimeLine(kEnterCollect.from, kEnterCollect.to);
    fadeMask(entering, kMaskOpacity);
    // The phase changes together with the button's binding, so neither the back key nor a tap can
    // collect during the entrance.
    after(entering, [this] {
        phase_ = Phase::Collect;
        bindPulsingButton("btn_collect", pulseOf("collect"), call([this] { toCollect(); }));
    });
}

// The button and the back key both lead here, and the exchange lets the first through. It stops
// repeats only, so callers must already be in the Collect phase.
void SecondBuyDialog::toCollect() {
    if (std::exchange(phase_, Phase::Collected) == Phase::Collected) return;
    setTouchable("btn_collect", false);
    setShown("collect_1", false);
    control("collect_3")->setColor(Color::grey(100));
    const Ref<Node> roll = control("roll");
    const double flight = quor::flyCoinsFrom(roll->toWorld(kCoinSource), roll, unpaid_.take());
    // Set here alone, so closing from the offer leaves callback_ unused.
    event = callback_;
    after(flight + 0.5, [this] { hide(); });
}

void SecondBuyDialog::hide() {
    if (!beginHiding()) return;
    waiting_ = nullptr;
    hideMask(runTimeLine(kOutDialog.from, kOutDialog.to));
    // The qualified call is needed, as a plain hide() would stop at beginHiding().
    after(0.3, [this] { LayoutNode::hide(); });
}

void SecondBuyDialog::onExit() {
    waiting_ = nullptr;
    // The scene has been replaced under the wheel. A new login would have brought the coins itself.
    if (const Coins unpaid = unpaid_.take()) User::getInstance().addCoins(unpaid, ShowCoins::Later);
    // Comes after the payment. It also clears the offer when nothing was bought.
    ctl_.cleanSecondBuyCache();
    quor::unloadRes(kFrameList, {}, kFolder);
}

}
