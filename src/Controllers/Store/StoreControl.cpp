/*
 * Chooses the store screen, its rows, art and sales, builds the purchase orders for packs, and
 * handles the store video and the daily bonus. A pack's order runs from startPurchase through
 * packOrder and buyPack to PurchaseControl; a lucky-spin purchase also covers the scene between
 * payment and verification. getPurchaseItems leaves behind the event tag that packOrder later puts
 * into the buy tag. The daily bonus is paid locally first and corrected when the server answers,
 * so collectDailyBonus, onDailyBonusAnswered and offerDailyBonus share one record of the pending
 * collect.
 */
#include "Controllers/Store/StoreControl.h"

#include "Commands.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventControl2.h"
#include "Controllers/Events/EventControl9.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Event/Event.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Store/NewStoreDialog.h"
#include "UI/Store/StoreDialog.h"
#include "UI/Store/StoreDialog_v2.h"
#include "UI/Store/XtraSpinDialog.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/ServerTime.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

// A pack at this price gets the second-purchase offer whatever the roll, unless event 2 is
// running.
constexpr Price kAlwaysSecondBuy{9999};
constexpr int kSecondBuyPercent = 40;
constexpr Coins kShortVideoReward = 100'000;
constexpr double kVideoEventDelay = 0.5;
constexpr std::string_view kWaitingCover = "purchaseCover";

// The start moment counts as inside and the end moment as outside, so periods that adjoin do not
// overlap.
bool isBetween(std::string_view start, std::string_view end) {
    return quor::subServerTime(start) <= 0 && quor::subServerTime(end) > 0;
}

List<std::string> rowPictures(std::string_view stem) {
    List<std::string> pictures;
    for (int number : range(1, 4))
        pictures.push(fmt::format("{}{}.png", stem, number));
    return pictures;
}

// The folder follows the economy version, but the badge comes from one fixed path. Both close
// pictures are the same file.
StoreArt blastPicksArt() {
    const std::string folder =
        economy().NUMBERICAL_VALUE_VERSION > 1 ? "common/storeNew/blast2nd/" : "common/store/blast2nd/";
    return {.title = folder + "extraPicks2Title.png",
            .background = folder + "extraPicks2Bg.png",
            .rows = rowPictures(folder + "ExtraPicks2Item"),
            .badge = "common/store/blast2nd/storeBlastMore.png",
            .close = List<std::string>::filled(2, folder + "storeBlastClose1.png")};
}

}

Owned<StoreScreen> StoreControl::getStoreDialog(std::string_view source) {
    Owned<StoreScreen> dialog;
    // The version is tested first because isOpen() may start a download, which StoreDialog_v2 does
    // not wait for. Until that pack has arrived, the plain StoreDialog stands in and is given no
    // source.
    if (economy().NUMBERICAL_VALUE_VERSION > 1)
        dialog = create<StoreDialog_v2>(source);
    else if (isOpen())
        dialog = create<NewStoreDialog>(source);
    else
        dialog = create<StoreDialog>();
    quor::potp().send(LOG, Value::map({{"event", "open_store"}}));
    return dialog;
}

// More than a query: while the marker picture is missing, a call also requests the pack. It still
// answers false, and a later call finds the picture once it is installed.
bool StoreControl::isOpen() const {
    if (files().exists("newstore/flagD0332.png")) return true;
    quor::downloadZip("newstore", "res/newstore");
    return false;
}

List<int> StoreControl::getStoreDisplayIndexs() const {
    if (economy().NUMBERICAL_VALUE_VERSION <= 1) return {1, 2, 3, 4, 5, 6};
    if (User::getInstance().total_purchase > 0) return {1, 2, 3, 5, 6, 8};
    return {2, 4, 5, 6, 7, 8};
}

// The video takes the last of six places. With hide_99dao, row 1 is left out and row 6 joins, so
// the number of places stays the same.
List<int> StoreControl::getStoreDisplayIndexsIncludeVideo() const {
    if (User::getInstance().hide_99dao) return {2, 3, 4, 5, 6, kVideoSlot};
    return {1, 2, 3, 4, 5, kVideoSlot};
}

