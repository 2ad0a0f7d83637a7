#include "Controllers/Events/EventControl8.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventClaim8.h"

#include <cmath>

namespace casino {
namespace {

constexpr int kClaimPriority = 5;
constexpr double kDay = 86400;
constexpr std::string_view kOpened = "opened";

}

bool EventControl8::isHasRes() {
    return LayoutNode::hasLayout(kClaimLayout);
}

std::optional<int> EventControl8::getLeftDayNum() const {
    const double left = getLeftTime().value_or(0);
    if (left <= 0) return {};
    return replyInt(Value(std::floor(left / kDay)), 0, Value::kLargestInt, "month card left_time");
}

std::optional<int> EventControl8::getCurrentEventType() const {
    return getEvent()["current_type"].optInt();
}

void EventControl8::handleLogin(const Value& record) {
    if (!record["collect_data"]) return;
    const bool queued = static_cast<bool>(pendingClaim_);
    pendingClaim_ = record["collect_data"];
    if (queued) return;
    LobbyControl::getInstance().insertLoginPopDialog(call([this](Callback<> next) {
                                                         Claim claim;
                                                         const Value due = std::exchange(pendingClaim_, Value());
                                                         if (!isHasRes() || !takeClaim(due, claim)) return next();
                                                         openClaim(claim, std::move(next));
                                                     }),
                                                     kClaimPriority);
}

void EventControl8::handleEventStart(const Value& record) {
    if (isHasRes()) setEvent(record);
}

void EventControl8::handleCollect(const Value& reply) {
    if (isHasRes()) User::getInstance().refreshVip(reply);
}

bool EventControl8::takeClaim(Value collectData, Claim& claim) {
    if (!collectData["pool"] || !collectData["vip_points_delta"] || collectData[kOpened] || dialog_) return false;
    // A claim whose pool or points are no amount is neither shown nor paid.
    const auto pool = replyCoins(collectData["pool"], "month card pool");
    const auto points = replyInt(collectData["vip_points_delta"], 0, Value::kLargestInt, "month card vip_points_delta");
    if (!pool || !points) return false;
    // The stored record and the purchase reply share the claim, so the entry that comes second finds it taken.
    collectData.set(kOpened, true);
    // One claim is due at a time, so a login's claim still waiting for its pop-up is this one, or one that a renewed
    // card has replaced: the server pays neither again.
    pendingClaim_ = Value();
    claim = {.pool = *pool, .vip_points_delta = *points, .left_day = getLeftDayNum().value_or(0)};
    return true;
}

void EventControl8::showCollectDialog() {
    Claim claim;
    if (!isHasRes() || !takeClaim(getEvent()["collect_data"], claim)) return;
    openClaim(claim);
}

void EventControl8::handleOpenCollectDialog(const Value& collectData) {
    Claim claim;
    if (!isHasRes() || !takeClaim(collectData, claim)) return;
    if (const Ref<ThemeControl> control = getThemeCtl()) {
        control->enableAuto(false);
        control->cleanCacheSpins();
    }
    openClaim(claim);
}

void EventControl8::openClaim(const Claim& claim, Callback<> next) {
    Owned<EventClaim8> dialog = create<EventClaim8>(claim, std::move(next));
    dialog_ = dialog.ref();
    dialog->show();
}

const RegisterEvent<EventControl8> registered{EventControl8::kId};

}
