/*
 * Carries a jackpot from the server's data to the screen. Replies supply the multiples and minimum
 * bets that fill the panel, and a spin result with a jackpot count adds a step that animates the
 * symbols. The dialog then counts up the prize over a coin shower, closes by itself or after a
 * skip, and calls back just before it is removed. Tips for other players' wins run apart from
 * this, with their own delay and lifetime.
 */
#include "Themes_free/features/LuckyJackpot.h"

#include "Controllers/Social/LeaderboardControl.h"
#include "Model/Theme/Machine.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/common/LazySprite.h"
#include "UI/common/Slider.h"
#include "Utils/CountUp.h"
#include "Utils/Popups.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {

namespace {

// onSpinStop sets this key in the results, and jackpotDealShow erases it as the step begins.
constexpr std::string_view kStep = "jackpot_deal_show";
constexpr int kSymbolFrames = 36;
/// The step goes on this much before the symbols' frames end.
constexpr double kHandOnEarly = 0.3;
// 36 frames at 12 a second last 3 s.
constexpr double kFrameSeconds = kSymbolFrames / 12.0;

// The dialog.
constexpr int kDialogMask = 220;
constexpr double kMaskFade = 0.2;
constexpr double kTimelineAt = 0.5, kShowerAt = 1.0, kCountAt = 1.3;
constexpr int kTimelineEnd = 30;
constexpr double kMostCountRate = 30;
// The share of the prize that the count must pass before the dialog starts to close.
constexpr double kClosesAt = 0.99;
constexpr double kPopOutAfter = 2.5, kDoneAfter = 0.3;
/// Only a touch that ends between these heights skips.
constexpr double kSkipLow = 100, kSkipHigh = 500;
constexpr int kEffectFrames = 2;
/// Of the title and the prize, over the rest of the dialog.
constexpr int kRaisedZ = 2;
constexpr double kEffectFps = 6;

// The coins.
constexpr int kLanes = 2;
constexpr double kFirstInterval = 0.1, kIntervalStep = 0.007;
constexpr int kCoinFrames = 24;
constexpr double kMostTurn = 90;

struct Depth {
    int z;
    double smallest, largest;
    double slowest, fastest;
};
// Back coins are smaller, slower and drawn beneath the front ones, which gives the shower its
// depth.
constexpr Depth kBack{1, 0.8, 1.0, 300, 400}, kFront{2, 1.0, 1.4, 400, 600};

// The tip.
constexpr int kTipFrames = 210;
constexpr double kTipStays = 3.5;
/// Far past any screen: the tip is cut off only at the sides of the panel it slides within.
constexpr double kUncutReach = 10000;
constexpr double kPictureSize = 42;
constexpr double kNameSize = 16, kNameSpeed = 10, kNameMargin = 10;

std::string dollars(Coins coins) {
    return "$" + FONTS::formatFull(coins);
}

}

// The panel.

void LuckyJackpot::adjustTheme(Value& reply) {
    const Value data = reply["theme_data"];
    // A reply without theme data leaves the earlier multiples and minimums in force.
    if (!data) return;
    // Emptied first, so that a count missing from the new data does not keep its old multiple; the
    // panel shows 0 for it.
    mulList_.clear();
    // Only the counts that the panel shows are kept: a damaged key may be any number.
    for (const auto& [key, multiple] : data["jackpot_mul_list"].entries())
        if (const auto count = parseNumber(key); count && *count >= kFewest && *count <= kMost)
            mulList_[static_cast<int>(*count)] = multiple.asDouble();
    minTotalBet_ = data["min_total_bet"].asInt64s();
    dealAboutBetChange();
}

// The panel and the data may come in either order: whichever arrives second triggers the fill,
// because adjustJackpot does nothing until both are there.
void LuckyJackpot::setPanel(Ref<Node> panel) {
    panel_ = panel;
    dealAboutBetChange();
}

