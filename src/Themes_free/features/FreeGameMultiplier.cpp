/*
 * Keeps one number, fsCnt, and turns it into a label, a lit bar, a spark and a wild's badge.
 * adjustTheme takes it from the entry reply and builds the bar; onSpinStop replaces it without
 * redrawing, so the bar follows when animateItem and playFsChange send the spark. enterFreeSpin
 * brightens the count's label and makes the plain symbols stack, and hideFreeSpinNode undoes both.
 * Without a bar the steps for labels, spark and tip return early, while stacks and badges still
 * work.
 */
#include "Themes_free/features/FreeGameMultiplier.h"

#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/WildBadge.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Fonts.h"
#include "Utils/Motion.h"
#include "Utils/Touch.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

namespace casino {

namespace {

constexpr int kBarZ = 3;
constexpr int kTipZ = 7;
constexpr Color kDimmed = Color::grey(180);
constexpr int kMostGames = 5;

constexpr int kSymbolFrames = 36;
constexpr double kFeatureLength = 3;
// The flight and the lighting both count from the spark's launch: it leaves 0.2 s into the
// scatter's effect, lands at 1.2 and the label lights at 1.4.
constexpr double kSparkAfter = 0.2, kSparkFlight = 1, kLitAfter = 1.2;
constexpr int kPoppingReel = 3;
constexpr double kPopGrowth = 1.4, kPopTime = 0.6;
constexpr int kRaisedWildZ = 20;

constexpr Vec2 kTipOffset{5, 8};
constexpr Vec2 kTipTextAt{93, 53.5};
constexpr int kTipFont = 12;
constexpr double kTipFontSize = 15, kTipWidth = 192, kTipLineHeight = 20;
constexpr double kTipStays = 2, kTipFade = 1;

}

FreeGameMultiplier::FreeGameMultiplier(ThemeModel1& owner, Config config)
    : ThemeFeature(owner), model_(owner), config_(config), colRandomList_(owner),
      filter_(owner, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true, .barredInFreeSpins = true},
                      {.keys = {"w"}, .barredReels = {1, 5}}}),
      speedUp_(owner, {.onlyReel = 3, .scattersOn = {1, 2}}) {}

ThemeSpec FreeGameMultiplier::setUp(int themeId, Vec2 frameOffset) {
    model_.up_pic = model_.retain_pic = {"s"};
    // The fractions are 67, 150 and 233 of 300, steps of 83, which is also the last number of the
    // grid below; the two belong together.
    model_.addBar("w", {67.0 / 300, 0.5, 233.0 / 300});
    model_.isShowWinNotify = model_.isShowSlowWinEffect = true;
    model_.notifyResIndex = 2;
    model_.roundLightIndex = 1;
    model_.frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
    return {.id = themeId,
            .count = 11,
            .lines = 30,
            .grid = {5, 4, 114, 83},
            .frameOffset = frameOffset,
            .specialKeys = {"w", "s"}};
}

std::optional<ItemAnimation> FreeGameMultiplier::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    if (!key.isNumber()) return std::nullopt;
    return show.cycling ? theme.getSingleItemAnimate() : theme.getItemAnimate_4(key);
}

// The count starts at 1 and the array at 0, so 3 gives "x4" and 5 gives "x8". A count of 0 or
// above 5 has no label, and callers test for that before they use one.
std::optional<std::string_view> FreeGameMultiplier::label() const {
    if (fsCnt < 1 || fsCnt > kMostGames) return std::nullopt;
    return fsConfig[fsCnt - 1];
}

std::optional<Symbol> FreeGameMultiplier::normalKey(int reel) {
    if (!theme.inFreeSpins()) return std::nullopt;
    return colRandomList_.of(reel);
}

// Entry and results.

void FreeGameMultiplier::adjustTheme(Value& reply) {
    // A reply without the count leaves fsCnt as it was and builds no bar. The bar is built once,
    // and has to exist before setFsShow can light it.
    const Value count = reply["theme_data"]["fs_count"];
    if (!count) return;
    fsCnt = count.asInt();
    if (!bar_) buildBar();
    setFsShow(fsCnt, false);
}

void FreeGameMultiplier::buildBar() {
    bar_ = theme.shakyNode->add<Layout>({.position = config_.barPosition, .z = kBarZ, .name = kBar},
                                        theme.getPic("jackpot/jackpot"));
    quor::addClickEvent(bar_->child("bg"), theme.call([this] { showTipNode(); }));
}

// Only the number changes here. Lighting the label now would show the result before the spark
// reaches it.
void FreeGameMultiplier::onSpinStop(Value& rets) {
    if (const Value count = rets["fs_count"]) fsCnt = count.asInt();
}

// Needs a built bar and an index from 1 to 5; neither is checked here.
Ref<Sprite> FreeGameMultiplier::labelSprite(int index) const {
    return bar_->child<Sprite>(fmt::format("bg/{}", fsConfig[index - 1]));
}

void FreeGameMultiplier::setFsShow(int count, bool free) {
    if (!bar_) return;
    // Outside free spins a count of 5 lights nothing, as 0 does. A count of 3 shows x2, x3 and x4,
    // all dimmed; in free spins x4 turns white and the other two stay dimmed.
    const int shown = count == 0 || (count == kMostGames && !free) ? 0 : count;
    for (int index : range(1, kMostGames))
        labelSprite(index)->setVisible(false);
    if (shown == 0 || count > kMostGames) return;
    for (int index : range(1, shown)) {
        const Ref<Sprite> label = labelSprite(index);
        label->setVisible(true);
        label->setColor(index == shown && free ? Color::white() : kDimmed);
    }
}

// The scatters' spark.

