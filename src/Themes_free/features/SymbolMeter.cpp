/*
 * Builds the collect meter and sends items flying to it. When the rules name a symbol to collect,
 * a landing reel that holds it marks the spin's result, and the step of that name then launches
 * the items of all reels together. The meter itself is held by the theme, and so are the item
 * counts, so each use asks the theme whether it is there.
 */
#include "Themes_free/features/SymbolMeter.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/CollectJackpot.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr std::string_view kStep = "theme_deal_delay";
/// The flight, and then the bar's rise.
constexpr double kCollectTime = 1.3;
constexpr int kDefaultTarget = 1000;

}

void SymbolMeter::onInit() {
    if (rules_.collects) theme.defineStep(kStep, [this](Value& rets) { theme_deal_delay(rets); });
}

bool SymbolMeter::exists() const {
    return theme.collectJackpot && theme.isHasCollectJackpot;
}

bool SymbolMeter::createCollectJackpot(int target, const Value&) {
    const std::string folder = theme.getPic("jackpot/");
    // A meter that already stands is kept, and a theme folder without the layout goes without one;
    // both still answer true.
    if (theme.collectJackpot || !LayoutNode::hasLayout(folder + "collectJackpot")) return true;
    // A target of zero or less would make no sense in the tip, which then names 1000.
    const std::string tip = fmt::format(fmt::runtime(rules_.tipFormat), target > 0 ? target : kDefaultTarget);
    const auto meter = create<CollectJackpot>(&theme, folder, rules_.position, tip);
    theme.collectJackpot = meter;
    meter->show();
    return true;
}

void SymbolMeter::onReelStop(int reel) {
    if (!rules_.collects || !exists() || !theme.ctl->rets) return;
    // Several reels may set the same mark, and the step still runs over the whole window once.
    if (theme.retColumn(reel).contains(*rules_.collects)) theme.ctl->rets.set(kStep, true);
}

void SymbolMeter::collectFrom(CellPos pos) {
    const Ref<CollectJackpot> meter = theme.collectJackpot;
    if (!exists()) return;
    // Raised before the flight, since the meter is given the count with this item in it.
    ++theme.colJackItemNum;
    const Vec2 start = theme.toLocal(theme.spinLayer->toWorld(theme.getCellPos(pos)));
    meter->collectItem(start, rules_.targetOffset, theme.colJackItemNum, theme.colJackItemMaxNum);
    theme.playMusic(rules_.sound, true);
}

void SymbolMeter::theme_deal_delay(Value& rets) {
    rets.erase(kStep);
    bool flew = false;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == *rules_.collects && exists()) {
                collectFrom({reel, row});
                flew = true;
            }
    // The wait is for one flight, as all items leave together. When none left, no time is given.
    theme.handOn(flew ? std::optional(kCollectTime) : std::nullopt);
}

}