void LuckyJackpot::dealAboutBetChange() {
    if (theme.ctl && hasData()) adjustJackpot(theme.ctl->getCurTotalBet());
}

// A locked group shows its prizes for the minimum bet, not the current one. With a multiple of 10
// and a minimum of 5,000, a bet of 2,000 shows 50,000 with the tag visible, and a bet of 8,000
// shows 80,000 without it.
void LuckyJackpot::adjustJackpot(Coins totalBet) {
    if (!panel_ || !hasData()) return;
    struct Group {
        int first, last;
        const char* bet;
        const char* tag;
        int minimum;
    };
    // The last number of each group is its index in minTotalBet_. An absent entry gives a minimum
    // of 0, which locks no bet of 0 or more.
    for (const Group& group : {Group{kFewest, kLowerGroupTop, "bet_right", "tag_right", 1},
                               Group{kLowerGroupTop + 1, kMost, "bet_left", "tag_left", 2}}) {
        const Coins minimum = minTotalBet_.valueOr(group.minimum, 0);
        const bool locked = totalBet < minimum;
        panel_->child(group.tag)->setVisible(locked);
        panel_->child<Label>(group.bet)->setText(FONTS::formatFull(minimum));
        const Coins base = locked ? minimum : totalBet;
        for (int count : range(group.first, group.last)) {
            const double multiple = mulList_.contains(count) ? mulList_.at(count) : 0;
            panel_->child<Label>(fmt::format("label_{}", count))
                ->setText(FONTS::formatFull(roundToInt64(multiple * static_cast<double>(base))));
        }
    }
}

// The win.

void LuckyJackpot::onSpinStop(Value& rets) {
    // Reset on each stop, so that the count of an earlier win cannot reach the dialog of a later
    // one.
    jackpotCnt_.reset();
    if (const auto count = rets["jackpot_win_data"].optInt()) {
        jackpotCnt_ = count;
        rets.set(kStep, true);
    }
}

void LuckyJackpot::jackpotDealShow(Value& rets) {
    rets.erase(kStep);
    bool found = false;
    for (int reel : range(1, theme.col))
        for (int row : range(1, theme.row))
            if (theme.retSymbol({reel, row}) == config_.symbol) {
                runJackpotAction({reel, row});
                found = true;
            }
    // With a symbol on the reels the next step starts after 3 - 0.3 = 2.7 s, while the last frames
    // still play; with none it starts after 0.7 s.
    theme.handOn((found ? kFrameSeconds : 1) - kHandOnEarly);
}

// Called once for each jackpot symbol; every call sets the same pause, so the number of symbols
// does not lengthen it.
double LuckyJackpot::runJackpotAction(CellPos pos) {
    theme.playMusic("w3", true);
    theme.nextSpinInterval = config_.pause;
    return addFrameAnimation(
               theme.animateNode(),
               {.pattern = theme.getPic(config_.frames), .count = kSymbolFrames, .position = theme.getCellPos(pos)})
        .duration;
}

// Without a count from the last spin, the dialog opens as for the fewest symbols, three.
void LuckyJackpot::openDialog(Coins prize, Callback<> done) {
    create<LuckyJackpotDialog>(theme, prize, std::move(done), jackpotCnt_.value_or(kFewest), config_.coinField)->show();
}

void LuckyJackpot::playJackpotTip(const Value& payload, Ref<Node> parent) {
    if (!parent) return;
    const Ref<LuckyJackpotTip> tip = parent->addChild(create<LuckyJackpotTip>(theme, payload));
    // slideWithin converts world edges into the tip's own space, so it has to come after the tip
    // is added to its parent.
    if (config_.tipWithinPanel && panel_) tip->slideWithin(drawnBox(*panel_));
    tip->setVisible(false);
    tip->after(config_.tipDelay, [tip] { tip->show(); });
}

// The dialog.

