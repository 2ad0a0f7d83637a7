#include "Controllers/Footer/PayWheelControl.h"

#include "Commands.h"
#include "Config.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Footer/PayWheelDialog.h"
#include "UI/Footer/PayWheelPanel.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "shell/Preferences.h"

#include <algorithm>

namespace casino {
namespace {

constexpr std::string_view kPack = "pay_wheel";
constexpr std::string_view kPackPath = "res/pay_wheel";
constexpr int kHintShowings = 2;
constexpr int kHintZ = 1000;

struct PriceRow {
    int fromLevel;
    Price price;
    Price onAndroid;
};

constexpr PriceRow kPrices[] = {
    {1, {299}, {399}}, {65, {499}, {699}}, {150, {799}, {999}}, {1000, {1999}, {2399}}, {10'000, {2999}, {3999}},
};

struct Hint {
    const char* counter;
    char pictureLetter;
    Vec2 place;
    /// How much lower it stands on a tablet, whose tiles leave a wider band under the header.
    double tabletDrop = 0;
};

// Close to the button each points at, so that they cover as little of the tiles as they can. The header's hint hangs
// from the buy button's lower rim into the narrow band above the first row of tiles and banners; on a tablet it stands
// under the header's buttons, clear of the sale button's clock.
constexpr Hint kHeaderHint{"PayWheel_DelayBonus_Times", 'g', {400, 13.5}, 12};
constexpr Hint kFooterHint{"PayWheel_FooterBonus_Times", 's', {440, 93}};

/// The golden wheel's prizes are its segments' times this; bounded, the product stays an amount.
constexpr int kMostGoldenMultiple = 50;
/// A segment's share of the base bonus, in hundredths.
constexpr int kMostSegmentHundredths = 1'000'000;

PayWheelData::Outcome readOutcome(const Value& segment, const Value& parts) {
    PayWheelData::Outcome outcome{.segment = std::clamp(segment.asInt(), 1, PayWheelData::kSegments)};
    for (int part : range(1, 3)) {
        // A part that is no amount pays and shows nothing.
        outcome.parts.push(replyCoins(parts[part], "pay wheel part").value_or(0));
        outcome.total += outcome.parts.back();
    }
    return outcome;
}

void showTips(Ref<Node> parent, const Hint& hint) {
    const int showings = preferences().getInt(hint.counter);
    if (!parent || !PayWheelControl::isOpen() || !PayWheelControl::isDownLoadSuc() || showings >= kHintShowings) return;
    preferences().setInt(hint.counter, showings + 1);

    const auto tip = parent->add<Sprite>(
        {.position = hint.place - Vec2{0, quor::padScaleY() ? hint.tabletDrop : 0},
         .scale = 0.5,
         .z = kHintZ,
         .name = "payWheelHint"},
        fmt::format("pay_wheel/newRes/tips_{}_{}.png", quor::isBlueUI() ? 'b' : 'p', hint.pictureLetter));
    tip->setOpacity(0);
    tip->run(act::sequence(act::delay(2), act::fadeIn(1)));
    runOnTouchElsewhere(*tip, act::sequence(act::fadeOut(1), act::removeSelf()));
}

}

PayWheelData PayWheelData::from(const Value& info) {
    PayWheelData data{
        .free = readOutcome(info["mega_wheel_index"], info["wheel_total_bonus"]),
        .golden = readOutcome(info["mega_golden_wheel_index"], info["golden_wheel_total_bonus"]),
        .goldenMultiple = replyInt(info["golden_mul"], 1, kMostGoldenMultiple, "pay wheel golden_mul").value_or(1),
        .vipPoints = replyInt(info["vip_points"], 0, Value::kLargestInt, "pay wheel vip_points").value_or(0)};
    const auto base = static_cast<double>(replyCoins(info["special_base_bonus"], "pay wheel base").value_or(0));
    for (int segment : range(1, kSegments)) {
        const Value share = info["mega_wheel"][segment];
        data.multipliers.push(replyInt(share, 0, kMostSegmentHundredths, "pay wheel segment").value_or(0) / 100.0);
        data.prizes.push(roundCoins(data.multipliers.back() * base));
    }
    return data;
}

bool PayWheelControl::isOpen() {
    return edition().PAY_WHEEL_SWITCH;
}

bool PayWheelControl::isDownLoadSuc() {
    return quor::getResVerion(kPack) == "2018-06-21";
}

void PayWheelControl::downloadPack() {
    // Joining a download would take the place of the wheel that waits for it.
    if (!quor::isDownloading(kPackPath)) quor::downloadZip(kPack, kPackPath);
}

Price PayWheelControl::priceAt(int level) {
    PriceRow row = kPrices[std::size(kPrices) - 1];
    for (const PriceRow& reached : kPrices)
        if (reached.fromLevel <= level) row = reached;
    return quor::isAndroid() && !quor::isAmazon() ? row.onAndroid : row.price;
}

std::uint64_t PayWheelControl::requestInfo() {
    buy_price_ = priceAt(User::getInstance().level);
    return quor::potp().request(COLLECT_SPECIAL_BONUS, Value::map({{"buy_price", buy_price_->cents}}));
}

void PayWheelControl::setData(const Value& info) {
    data_ = PayWheelData::from(info);
    // A wheel that never showed leaves its win to the balances to come.
    freeWin_.take();
    freeWin_ = {};
    freeWin_.hold(data_->free.total);
}

void PayWheelControl::showMegaBonus() {
    if (!data_ || dialog_) return;
    if (!isDownLoadSuc()) {
        // Without its wheel the win is left to the balances to come.
        const auto failed = [this] { freeWin_.take(); };
        return quor::downloadZip(kPack, kPackPath,
                                 call([this, failed] { isDownLoadSuc() ? showMegaBonus() : failed(); }), {},
                                 call([failed](PackError) { failed(); }));
    }
    // A machine entered meanwhile brings the server's balance, and with it the free win.
    waitsForLobby_ = !quor::isInLobby();
    if (waitsForLobby_) return;

    const Price price = std::exchange(buy_price_, std::nullopt).value_or(priceAt(User::getInstance().level));
    const Owned<PayWheelDialog> dialog = create<PayWheelDialog>(*data_, price, std::exchange(freeWin_, {}));
    dialog_ = dialog;
    dialog->event = call([this] { callback_(); });
    PurchaseControl::getInstance().finishFollowUpOnExit(*dialog, FollowUp::PayWheel);
    dialog->show();
}

void PayWheelControl::onEnterLobby() {
    if (waitsForLobby_) showMegaBonus();
    if (StoreControl::getInstance().hasDailyBonus) showTips(quor::getHeader(), kHeaderHint);
}

void PayWheelControl::onCanCollectFooterBonus(Ref<Node> footer) {
    showTips(footer, kFooterHint);
}

}
