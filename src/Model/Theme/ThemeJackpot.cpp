// The tip of the progressive jackpot, and the collect jackpot.

#include "Model/Theme/ThemeState.h"

#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/JackpotTip.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/CollectJackpot.h"
#include "core/Runtime.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino {
namespace {

/// The share of each stake that the collect jackpot's pool gains, in percent: anything else is a bad reply's, and
/// the pool then gains nothing.
double sharePercent(const Value& value) {
    const double percent = value.asDouble();
    if (percent >= 0 && percent <= 100) return percent;
    platform::logLine(platform::LogLevel::Warning,
                      fmt::format("bad reply: the jackpot's share is {:.40}", value.toJson()));
    return 0;
}

/// The collect jackpot's pool. A list is a machine's own several pools, which its features have read.
std::optional<Coins> collectPoolOf(const Value& value) {
    if (value.isList()) return std::nullopt;
    return replyCoins(value, "the jackpot's pool");
}

}

void Theme::showJackpot(Coins eligibleTotalBet) {
    if (jackpot || !JackpotTip::hasArt(ctl->jackpot_target.has_value())) return;
    jackpot = add<JackpotTip>({.z = 10, .name = "jackpotTip"}, themeid, eligibleTotalBet, ctl->jackpot_target,
                              AdsTreasureBoxControl::standsIn(*this));
}

void Theme::showJackpotTip(bool eligible) {
    if (!jackpot) return;
    jackpot->showEligible(eligible);
    // The house prize, the cup's ball and the event icons beside the reels make room for what it shows, once it stands
    // there: the entry may reveal it only after the ball has found its room.
    after(0, [this] {
        HousePrizeControl::getInstance().findRoom(*this);
        for (const Ref<Node>& child : children())
            if (child.as<ThemeRankIcon>()) keepCupBesideReels(*this, *child);
        keepEventIconsBesideReels(*this);
        // The tournament's rank panel, open or sliding open, moves to the room that it leaves.
        if (jackpot) keepEventWidgetsClearOfShownPanel(*this, *jackpot);
    });
}

void Theme::hideJackpotTip() {
    if (!jackpot) return;
    jackpot->hideBubbles();
    // The prize and the icons that gave way to a bubble come back to their spots.
    after(0, [this] {
        HousePrizeControl::getInstance().findRoom(*this);
        keepEventIconsBesideReels(*this);
    });
}

void Theme::setJackpotVisible(bool visible) {
    if (jackpot) jackpot->setVisible(visible);
}

void Theme::initCollectJackpot(Value& reply) {
    colJackItemData = reply.take("theme_jackpot_items");
    createCollectJackpot(reply["theme_jackpot_symbol_target"].asInt(), reply["theme_jackpot_other_data"]);
    if (!collectJackpot) return;

    isHasCollectJackpot = true;
    colJackItemMaxNum =
        replyInt(reply.take("theme_jackpot_symbol_target"), 0, Value::kLargestInt, "the jackpot symbols' target")
            .value_or(0);
    colJackItemNum =
        replyInt(reply.take("theme_jackpot_symbol_count"), 0, Value::kLargestInt, "the jackpot symbols' count")
            .value_or(0);
    colJackCollectPool = collectPoolOf(reply.take("theme_jackpot_pool")).value_or(0);
    colJackPercentage = sharePercent(reply.take("theme_jackpot_symbol_percentage"));
    collectJackpot->setItemNum(colJackItemNum, colJackItemMaxNum, false);
    collectJackpot->setCollectValue(0, colJackCollectPool);
}

void Theme::createCollectJackpot(int target, const Value& otherData) {
    const auto makesItsOwn = [&](ThemeFeature* feature) { return feature->createCollectJackpot(target, otherData); };
    if (collectJackpot || std::ranges::any_of(state_->features, makesItsOwn)) return;
    const auto meter = create<CollectJackpot>(this, getPic("jackpot/"), Vec2{0, 77});
    collectJackpot = meter;
    meter->show();
}

void Theme::growCollectJackpot() {
    if (!collectJackpot || !isHasCollectJackpot || inFreeSpins()) return;
    const double stake = ctl->getCurBet().value() * ctl->payline;
    const Coins added = roundCoins(std::floor(stake * colJackPercentage / 100));
    collectJackpot->setCollectValue(colJackCollectPool, added);
    colJackCollectPool += added;
}

void Theme::theme_jackpot_coins(Value& rets) {
    const Value payout = rets.take("theme_jackpot_coins");
    rets.erase("theme_jackpot_symbol_count");
    rets.erase("theme_jackpot_pool");
    if (payout && collectJackpot) {
        rets.set("jackpot_win", payout);
        isEnterCollectJcakpot = true;
    }
    handOn();
}

void Theme::theme_jackpot_symbol_count(Value& rets) {
    const auto collected =
        replyInt(rets.take("theme_jackpot_symbol_count"), 0, Value::kLargestInt, "the jackpot symbols' count");
    if (collected && collectJackpot)
        after(checkoutDelay, [this, collected] {
            colJackItemNum = *collected;
            collectJackpot->setItemNum(colJackItemNum, colJackItemMaxNum, false);
        });
    handOn();
}

void Theme::theme_jackpot_pool(Value& rets) {
    const auto pool = collectPoolOf(rets.take("theme_jackpot_pool"));
    if (pool && collectJackpot)
        after(checkoutDelay, [this, pool] {
            colJackCollectPool = *pool;
            collectJackpot->setCollectValue(colJackCollectPool);
        });
    handOn();
}

void Theme::cleanJackpotStatus() {
    if (!collectJackpot || !collectJackpot->collectValueLabel) return;
    if (!isHasCollectJackpot || !std::exchange(isEnterCollectJcakpot, false)) return;
    collectJackpot->setItemNum(colJackItemMaxNum, colJackItemMaxNum, true);
    after(colJackpotDelay, [this] {
        colJackItemNum = 0;
        colJackCollectPool = 0;
        collectJackpot->setCollectValue(0);
        collectJackpot->setItemNum(0, colJackItemMaxNum, false);
    });
}

}