LuckyJackpotDialog::LuckyJackpotDialog(Theme& theme, Coins prize, Callback<> done, int count,
                                       std::optional<CoinField> field, LuckyDialogLook look)
    : LayoutNode(theme.getPic("jackpotDialog/dialog")), theme_(theme), prize_(prize),
      count_(std::clamp(count, LuckyJackpot::kFewest, LuckyJackpot::kMost)), field_(std::move(field)),
      look_(std::move(look)), done_(std::move(done)) {}

void LuckyJackpotDialog::loadControls() {
    bg_ = control("bg");
    root = bg_;
    for (const char* raised : {"title_1", "coins_bg"})
        control(raised)->setZOrder(kRaisedZ);
    // The constructor has clamped the count to 3 to 9, so only those seven pictures can be asked
    // for.
    control<Sprite>("modify_bg/cnt")->setPicture(theme_->getPic(fmt::format("jackpotDialog/cnt_{}.png", count_)));
    const Ref<Sprite> effect = control<Sprite>("coins_bg/effect");
    playSelfFrameAnimation(*effect, {.pattern = theme_->getPic("jackpotDialog/effect_%d.png"),
                                     .count = kEffectFrames,
                                     .fps = kEffectFps,
                                     .end = FrameEnd::Loop});
    coins_ = control<Label>("coins_bg/coins");
    coins_->setText(dollars(0));
}

void LuckyJackpotDialog::addLayoutNodeEventListener() {
    if (nodeEventListener) return;
    nodeEventListener = addTouchListener({.ended = call([this](const Touch& touch) {
                                              // Only the height of the touch matters, and both
                                              // limits are exclusive. Before allowSkip has run, a
                                              // touch in the band does nothing.
                                              const double y = touch.location.y;
                                              if (skippable_ && y > kSkipLow && y < kSkipHigh) skip();
                                          }),
                                          .whenHidden = true});
}

// All delays run from the opening: the timeline at 0.5 s, the coins at 1 s, the count at 1.3 s,
// and skipping at 2.5 s with the default look.
void LuckyJackpotDialog::show() {
    if (!parent()) quor::scene()->addChild(this, kDialogZ);
    setVisible(true);
    showMask(kMaskFade, kDialogMask);
    quor::popWin(bg_);
    theme_->playMusic("j1");
    after(kTimelineAt, [this] { runTimeLine(0, kTimelineEnd); });
    after(kShowerAt, [this] {
        theme_->playMusic("j2", true, true);
        fallCoinsEffect();
    });
    after(kCountAt, [this] { updateLabel(); });
    after(look_.skipAt, [this] { allowSkip(); });
}

// With the default lead of 2, three symbols count for 2 + 1 + 1.5 = 4.5 s and nine for 7.5 s.
double LuckyJackpotDialog::countSeconds(int count, double lead) {
    return lead + 1 + 0.5 * count;
}

// Takes its length from countSeconds, as updateLabel does, so the steps fit the time in which they
// are shown.
CountSteps LuckyJackpotDialog::countSteps(Coins prize, int count, double lead) {
    return steps::even(prize, kMostCountRate, countSeconds(count, lead));
}

void LuckyJackpotDialog::updateLabel() {
    // A look may allow skipping before the count starts at 1.3 s. The whole prize is then on show
    // already, and starting the count would set it back to 0.
    if (skipped_) return;
    // Compared unrounded: a rounded mark equals a small prize, which the count never exceeds.
    const double closing = static_cast<double>(prize_) * kClosesAt;
    LABEL::update(coins_, 0, prize_,
                  {.duration = countSeconds(count_, look_.countLead),
                   .steps = countSteps(prize_, count_, look_.countLead),
                   .setSelfString = call([this, closing](Coins shown) {
                       coins_->setText(dollars(shown));
                       // For a prize of 1,000 the closing starts at the first shown amount above
                       // 990. Later steps call hide again, and its beginHiding test decides
                       // whether it goes ahead.
                       if (static_cast<double>(shown) > closing) hide();
                   })});
}

