/*
 * Keeps the client's copy of the piggy bank and leads it from offer to purchase to payout.
 * requestInfo drops the copy and asks for a whole one; setData takes that reply as well as a
 * spin's short form, and both end in data_, from which the offer is built. A payment taken through
 * buy swaps the offer for the pick layer, while a refusal removes that layer and asks for the
 * piggy again.
 */
#include "Controllers/Piggy/ZuduzControl.h"

#include "Controllers/Store/PurchaseControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Piggy/ZuduzIcon.h"
#include "UI/Piggy/ZuduzLayer.h"
#include "UI/Piggy/ZuduzMainLayer.h"
#include "UI/Piggy/ZuduzPickLayer.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"

namespace casino {
namespace {

constexpr const char* kInfo = "zuduzInfo";
constexpr Vec2 kIconPlace{724, 31};
constexpr int kIconZ = 10;
/// Price, coins and the full flag.
constexpr int kWholePiggy = 3;

}

std::string ZuduzControl::Piggy::priceText() const {
    return numberText(price.dollars());
}

std::string ZuduzControl::Piggy::productId() const {
    // The product code is the price without its point: "4.99" becomes "499", and "5" stays "5".
    std::string code = priceText();
    std::erase(code, '.');
    return quor::coinProductId(coins, code);
}

void ZuduzControl::init() {
    quor::potp().registerCmd(kInfo, call([this](const Value& reply) {
                                 // Only the whole piggy answers the request: the short form of a spin would leave
                                 // the bank without one, and ask again at every answer.
                                 if (!reply.has("error") && reply[kInfo].size() == kWholePiggy) setData(reply);
                             }));
}

bool ZuduzControl::isOpen() const {
    return !edition().has(EditionFlag::NoPiggyBank);
}

bool ZuduzControl::islegal() const {
    return User::getInstance().level >= Open_Level;
}

bool ZuduzControl::isDownLoadSuc() const {
    return quor::getResVerion("zuduz") == "2018-07-11";
}

bool ZuduzControl::isDownLoadSuperSuc() const {
    return quor::getResVerion("zuduzSuper") == "2018-08-29";
}

void ZuduzControl::downloadSuperPack() const {
    if (!isDownLoadSuperSuc()) quor::downloadZip("zuduzSuper", "res/zuduzSuper");
}

std::int64_t ZuduzControl::superTimeLeft() const {
    // The server sends a duration, so the time passed since its arrival is taken off: 600 seconds
    // received 45 seconds ago leave 555.
    return superZuduzLeftTime_ - (unixTime() - start_time_);
}

void ZuduzControl::requestInfo() {
    // Dropping the copy first makes canShow false until a whole piggy has come back.
    data_.reset();
    if (isOpen()) quor::potp().request(kInfo, Value::map());
}

void ZuduzControl::freshInfoAterPay() {
    if (purchaseLeftTime_) requestInfo();
}

void ZuduzControl::setData(const Value& message) {
    // Fields count from 1. The whole form is price, coins, full flag; the short form of a spin is
    // coins, full flag, so the coins sit at 2 or at 1.
    const Value info = message[kInfo];
    // Savings below nothing would go on sale as a pack of negative coins.
    if (info[info.size() == 3 ? 2 : 1].asInt64() < 0) return;
    if (info.size() == 3) {
        data_ = {Price::fromDollars(info[1].asDouble()), info[2].asInt64(), info[3] == 1};
    } else if (info.size() != 2) {
        return;
    } else if (data_) {
        // The short form has no price, so the one already held stays in force.
        data_->coins = info[1].asInt64();
        data_->isFull = info[2] == 1;
        if (!data_->isFull) playHeaderEffect();
    } else {
        if (islegal()) requestInfo();
        return;
    }

    if (const Value times = message["activity_left_time"]) readEventTimes(times);
    // An empty last state does not equal false, so the first piggy after the start shows no tips
    // even when it is full. They need a change from known not full to full.
    if (std::exchange(last_full_state_, data_->isFull) == false && data_->isFull && icon_) {
        playHeaderEffect();
        icon_->showFullTips(*data_);
    }
}

void ZuduzControl::readEventTimes(const Value& times) {
    purchaseLeftTime_ = times[1].asInt64();
    superZuduzLeftTime_ = times[2].asInt64();
    start_time_ = unixTime();
    if (purchaseLeftTime_ > 0) downloadSuperPack();
}

void ZuduzControl::addHeaderIcon(Node& headerLayout) {
    icon_ = headerLayout.add<ZuduzIcon>({.position = kIconPlace, .z = kIconZ, .name = "piggy"});
}

void ZuduzControl::playHeaderEffect() {
    if (icon_) icon_->playCoinBurst();
}

void ZuduzControl::showZuduz() {
    if (!data_ || data_->price.cents <= 0) return requestInfo();
    // An offer that is still up is kept; one already hiding may be followed by a new one.
    if (mainLayer_ && !mainLayer_->isHiding) return;
    const auto layer = create<ZuduzMainLayer>(*data_);
    layer->show();
    mainLayer_ = layer.ref();
}

void ZuduzControl::buy(const Piggy& piggy) {
    // The coins are copied into the callback, since requestInfo may reset data_ before the payment
    // is settled.
    PurchaseControl::getInstance().buy({.productId = piggy.productId(),
                                        .callback = call([this, coins = piggy.coins] { showPickLayer(coins); }),
                                        .onRefused = call([this] { onRefused(); }),
                                        .buyTag = "Zuduz",
                                        .whereTag = "ZuduzIcon",
                                        .otherFlags = FollowUp::Zuduz});
}

void ZuduzControl::showPickLayer(Coins coins) {
    if (mainLayer_) mainLayer_->removeFromParent();
    if (icon_) icon_->hidePrice();
    const auto layer = create<ZuduzPickLayer>(coins);
    layer->show();
    pickLayer_ = layer.ref();
}

// The layer would show coins that nobody is going to pay.
void ZuduzControl::onRefused() {
    if (pickLayer_) pickLayer_->removeFromParent();
    requestInfo();
}

void ZuduzControl::showOpenZuduzLayer() {
    if (!icon_) return;
    icon_->unlock();
    if (data_) create<ZuduzUnlockLayer>(data_->coins)->show();
}

}
