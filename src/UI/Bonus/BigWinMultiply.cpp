/*
 * Runs the two panels around a wheel spin: one sells the spin, the other pays out the result. Both
 * come from one layout, of which the base class shows the half that fits the type. The pay panel
 * takes its pack from the wheel and, once the purchase is verified, tells the wheel to turn. The
 * settle panel reads the totals from the shared controller, clears the controller's purchase cache
 * and pays the gain when the player collects.
 */
#include "UI/Bonus/BigWinMultiply.h"

#include "Controllers/Bonus/BigWinMultiControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "UI/Bonus/BigWinMultiplyWheel.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

/// What a spin ends with. They are loaded while the player pays.
const std::vector<ImageSeries> kSpinFrames{{"bigwinMultiply/effect_1/%d.png", 12},
                                           {"bigwinMultiply/effect_2/%d.png", 28}};

}

void BigWinMultiply::loadControls() {
    for (const LayerType type : {LayerType::Settle, LayerType::Pay}) {
        const std::string name = std::to_string(static_cast<int>(type));
        node->child(name)->setVisible(type == type_);
        // The panel's content is a child with the same name as the panel itself. As root it is
        // what showAction moves and where own looks, so controls of the hidden panel are not found
        // by mistake.
        if (type == type_) root = node->child(name)->child(name);
    }
}

void BigWinMultiply::showLayer() {
    if (node) showAction();
}

BigWinPayLayer::BigWinPayLayer(BigWinMultiplyWheel& wheel) : BigWinMultiply(LayerType::Pay), wheel_(wheel) {
    setName("BIGWINPAY");
}

void BigWinPayLayer::loadControls() {
    BigWinMultiply::loadControls();
    quor::preLoadResAsync(kSpinFrames);
    // A total of zero means that nothing has been set yet, so it starts from the big win. A total
    // from earlier spins is kept.
    if (BigWinMultiControl& ctl = BigWinMultiControl::getInstance(); ctl.finalCoins == 0) ctl.finalCoins = bigWin();

    // The wheel keeps its offer until a spin begins, so the coins and price shown here belong to
    // the item that is bought.
    const StoreItem& pack = wheel_->offer();
    item_ = pack.item;
    own<Label>("bugCoins")->setText(COIN_PARSER(pack.coins));
    for (const char* label : {"btnMoney", "money"})
        own<Label>(label)->setText("$" + pack.price.text());

    onClick("buyBtn", [this] { buyButtonCallFunc(); });
    addTouchEvent(own<Control>("guanbi"), call([this] { decline(); }));
    onBack([this] { decline(); });
}

void BigWinPayLayer::decline() {
    // closeAction ignores a second call by itself, but by then the frames would have been unloaded
    // and the pulse restarted once more.
    if (isHiding) return;
    quor::unloadRes(kSpinFrames);
    wheel_->showEffect();
    closeAction();
}

void BigWinPayLayer::buyButtonCallFunc() {
    // It belongs to the wheel, which must spin also when this layer was closed while the receipt was under way.
    const auto verified = [wheel = wheel_, layer = Ref(this)] {
        if (layer) layer->closeAction();
        wheel->wheelRotateAct();
    };
    PurchaseControl::getInstance().buy({.productId = item_,
                                        .prefix = "bigwin_multiplier",
                                        .afterCalback = wheel_->call(verified),
                                        .buyTag = TAG_BIGWINMULTIPLY_BUY});
}

BigWinSettleLayer::BigWinSettleLayer() : BigWinMultiply(LayerType::Settle) {
    setName("BIGWINCOLLECT");
}

void BigWinSettleLayer::loadControls() {
    BigWinMultiply::loadControls();
    BigWinMultiControl& ctl = BigWinMultiControl::getInstance();
    // At least 1, because it is the divisor below.
    const Coins before = std::max<Coins>(bigWin(), 1), now = ctl.getBuyFinalCoins();
    // Rounds up: 250,000 from 100,000 gives (250,000 + 99,999) / 100,000 = 3. An unchanged total
    // gives 1, which showLayer takes as nothing to show, while a gain of a single coin already
    // gives 2.
    multiple_ = (now + before - 1) / before;
    gain_ = ctl.gain();
    // The totals must be read before this, which is why the multiple and the gain are kept in
    // members.
    ctl.cleanShowBigWinBuyCache();

    setText("bigwinCoins", FONTS::formatFull(before));
    setText("Multy", fmt::format("X{}", multiple_));
    setText("bigwinCoins_Multy", FONTS::formatFull(now));
    own("guanbi")->setVisible(false);
    onClick("collect", [this] { collect(); });
    onBack([this] { collect(); });
}

void BigWinSettleLayer::showLayer() {
    if (multiple_ > 1) BigWinMultiply::showLayer();
}

void BigWinSettleLayer::collect() {
    const Ref<Control> button = control<Control>("collect");
    // The button's touch state is the guard for the back key too, so the coins fly once. The panel
    // stays until they have landed.
    if (!button->isTouchEnabled()) return;
    button->setEnabled(false);
    after(quor::flyCoinsOnButton(button, gain_), [this] { closeAction(false); });
}

}