void LuckyJackpotDialog::fallCoinsEffect() {
    // More symbols bring denser coins: three give 0.1 s between drops, nine give 0.1 - 6 * 0.007 =
    // 0.058 s.
    shower_ =
        fallCoins(*theme_, bg_, kLanes, kFirstInterval - kIntervalStep * (count_ - LuckyJackpot::kFewest), field_);
}

void LuckyJackpotDialog::allowSkip() {
    skippable_ = true;
}

void LuckyJackpotDialog::skip() {
    if (std::exchange(skipped_, true)) return;
    // The running count is stopped before the text is set, or its next step would overwrite the
    // full prize.
    coins_->clearUpdate();
    coins_->setText(COIN_PARSER(prize_));
    hide();
}

void LuckyJackpotDialog::hide() {
    // The count and a skip both end here, so this test guards the closing sequence against running
    // twice.
    if (!beginHiding()) return;
    theme_->stopMusic("j2");
    if (!look_.closeSound.empty()) theme_->playMusic(look_.closeSound);
    // This only stops new coins; those already falling finish and remove themselves.
    if (const auto shower = Ref<Node>(shower_).as<CoinShower>()) shower->stopFallCoins();
    // The box pops out 2.5 s after the closing starts, and the callback follows 0.3 s later.
    after(kPopOutAfter, [this] {
        quor::popExitWin(bg_);
        hideMask(kMaskFade);
        after(kDoneAfter, [this] {
            // Taking the callback empties done_, so it can run only once, and it runs while the
            // dialog is still in the scene.
            if (done_) done_.take()();
            removeFromParent();
        });
    });
}

// The coins.

Ref<CoinShower> fallCoins(Theme& theme, NodeArg parent, int lanes, double interval, std::optional<CoinField> field) {
    return parent->addChild(create<CoinShower>(theme, lanes, interval, field));
}

CoinShower::CoinShower(Theme& theme, int lanes, double interval, std::optional<CoinField> field)
    : theme_(theme), lanes_(lanes), interval_(interval), field_(std::move(field)) {}

// The first coins drop without waiting, then one a lane after each interval. Once falling_ is
// false the loop still ticks but drops nothing.
void CoinShower::init() {
    Node::init();
    run(act::forever(act::sequence(call([this] {
                                       if (!falling_) return;
                                       for (int lane = 0; lane < lanes_; ++lane)
                                           dropCoin(lane);
                                   }),
                                   act::delay(interval_))));
}

void CoinShower::dropCoin(int lane) {
    const Node& host = *parent();
    // The screen's corner is expressed in the parent's space while the coins are children of this
    // node, so the shower must keep its parent's origin and scale.
    const Vec2 origin = host.toLocal(quor::scene()->toWorld({0, 0}));
    const double width = (field_ ? field_->width : quor::winSize().width) / lanes_;
    const Depth& depth = rng().chance(0.5) ? kBack : kFront;
    // One random share sets both size and speed, so larger coins of a depth fall faster. At 0.5 a
    // back coin has scale 0.9 and speed 350, a front coin 1.2 and 500.
    const double share = rng().unit();
    const double size = depth.smallest + share * (depth.largest - depth.smallest);
    const double speed = depth.slowest + share * (depth.fastest - depth.slowest);

    const auto coin = addFrameAnimation(*this, {.pattern = theme_->getPic(field_ ? field_->frames : CoinField{}.frames),
                                                .count = kCoinFrames,
                                                .end = FrameEnd::Loop})
                          .node;
    coin->setZOrder(depth.z);
    coin->setScale(size);
    coin->setRotation(rng().between(-kMostTurn, kMostTurn));
    // The drawn height of the coin. Without a field it starts that far above the screen and ends
    // that far below, so it neither appears nor vanishes in view.
    const double reach = coin->height() * size;
    const double top =
        field_ ? field_->topLow + rng().unit() * (field_->topHigh - field_->topLow) : quor::winSize().height + reach;
    const double bottom = field_ ? field_->bottom : -reach;
    // The place in the lane is drawn apart from the size, which sets the speed.
    coin->setPosition(origin + Vec2{(field_ ? field_->left : 0) + width * (lane + rng().unit()), top});
    // The duration follows from the distance, which keeps the speed as drawn: 700 units at 350
    // take 2 s.
    const double fall = top - bottom;
    coin->run(act::sequence(act::moveBy(fall / speed, {0, -fall}), act::removeSelf()));
}