StoreSale StoreControl::pubEventAdjustSaleRatio(const List<double>& ratios) const {
    return EventControl9::getInstance().pubEventAdjustSaleRatioNewStore(ratios);
}

List<StoreItem> StoreControl::getPurchaseItems(const List<double>& ratios, std::string_view eventTag) {
    StampControl::getInstance().checkActAndFixData();
    const User& user = User::getInstance();
    List<StoreItem> items = quor::getStoreItems(ratios);
    // The price must lie above the limit: with a limit of 4.99 dollars, a pack at 4.99 gets no
    // spin. PurchaseControl::queueLuckySpin sets that limit from the server's value divided by
    // 100.
    for (StoreItem& item : items)
        item.XtraSpin = user.hasXtraSpin && item.price > Price::fromDollars(user.XtraSpinLimit);
    // Kept for packOrder, which appends it to the buy tag. The items therefore have to be fetched
    // with the right tag before a pack is bought.
    event2Tag = eventTag;
    return items;
}

List<StoreItem> StoreControl::adjustSaleRatioByAct(List<StoreItem> items) const {
    static const List<int> kBlackFriday{400, 400, 500, 700, 900};
    static const List<int> kCyberMonday{350, 350, 450, 600, 800};
    if (!isBlackFridayActOpen() && !isCyberMondayOpen()) return items;

    // The VIP level picks the entry, so level 2 on Black Friday gives 500. Black Friday is asked
    // first, though the two periods lie apart.
    const int ratio = (isBlackFridayActOpen() ? kBlackFriday : kCyberMonday).clamped(User::getInstance().vip_level);
    for (StoreItem& item : items) {
        item.ratio = ratio;
        // Counted from the original coins, so the act's ratio replaces an earlier sale instead of
        // adding to it. At ratio 400, 10,000 coins become 50,000 before rounding.
        item.coins = roundCoins(static_cast<double>(item.originCoins) * (item.ratio / 100 + 1));
        // The product id is made from coins and price, so it has to be built again after the coins
        // have changed.
        item.item = quor::coinProductId(item.coins, item.price.code());
    }
    return items;
}

// The row's points are multiplied by the VIP level, so a player at level 0 is shown 0.
int StoreControl::getStoreVipPoint(int index) const {
    return economy().STORE_VIP_POINT.valueOr(index) * User::getInstance().vip_level;
}

int StoreControl::getStoreLpoint(int index) const {
    return economy().STORE_LP_POINT.valueOr(index);
}

std::string_view StoreControl::getStoreBottomDesc() {
    return "Make 8 purchases on top 5 and get one more as a FREE BONUS. Every first purchase will be counted as 2 "
           "points.";
}

bool StoreControl::isFirstPurchase() const {
    return User::getInstance().first_store_buy == 0;
}

PurchaseOrder StoreControl::packOrder(std::string_view item, Price price) const {
    // Decided by whether a first-purchase ratio is on offer, not by isFirstPurchase(). It affects
    // only the tag.
    const bool isFirst = User::getInstance().storeFirstPurchaseRatio > 0;
    PurchaseOrder order{.productId = std::string(item),
                        .buyTag = fmt::format("{}{}{}", TAG_STORE_BUY, isFirst ? "_first" : "", event2Tag)};
    // While event 2 runs, the order gets that event's prefix and no second-purchase offer.
    // Otherwise a roll of 40 still brings the offer and 41 does not, except at the price that
    // always has it.
    if (EventControl::getInstance().getEvent(EventControl2::kId))
        order.prefix = "event2_";
    else
        order.offersSecondBuy = rng().between(1, 100) <= kSecondBuyPercent || price == kAlwaysSecondBuy;
    return order;
}

