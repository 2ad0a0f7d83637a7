/*
 * Runs a jackpot bar whose plate turns over from tier to tier while a banner strip cycles beneath
 * it. initTopBar builds the nodes and starts the endless actions, so it has to run before
 * changeMode, which works on node. The hook given to pools and the turning of the plate both lead
 * to freshPool, which only sets new targets; a repeating action on each label then steps the
 * amount and prints it. Each change of mode lays the bar out again and restarts the banners.
 */
#include "Themes_free/VaviZivaze/TopBar.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/NumberText.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

namespace casino::vavi_zivaze {

namespace {

/// The bar hangs high over its origin, so that shrinking and lifting it for the respin nearly cancel out.
constexpr Vec2 kOrigin{400, 200};
constexpr Vec2 kRespinLift{0, 37};
constexpr double kRespinScale = 0.5;
constexpr int kBarZ = 5;

constexpr double kRollTime = 8.7;
constexpr double kPlateInterval = 5, kHalfTurn = 0.25;
constexpr double kBannerInterval = 8, kBannerSlide = 1.0 / 3, kBannerTravel = 712;
constexpr std::array kBannerNames{"tf_jackpot04", "tf_jackpot05", "tf_jackpot06"};
constexpr Color kLocked = Color::grey(84);

// Tier numbers start at 1, hence the shift; the table has to keep the order of the enum.
Color colorOf(JackpotTier tier) {
    static constexpr Color kColors[] = {{255, 0, 0}, {255, 199, 0}, {107, 135, 255}, {255, 76, 9}};
    return kColors[static_cast<int>(tier) - 1];
}

Action slideOut() {
    return act::spawn(act::moveBy(kBannerSlide, {kBannerTravel, 0}), act::fadeOut(kBannerSlide));
}

// Jumps to the left end first, because slideOut leaves the banner 712 to the right. Banners
// therefore cross from left to right both times.
Action slideIn(double y) {
    return act::sequence(act::place({-kBannerTravel, y}),
                         act::spawn(act::moveTo(kBannerSlide, {0, y}), act::fadeIn(kBannerSlide)));
}

}

// The time must not be zero. A rise of 1000 over 8.7 seconds is 5.75 a tick, made 6, so it arrives
// slightly early, after 167 ticks.
void RollingAmount::toNum(Coins amount, double seconds, bool roll) {
    target = amount;
    if (!roll) shown = amount;
    // Rounded away from zero, or a small fall would have no step at all.
    const double exact = static_cast<double>(target - shown) * kTick / seconds;
    step = roundToInt64(exact < 0 ? std::floor(exact) : std::ceil(exact));
}

// The sign of the step picks the clamp, so the last step lands on the target instead of passing
// it.
void RollingAmount::tick() {
    shown = step < 0 ? std::max(shown + step, target) : std::min(shown + step, target);
}

std::string jackpotText(JackpotTier tier, Coins amount) {
    // A Mini of 9,999,999 is written in full, and one of 10,000,000 with two decimals.
    const Coins shortFrom = tier == JackpotTier::Mini    ? 10'000'000
                            : tier == JackpotTier::Minor ? 100'000'000
                                                         : 1'000'000'000;
    return "$" + FONTS::format(amount, amount < shortFrom ? NumberStyle::Full : NumberStyle::TwoDecimals);
}

TopBar::TopBar(Theme& owner)
    : pools(owner, {.grand = 400, .major = 100, .minor = 40, .mini = 15}), lock(owner, {}), theme_(owner) {}

void TopBar::initTopBar() {
    node = theme_.add<Layout>({.z = kBarZ, .name = "topBar"}, theme_.getPic("theme_frame/jackpot"));
    plate_ = node->child("jackpot");
    for (JackpotTier tier : kJackpotTiers)
        newJackpotLabel(tier);
    pools.freshPool = theme_.call([this] { freshPool(); });
    // Hangs on node and not on plate_, so it is not flattened when the plate turns.
    addThemeClip(theme_, node, "jackpot_tiao_guang",
                 {.position = plate_->position(), .scale = 1, .end = ClipEnd::Loop});

    // The call stands before the delay, so the first turn starts at once.
    node->run(act::forever(theme_.call([this] { switchLabel(); }), act::delay(kPlateInterval)));
    clipBanners();
    changeMode(ReelMode::Normal);
}

void TopBar::clipBanners() {
    // The banners slide a long way in and out: they show only inside their strip, not over the screen beside it.
    const Ref<Node> banners = node->child("turn_node/jakepotyellow");
    const std::vector<Ref<Node>> parts = banners->children();
    const auto strip = std::ranges::find_if(
        parts, [](const Ref<Node>& child) { return !child.as<Label>() && child->width() > 0 && child->height() > 0; });
    // Without a sized child to measure, the banners stay where they are, and resetBanners looks
    // for them there.
    if (strip == parts.end()) return;
    const Ref<ClipRect> clip = banners->add<ClipRect>({.name = "banners"}, (*strip)->boundingBox());
    for (const char* name : kBannerNames)
        banners->child(name)->reparentInPlace(clip);
}

void TopBar::newJackpotLabel(JackpotTier tier) {
    // The tick keeps a reference to this entry. A std::map leaves it valid when other tiers are
    // added, but erasing the entry would break it.
    Meter& meter = labels_[tier] = {plate_->child(tierName(tier))->child<Label>("label_coins")};
    meter.label->setColor(colorOf(tier));
    const auto tick = [&meter, tier] {
        meter.amount.tick();
        meter.label->setText(jackpotText(tier, meter.amount.shown));
    };
    meter.label->run(act::forever(theme_.call(tick), act::delay(RollingAmount::kTick)));
}

void TopBar::freshPool() {
    for (auto& [tier, meter] : labels_)
        meter.amount.toNum(pools.amount(tier), kRollTime);
}

void TopBar::switchLabel() {
    // The index moves on at once, while the pictures change a quarter of a second later, when the
    // plate is flat.
    curIndex_ = static_cast<JackpotTier>(wrapIndex(static_cast<int>(curIndex_) - 1, std::size(kJackpotTiers)));
    plate_->run(act::sequence(act::scaleTo(kHalfTurn, 1, 0), theme_.call([this] { showCurrent(); }),
                              act::scaleTo(kHalfTurn, 1, 1)));
}

void TopBar::showCurrent() {
    for (JackpotTier tier : kJackpotTiers)
        plate_->child(tierName(tier))->setVisible(tier == curIndex_);
    if (pools.preData) freshPool();
    // The colour is set only as Grand comes round, so a change of the lock shows at its next turn.
    if (curIndex_ != JackpotTier::Grand) return;
    labels_[curIndex_].label->setColor(lock.isUnlocked() ? colorOf(curIndex_) : kLocked);
    plate_->descendant("tf_grand")->setColor(lock.isUnlocked() ? Color::white() : kLocked);
}

void TopBar::changeMode(ReelMode mode) {
    node->setVisible(mode != ReelMode::FreeSpin);
    const bool inRespin = mode == ReelMode::Respin;
    node->setScale(inRespin ? kRespinScale : kArtScale);
    node->setPosition(onScreen(inRespin ? kOrigin + kRespinLift : kOrigin));
    node->descendant("tf_jackpot4")->setVisible(!inRespin);
    resetBanners(inRespin);
}

void TopBar::resetBanners(bool inRespin) {
    const Ref<Node> strip = node->child("turn_node/jakepotyellow");
    // Old cycles must end first, or two would move the same banner.
    strip->stopActionsInTree();
    const Ref<Node> clip = strip->findChild("banners");
    const Ref<Node> banners = clip ? clip : strip;
    const Ref<Node> first = banners->child("tf_jackpot04"), second = banners->child("tf_jackpot06");
    banners->child("tf_jackpot05")->setOpacity(inRespin ? 255 : 0);
    first->setOpacity(inRespin ? 0 : 255);
    second->setOpacity(0);
    if (inRespin) return;

    // A slide may have been cut short. Only x needs restoring, since slides leave y alone, and the
    // second banner is placed by its own slideIn.
    first->setX(0);
    const Action rest = act::delay(kBannerInterval - kBannerSlide);
    const auto cycle = [&rest](Node& banner, const Action& one, const Action& other) {
        // The opening delay and one rest make 8 seconds, when the banners first swap; they swap
        // back at 16. Both cycles are equally long, which keeps them in step.
        banner.run(act::sequence(act::delay(kBannerSlide), act::forever(rest, one, rest, other)));
    };
    cycle(*first, slideOut(), slideIn(first->y()));
    cycle(*second, slideIn(second->y()), slideOut());
}

}