std::optional<double> FreeGameMultiplier::animateItem(Symbol kind, CellPos pos, bool play) {
    if (!play) return 0;
    theme.nextSpinInterval = config_.pause;
    const std::string folder = kind == "b" ? "bonus" : "scatter";
    addFrameAnimation(theme.addAnimateNode(theme.retCell(pos)),
                      {.pattern = theme.getPic(folder + "/%d.png"), .count = kSymbolFrames});
    theme.after(kSparkAfter, [this, pos] { playFsChange(pos); });
    return kFeatureLength;
}

void FreeGameMultiplier::playFsChange(CellPos pos) {
    if (!bar_ || !label()) return;
    theme.playMusic("w2", true);
    const Ref<Sprite> target = labelSprite(fsCnt);
    const Vec2 from = theme.getCellScenePos(pos);
    // The label hangs in the bar and the spark flies in the theme's space, so the label's centre
    // goes through world coordinates to get there.
    const Vec2 to = theme.toLocal(target->toWorld({target->width() / 2, target->height() / 2}));
    flyParticleWithActionList(theme, from, {quor::getBezierAction_n(from, to, kSparkFlight)},
                              theme.getPic("jackpot/fly.plist"));
    theme.after(kLitAfter, [this] { setFsShow(fsCnt, true); });
    // Sparks from the other reels end here, so that sparks landing together do not each pop the
    // label.
    if (pos.col != kPoppingReel) return;
    theme.after(kSparkFlight, [this, target] {
        // Tested again because a second has passed, in which the label or the count may have gone.
        if (!target || !label()) return;
        // The pop is a copy just above the label, which grows to 1.4 and fades in 0.6 s, then
        // removes itself; the label keeps its own scale and opacity.
        const auto pop = target->parent()->add<Sprite>({.position = target->position(), .z = target->zOrder() + 1},
                                                       theme.getPic(fmt::format("jackpot/{}.png", *label())));
        pop->run(
            act::sequence(act::spawn(act::scaleTo(kPopTime, kPopGrowth), act::fadeOut(kPopTime)), act::removeSelf()));
    });
}

// Free spins.

void FreeGameMultiplier::enterFreeSpin() {
    // A repeated call does nothing until hideFreeSpinNode clears the flag.
    if (std::exchange(isEnteredFree_, true)) return;
    // The plain symbols are the keys from 0 to one below the count: 0 to 10 with the 11 that setUp
    // gives.
    for (int key : range(0, theme.count - 1)) {
        model_.stacked_pic.insert(key);
        model_.stacked_len[key] = kStackLength;
    }
    setFsShow(fsCnt, true);
}

void FreeGameMultiplier::hideFreeSpinNode() {
    isEnteredFree_ = false;
    model_.stacked_pic = {};
    model_.stacked_len.clear();
    setFsShow(fsCnt, false);
}

// Wilds.

void FreeGameMultiplier::playWildFrames(CellPos pos, bool loop) {
    theme.nextSpinInterval = config_.pause;
    const Ref<ReelCell> cell = theme.retCell(pos);
    cell->setZOrder(kRaisedWildZ);
    const auto frames =
        addFrameAnimation(theme.addAnimateNode(cell), {.pattern = theme.getPic("wild/%d.png"),
                                                       .count = kSymbolFrames,
                                                       .end = loop ? FrameEnd::Loop : FrameEnd::Remove});
    // The frames show the whole wild, but each cell holds a part of it. Anchoring them at the
    // cell's own fraction lines them up: at 0.5 they reach equally far above and below the cell.
    frames.node->setAnchor({0.5, cell->anthor});
}

// Whether free spins are running is left to the caller; without a label for the count no badge is
// added. The leading "x" is cut off to get the number, so "x8" gives 8.
void FreeGameMultiplier::runWilMultiple(CellPos pos, bool loop, std::optional<Vec2> corner, bool replaces) {
    const std::optional<std::string_view> shown = label();
    if (!shown) return;
    addWildBadge(
        theme, pos,
        {.multiple = std::stoi(std::string(shown->substr(1))), .loops = loop, .corner = corner, .replaces = replaces});
}

// The tip.

void FreeGameMultiplier::showTipNode() {
    const std::string picture = config_.tipInThemeFolder ? theme.getPic("jackpot/tip.png") : std::string(kSharedTip);
    if (!bar_ || !files().exists(picture)) return;
    // A touch while the tip still shows stops its fade and starts its time over, rather than
    // adding a second tip.
    if (tip_) {
        tip_->stopAllActions();
        tip_->setOpacity(255);
    } else {
        // The tip sits by the count's label. Where the bar lights none, as for 0, or 5 outside
        // free spins, it takes the first label's place.
        const int index = fsCnt < 1 || fsCnt > kMostGames || (fsCnt == kMostGames && !theme.inFreeSpins()) ? 1 : fsCnt;
        const Ref<Sprite> label = labelSprite(index);
        const Vec2 corner = label->position() + kTipOffset;
        tip_ = label->parent()->add<Sprite>({.anchor = anchors::bottomLeft, .position = corner, .z = kTipZ}, picture);
        // Lets the text fade together with the picture.
        tip_->setCascadeOpacity(true);
        const Ref<Label> text = FONTS::addLabel(tip_, {.position = kTipTextAt}, kTipFont, kTip, kTipFontSize);
        text->setDimensions({kTipWidth, 0});
        text->setAlignment(TextAlign::Center);
        text->setLineHeight(kTipLineHeight);
    }
    // The widgets beside the reels keep off the tip while it shows, and come back once it has gone.
    const auto lookAgain = theme.call([this] { lookAgainAtSideWidgets(theme); });
    tip_->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFade), lookAgain, act::removeSelf()));
    lookAgainAtSideWidgets(theme);
}

}