void StoreControl::buyPack(PurchaseOrder order) {
    PurchaseControl::getInstance().buy(std::move(order));
    // Reset on each pack purchase that is started; its outcome is not looked at.
    preferences().setInt("HIGHLIGHT_SHOW_COUNT", 0);
}

void StoreControl::startPurchase(const PackPurchase& pack) {
    PurchaseOrder order = packOrder(pack.item, pack.price);
    order.whereTag = pack.whereTag;
    order.saleRatio = pack.saleRatio;
    order.otherFlags = pack.otherFlags;
    order.XtraSpinCoins = pack.XtraSpinCoins;
    // There are three routes. A purchase that leads to the lucky spin gets the covering callbacks,
    // one made from the machine waits for verification, and others call back on payment.
    if (pack.otherFlags == FollowUp::XtraSpin) {
        leadToLuckySpin(order, pack);
    } else if (pack.otherFlags == FollowUp::XtraSpined) {
        // Replaces the tag that packOrder composed, so reports can tell this purchase from one of
        // the store's rows.
        order.buyTag = "XtraSpin";
        // Set as afterCalback, it runs when the purchase is credited rather than when it is paid.
        order.afterCalback = pack.callback;
    } else {
        order.callback = pack.callback;
    }
    buyPack(std::move(order));
}

// Payment puts the cover up, and either refusal or crediting takes it down. After a refusal
// PurchaseControl drops afterCalback, so a later verification does not open the machine.
void StoreControl::leadToLuckySpin(PurchaseOrder& order, const PackPurchase& pack) {
    order.callback = call([this, paid = pack.callback] {
        paid();
        coverScene();
    });
    order.onRefused = call([this] { uncoverScene(); });
    order.afterCalback = call([this, pack] {
        // The cover lies at the same depth as the machine and listens for touches, so it goes
        // before the machine is added.
        uncoverScene();
        openLuckySpin(pack);
    });
}

void StoreControl::coverScene() {
    // Only one cover is remembered. An older one is removed first, since it could no longer be
    // reached after the assignment below.
    uncoverScene();
    if (!quor::scene()) return;
    cover_ = quor::scene()->add<Layer>({.z = LayoutNode::kFrontZ, .name = kWaitingCover});
    cover_->addTouchListener();
}

void StoreControl::uncoverScene() {
    if (cover_) cover_->removeFromParent();
}

void StoreControl::openLuckySpin(const PackPurchase& pack) {
    // Nothing is held when a login came between the payment and its verification.
    if (!User::getInstance().cache_buy_coins) return PurchaseControl::getInstance().finishFollowUp(FollowUp::XtraSpin);

    XtraSpinInfos = pack;
    // The pack's callback already ran at payment and must not run again. The flag set next sends a
    // purchase from the machine down the XtraSpined route of startPurchase.
    XtraSpinInfos.callback = {};
    XtraSpinInfos.otherFlags = FollowUp::XtraSpined;
    // If no machine can be made, the follow-up is finished here, so that the purchase does not
    // keep waiting for one.
    if (const auto machine = XtraSpinDialog::tryCreate())
        machine->addToScene(LayoutNode::kFrontZ);
    else
        PurchaseControl::getInstance().finishFollowUp(FollowUp::XtraSpin);
}

bool StoreControl::isBlackFridayActOpen() const {
    return isBetween("2018-11-22 05:00:00", "2018-11-24 05:00:00");
}

bool StoreControl::isBlastPicksOpen() const {
    return isBetween("2018-12-06 05:00:00", "2018-12-12 05:00:00");
}

bool StoreControl::isCyberMondayOpen() const {
    return isBetween("2018-11-26 02:00:00", "2018-11-27 05:00:00");
}

bool StoreControl::isUseActRes() const {
    return edition().useStoreActRes;
}

