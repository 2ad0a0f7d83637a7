/*
 * Shows a tip that closes by itself and then lets a waiting callback go on; the Christmas one can
 * also open the store, while the Thanksgiving one goes straight to closing.
 */
#include "UI/Events/SpecialBonusTips.h"

#include "Controllers/Store/StoreControl.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

constexpr double kShownFor = 10;

}

SpecialBonusTip::SpecialBonusTip(std::string_view layout, Callback<> next) : LayoutNode(layout) {
    event = std::move(next);
}

void SpecialBonusTip::hide() {
    // A tap, the button and the timer may each ask to close; after the first request the others
    // stop here.
    if (!beginHiding()) return;
    LayoutNode::hide();
}

ChristmasSpecialBonusTip::ChristmasSpecialBonusTip(Callback<> next)
    : SpecialBonusTip("christmasSpecialBonus/tip", std::move(next)) {}

void ChristmasSpecialBonusTip::loadControls() {
    setName("ChristmasSpecialBonusTip");
    onClick("Button_1", [this] {
        hide();
        Facebook::getInstance().logEvent("clickChristmasSpeTip", 1);
        if (Owned<StoreScreen> store = StoreControl::getInstance().getStoreDialog("FromChristmasSpTipBuy")) {
            store->fromHeader = true;
            store->show();
        }
    });
    onTapAnywhere([this] { hide(); });
    after(kShownFor, [this] { hide(); });
}

ThanksgivingSpecialBonusTip::ThanksgivingSpecialBonusTip(Callback<> next) : SpecialBonusTip({}, std::move(next)) {
    // An action does the hiding rather than the constructor, whose caller does not have the node
    // yet.
    run(act::sequence(call([this] { hide(); })));
}

}
