/*
 * Builds the rolling jackpot meters over the reels and runs a respin counter of three flags.
 * Attaching a bar swaps each tier's text for a meter and hands the pools a callback that rolls the
 * meters to the present amounts. The lock is attached last, as it takes the grand's finished
 * meter. The flags need their own attach first, since lighting them, showing them and the burst
 * work on the node it stores.
 */
#include "Themes_free/features/JackpotBar.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Nodes.h"
#include "engine/Actions.h"
#include "engine/widgets/Control.h"

namespace casino {

namespace {

// From this many digits a meter shortens its amount; the grand's limit comes from the Config
// instead.
constexpr int kShortFromDigits = 8, kMiniShortFromDigits = 7;

}

JackpotBar::JackpotBar(Theme& owner, const Config& config)
    : pools(owner, config.multiples), lock(owner, config.lock), theme_(owner), config_(config) {}

void JackpotBar::attach(Ref<Node> layout) {
    node = layout;
    for (JackpotTier tier : kJackpotTiers) {
        const auto text = layout->descendant<Label>(tierName(tier));
        text->setText("");
        const auto meter = text->parent()->addChild(quor::newJackpotRollBumber(
            config_.panelHeight, theme_.getPic(config_.font), config_.fontSize, {{1, config_.fontScale}}));
        meter->setPosition(text->position() - Vec2{0, config_.drop});
        meter->openKBM(tier == JackpotTier::Mini    ? kMiniShortFromDigits
                       : tier == JackpotTier::Grand ? config_.grandShortFrom
                                                    : kShortFromDigits);
        labels[tier] = meter;
    }
    pools.freshPool = theme_.call([this] {
        for (const auto& [tier, meter] : labels)
            meter->toNumber(pools.amount(tier));
    });
    if (lock.locks()) lock.attach(layout, labels[JackpotTier::Grand], layout->descendant<Control>("button"));
}

void RespinFlags::attach(Ref<Node> counter) {
    node = counter;
    node->setVisible(false);
}

void RespinFlags::setRespinCountVisible(bool visible) {
    showCounter(*node, visible);
    if (visible) keepEventWidgetsClearOfShownPanel(theme_, *node);
}

void RespinFlags::showCounter(Node& counter, bool visible) {
    // An earlier fade is stopped first, or it would go on changing the opacity of a counter that
    // has since been hidden or shown anew.
    counter.stopAllActions();
    counter.setVisible(visible);
    if (!visible) return;
    quor::setEnableRecursiveCascading(counter, true);
    counter.setOpacity(0);
    counter.run(act::fadeIn(0.3));
}

void RespinFlags::setRespinCount(int left) {
    int count = 0;
    for (std::string_view name : {"one", "two", "three"}) {
        const Ref<Node> flag = node->descendant(name);
        // With 2 left, flag two goes to 255 and the others to unlitOpacity; with 0 no flag
        // matches, so there is no burst and no sound.
        flag->setOpacity(++count == left ? 255 : unlitOpacity);
        if (count != left) continue;
        removeAfter(
            addThemeParticles(theme_, flag, "respinEffects/respinLabel", {.position = {11, 27}}, Blend::Additive), 1);
        if (!sound_.empty()) theme_.playMusic(sound_);
    }
}

void RespinFlags::sparkle(double seconds) {
    removeAfter(addThemeParticles(theme_, node, "respinEffects/ptop", {.position = {0, -92}}, Blend::Additive),
                seconds);
}

}