StoreArt StoreControl::getActRes() const {
    // The first period that is open wins: Cyber Monday, then the blast picks, then Black Friday,
    // with the stamp art as the fallback.
    if (isCyberMondayOpen())
        return {"common/cyberMondayTitle.png", "common/cyberMondayBg.png", rowPictures("common/cyberMonday")};
    if (isBlastPicksOpen()) return blastPicksArt();

    StoreArt art = isBlackFridayActOpen() ? StoreArt{"common/blackFridayTitle.png", "common/blackFridayBg.png"}
                                          : StoreArt{"common/stamp3_store_title.png", "common/stamp3_store_bg.png"};
    // Row pictures are named only when this file is absent; otherwise the list stays empty.
    if (!files().exists("store_v2/ziti20.png")) art.rows = rowPictures("common/tiao");
    return art;
}

bool StoreControl::isBuyOneFreeN() const {
    // The record outlives its time wherever no end check runs, as in a scene that is neither lobby nor machine.
    return EventControl::getInstance().getLeftTime(EventControl9::kId).value_or(0) > 0;
}

double StoreControl::getBuyOneFreeNLeftTime() const {
    return EventControl::getInstance().getLeftTime(EventControl9::kId).value_or(0);
}

bool StoreControl::isShowVideo() const {
    if (edition().disableStoreVideo) return false;
    // An open pay wheel shows the entry without asking the ads. Whether a video can be played now
    // is a separate question for isVideoReady().
    return PayWheelControl::isOpen() || ADSControl::getInstance().canShowStoreVideo();
}

bool StoreControl::isVideoReady() const {
    ADSControl& ads = ADSControl::getInstance();
    return !edition().disableStoreVideo && (ads.isStoreVideoReady() || ads.hasFreeReward());
}

void StoreControl::startSeeVideo() {
    if (!edition().disableStoreVideo) ADSControl::getInstance().showVideo(ADS_REWARD_TYPE::STORE_VIDEO, "store");
}

Coins StoreControl::getStoreVideoReward() const {
    const ADSControl& ads = ADSControl::getInstance();
    // A free reward, given without a video, is half the usual one: 100,000 becomes 50,000 before
    // rounding.
    return ads.hasFreeReward() ? roundCoins(static_cast<double>(ads.getVideoReward()) / 2) : ads.getVideoReward();
}

std::string StoreControl::getStoreVideoDesc() const {
    const bool isFree = ADSControl::getInstance().hasFreeReward();
    const Coins reward = getStoreVideoReward();
    // Both conditions are needed: 99,999 is written in full, and so is a larger amount while the
    // pay wheel is closed.
    const bool shortens = reward >= kShortVideoReward && PayWheelControl::isOpen();
    const std::string amount = shortens ? FONTS::format(reward) : FONTS::formatFull(reward);
    // The blanks make both texts equally long.
    if (isFree) return fmt::format("Get {} Coins for Free{:26}", amount, "");
    return fmt::format("Watch a short video clip and get {} coins free!", amount);
}

void StoreControl::closeVideo() {
    // Sent through the timer, so listeners run after the caller has returned and not in the middle
    // of it.
    TimerCallFunc::getInstance().addCallFunc(call([] { events::dispatchEvent(EventNames::NTF_STORE_VIDEO_OVER); }),
                                             kVideoEventDelay);
}

void StoreControl::checkOutNextVideo() {
    TimerCallFunc::getInstance().addCallFunc(call([] { events::dispatchEvent(EventNames::NTF_CHECK_NEXT_VIDEO); }),
                                             kVideoEventDelay);
}

// `paid` is what the player has already received. `amountNow` is kept as a function and called
// when the answer comes, so that it can reflect a VIP level learned in between.
void StoreControl::collectDailyBonus(Coins paid, DailyBonusAmount amountNow) {
    collectAfter_ = User::collectMark();
    // Asked for, so that its answer's balance is known to lack the bonuses paid ahead of collects sent after it.
    dailyBonusRequest_ = quor::potp().request(COLLECT_DAILY_BONUS, Value::map());
    hasDailyBonus = false;
    // Ties the collect to this session; an answer that arrives in another one is not taken for
    // ours.
    collectedInSession_ = User::getInstance().session;
    dailyBonusPaid_ = paid;
    dailyBonusNow_ = amountNow;
}

