/*
 * Shows a gift of coins as a purchase that costs nothing and collects it once. FreeCoins::from
 * turns a server record into an offer, the dialog shows it and counts its time down, and the buy
 * button, or with forceCollect_ also the close button and the end of the countdown, leads to
 * yes(). That method flies the coins, tells the server, runs the offer's callback and hides the
 * dialog after the flight.
 */
#include "UI/Promotion/FreecoinsDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr double kPauseAfterFlight = 0.3;

}

FreeCoins FreeCoins::from(const Value& record) {
    FreeCoins offer{.mu_id = record["mu_id"],
                    .mu_price = Price::fromDollars(record["mu_price"].asDouble()),
                    // Coins of no amount are neither shown nor flown in; a countdown out of range keeps its own.
                    .mu_coins = replyCoins(record["mu_coins"], "free coins mu_coins").value_or(0)};
    offer.mu_duration =
        replyInt(record["mu_duration"], 0, Value::kLargestInt, "free coins mu_duration").value_or(offer.mu_duration);
    return offer;
}

FreecoinsDialog::FreecoinsDialog(FreeCoins offer, Callback<> next, bool forceCollect)
    : SaleDialog(saleLayout(SaleSlot::freeCoins)), offer_(std::move(offer)), forceCollect_(forceCollect) {
    event = std::move(next);
}

bool FreecoinsDialog::hasRes() {
    return hasLayout("freeCoins/freeCoins");
}

void FreecoinsDialog::loadControls() {
    setName("FreecoinsDialog");
    root = control("tuo");
    setText("offsetTuo/old_price", priceText(offer_.mu_price));
    setText("offsetTuo/cur_price", "$0");
    setText("offsetTuo/coins", FONTS::formatFull(offer_.mu_coins));

    // Layouts with a tip_bomb keep the timer inside it, others hold it directly. clock_ has to be
    // found before countDown(), whose tick writes to it.
    clock_ = control<Label>(findControl("tip_bomb") ? "tip_bomb/timer" : "timer");
    countDown(offer_.mu_duration,
              call([this](int left) { clock_->setText(quor::parseTime(left, quor::ClockStyle::Short)); }),
              call([this] { forceCollect_ ? yes() : hide(); }));
    onBuyButton(control("gotoBtn"), call([this] { yes(); }));
    onClose("close", call([this] { decline(); }));
}

void FreecoinsDialog::show() {
    popOpen();
    highlightAfter(0.22);
}

void FreecoinsDialog::setHighlighted(bool on) {
    setButtonPulsing("claimnow1", "claimnow2", on);
    const Ref<Node> tip = findControl("tip_bomb");
    if (!tip) return;
    setPulsing(tip, on, 1.21, 1.1);
    setPulsing(clock_, on, 1.07);
}

void FreecoinsDialog::yes() {
    // The exchange sets the flag while testing it, so a second tap, or a countdown that ends
    // during the flight, cannot collect twice. A dialog already hiding collects nothing.
    if (isHiding || std::exchange(isCollecting_, true)) return;
    setHighlighted(false);
    setTouchable("gotoBtn", false);
    setTouchable("close", false);
    const double flight = quor::flyCoinsOnButton(control("gotoBtn"), offer_.mu_coins);
    LoginControl::getInstance().addLog("K0W", std::to_string(offer_.mu_coins));
    // Only a record of the server's is paid by this collect: a link's reward was paid as it was granted, and the
    // quest's coins go by their own collect.
    const Value payload = Value::map({{"mu_id", offer_.mu_id}});
    if (offer_.mu_id)
        User::getInstance().collectPaidAhead("collect_modify_user", payload, offer_.mu_coins);
    else
        quor::potp().send("collect_modify_user", payload);
    offer_.yesFunc();
    // The wait is the flight's length plus 0.3, so a flight of 1.5 hides the dialog after 1.8.
    after(flight + kPauseAfterFlight, [this] { hide(); });
}

void FreecoinsDialog::decline() {
    // A forced collect is not logged as closed.
    if (forceCollect_) return yes();
    logOutcome(Outcome::Closed, "6");
    hide();
}

}