// The tip.

LuckyJackpotTip::LuckyJackpotTip(Theme& theme, Value payload, LuckyTipLook look)
    : LayoutNode(theme.getPic(look.layout)), theme_(theme), data_(std::move(payload)), look_(std::move(look)) {}

void LuckyJackpotTip::loadControls() {
    const Ref<Node> win = control(look_.win);
    win->child<Label>("jackpot_coins")->setText(dollars(data_["coins"].asInt64()));
    win->child<Sprite>("jackpot_cnt")
        ->setPicture(theme_->getPic(fmt::format(fmt::runtime(look_.countPictures), data_["cnt"].asInt())));

    const Ref<Node> header = win->child("header_bg");
    const Value player = data_["player_data"];
    const LeaderboardControl::PlayerPicture picture = LeaderboardControl::getPlayerPicture(player);
    // Both branches centre a picture of the same fixed size on the header; a player without a url
    // gets the local picture directly.
    if (picture.url.empty())
        header->parent()
            ->add<Sprite>({.position = header->position()}, picture.path)
            ->setFixedSize({kPictureSize, kPictureSize});
    else
        header->parent()->add<LazySprite>({.position = header->position()}, picture.url,
                                          Size{kPictureSize, kPictureSize}, picture.path);

    auto name = create<Label>(LeaderboardControl::getPlayerName(player), Font::system(kNameSize));
    // A short name and the window of a long one are centred on the same point beside the picture.
    const double scale = look_.nameScale, width = look_.nameWidth;
    // With the default width of 94 the name is centred 42 + 47 = 89 to the right of the header.
    const Vec2 nameAt = header->position() + Vec2{kPictureSize + width / 2, 0};
    const Size drawn{name->size().width * scale, name->size().height * scale};
    // Placed by the lower left corner, which stays put as the name is scaled.
    const auto cornerFor = [&](double drawnWidth) { return nameAt - Vec2{drawnWidth / 2, drawn.height / 2}; };
    // A window for a width of 94 at scale 0.5 is made 188 wide in its own units, so it is 94 wide
    // once scaled. A name exactly as wide as the limit does not scroll.
    if (drawn.width > width) {
        // The window is scaled with the name, so that it is `width` wide as drawn and scrolls at the same pace.
        const Ref<Slider> slider =
            win->add<Slider>({.anchor = anchors::bottomLeft, .position = cornerFor(width)}, std::move(name),
                             width / scale, kNameSpeed * scale, kNameMargin / scale);
        slider->setScale(scale);
        slider->roll();
    } else {
        win->addChild(std::move(name))
            ->place({.anchor = anchors::bottomLeft, .position = cornerFor(drawn.width), .scale = scale});
    }
}

void LuckyJackpotTip::slideWithin(const Rect& world) {
    // Cut off only at the sides: a tall screen lays the tip out above the panel rather than over it.
    const double left = toLocal(world.origin()).x, right = toLocal({world.right(), world.y}).x;
    window_ = Rect{left, -kUncutReach, right - left, 2 * kUncutReach};
}

void LuckyJackpotTip::show() {
    setVisible(true);
    if (look_.effect)
        playSelfFrameAnimation(*control<Sprite>(look_.effect->node), {.pattern = theme_->getPic(look_.effect->pattern),
                                                                      .count = look_.effect->count,
                                                                      .fps = look_.effect->fps,
                                                                      .end = FrameEnd::Hold});
    runTimeLine(0, kTipFrames);
    // The tip removes itself after this time, so each announcement needs a new one.
    after(kTipStays, [this] { removeFromParent(); });
}

}