// A purchase sent before the collect is answered before it, and the VIP level it brings is the one the server paid by.
// A purchase whose answer was lost leaves the server paying by a level unheard of here: the balance in the answer
// makes up for it. In a machine, wins on their way are in that balance already, and a spin that went after the
// collect is not: what the balance holds beyond them waits for the machine to rest on a balance of that spin or a
// later one. A machine that has not spun since its entry has nothing on its way, and may be left before any reply.
void StoreControl::onDailyBonusAnswered(const Value& reply) {
    User& user = User::getInstance();
    const bool isOurs = collectedInSession_ == user.session && dailyBonusNow_;
    // Pays only the shortfall: with 1,000 paid and 1,200 due now, 200 are added, and a lower
    // amount takes nothing back. It comes before the balance check, so that the check compares
    // against the corrected coins.
    if (const Coins owed = isOurs ? dailyBonusNow_() - dailyBonusPaid_ : 0; owed > 0) user.addCoins(owed);
    const Ref<ThemeControl> machine = EventControl::getInstance().themeCtl;
    const bool settled = !quor::isInTheme() || (machine && machine->restsOnEntryBalance());
    // The request number is handed on only if the reply being handled answers our own collect; 0
    // stands for an answer that came another way.
    if (const auto balance = replyCoins(reply["coins"], "coins"); isOurs && balance && settled)
        user.checkCoins(*balance, quor::potp().answering() == dailyBonusRequest_ ? dailyBonusRequest_ : 0);
    else if (isOurs && balance && machine)
        user.oweUntilAtRest(*balance, machine->balanceOnItsWay(), collectAfter_);
    // Cleared on every path, so a second answer to the same collect finds nothing of ours and pays
    // nothing.
    collectedInSession_.reset();
    dailyBonusNow_ = nullptr;
}

// An answer that left the server before our collect reached it still speaks of the bonus just taken. One asked for
// after it tells what the server made of it, also when the collect's own answer was lost.
void StoreControl::offerDailyBonus() {
    // With a mark of 7, answers to requests up to 7 are ignored and one to request 8 may offer the
    // bonus again. A mark of 0 gives nothing to compare with, so the offer stays off while the
    // collect is pending in this session.
    if (collectedInSession_ == User::getInstance().session &&
        (collectAfter_ == 0 || quor::potp().answering() <= collectAfter_))
        return;
    // The record is dropped before the new offer, so that a late answer to the old collect no
    // longer pays a difference.
    if (collectedInSession_) {
        collectedInSession_.reset();
        dailyBonusNow_ = nullptr;
    }
    hasDailyBonus = true;
}

// The entry report reads storelocation, so the location has to be set before this call.
void StoreControl::onEnterStore() {
    createstoretime_ = unixTime();
    onSendThemeIdToNuvi();
}

void StoreControl::onExitStore() {
    // Sent before the start time is reset, or the stay would be reported as 0. The location is
    // cleared last, so that it does not stick to the next visit.
    onSendStayTimeToNuvi();
    createstoretime_.reset();
    storelocation.clear();
}

// 0 means that there is no machine, or one without a theme yet.
int StoreControl::currentThemeId() {
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    return control && control->theme ? control->theme->themeid : 0;
}

void StoreControl::onSendThemeIdToNuvi() const {
    const Value source = storelocation.empty() ? Value() : Value(storelocation);
    LoginControl::getInstance().addLog("K0R", Value::map({{"source", source}, {"theme", currentThemeId()}}));
}

void StoreControl::onSendStayTimeToNuvi() const {
    // Without a recorded entry the current time stands in for it, which gives a stay of about 0
    // instead of a huge number.
    AddLogControl::getInstance().addLog(LogTarget::Mixpanel, "10OUT_STORE",
                                        Value::map({{"staytime", unixTime() - createstoretime_.value_or(unixTime())}}));
}

}
