/*
 * Builds a narrow panel that starts hidden below its own origin and slides up when its tab is
 * tapped, with a second drawer of prizes that slides out to the right. Each init() fills its
 * labels with placeholder values, which stand until setData() replaces them with the tournament's
 * status. That call also works out which row, if any, is the player's own, and setSelfStars()
 * relies on the result. Time comes in separately through updateTimeLabel(), whose bar has a
 * meaning only after setTotalTime().
 */
#include "UI/Progress/TourPanel.h"

#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "UI/common/LazySprite.h"
#include "engine/Progress.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"

namespace casino {
namespace {

constexpr std::string_view kArt = "tourpanel/";
constexpr double kWidth = 120;
constexpr double kRowGap = 60;
constexpr double kBarWidth = 84;
// How far left the drawer's content moves to close. It has to cover the width of the content, or a
// strip would stay in sight.
constexpr double kDrawerHide = 149;
constexpr double kLineGap = 28.2;
constexpr double kTierX = 14;
constexpr Coins kPlaceholderPrize = 20'000;
// One label for each prize, in the order of the prize list; TourMoreView's two loops count to the
// same nine.
const char* const kTiers[] = {"#1", "#2", "#3", "#4-5", "#6-10", "#11-20", "#21-40", "#41-70", "#71-100"};

std::string art(std::string_view file) {
    return std::string(kArt) + std::string(file);
}

Ref<Label> addText(Node& parent, Vec2 position, double size, std::string_view text = {}) {
    return FONTS::addLabel(parent, {.position = position}, 12, text, size);
}

}

// A standings row.

void TourPanelInfoView::init() {
    Node::init();
    setSize({112, 54});
    background_ = add<Sprite>({.position = size().center()}, art("infoback.png"));
    head_ = add<Node>({.anchor = Vec2{0.5, 0.5}, .position = {26, 27}});
    head_->setSize({36, 36});
    star = add<Sprite>({.position = {60, 36}}, art("littlestar.png"));
    stars_ = addText(*this, {86, 36}, 13);
    rank_ = addText(*this, {76, 15}, 12);
}

// An absent entry hides the row and leaves its old content in place, which the next present entry
// overwrites.
void TourPanelInfoView::setData(const Value& entry, bool self) {
    setVisible(static_cast<bool>(entry));
    if (!entry) return;
    background_->setPicture(art(self ? "selfback.png" : "infoback.png"));
    // The row is reused for other players, so the old head must go first or the pictures would
    // pile up.
    head_->removeAllChildren();
    const std::string facebook = entry["facebook_id"].asText();
    head_->add<LazySprite>({.position = head_->size().center()}, facebook.empty() ? "" : socialPictureUrl(facebook),
                           Size{36, 36}, art("default_head.png"));
    setStars(entry["tournament_stars"].asInt64());
    rank_->setText(fmt::format("#{}", entry["tournament_rank"].asInt()));
}

void TourPanelInfoView::setStars(std::int64_t stars) {
    stars_->setText(FONTS::formatFull(stars));
}

// The drawer.

void TourMoreView::init() {
    Node::init();
    const Ref<Panel> window = add<Panel>();
    // The content is wider in travel than the window, so clipping is what hides it: at x = -149 it
    // lies left of the window and is not drawn.
    window->setClipping(true);
    content_ = window->add<Node>({.position = {-kDrawerHide, 0}});
    const Ref<Sprite> back = content_->add<Sprite>({.anchor = Vec2{0, 0}}, art("moreback.png"));
    // The window has no size of its own and takes that of the background picture, which must
    // therefore be loaded first.
    window->setSize(back->size());
    content_->setSize(back->size());
    const double top = back->size().height - 18;
    for (int i = 0; i < 9; ++i) {
        const double y = top - i * kLineGap;
        addText(*content_, {kTierX, y}, 14, kTiers[i])->setAnchor({0, 0.5});
        const Ref<Label> prize = addText(*content_, {kTierX + 120, y}, 14, COIN_PARSER(kPlaceholderPrize));
        // Anchored at its right end, x = 134, so that prizes of different lengths line up on the
        // right.
        prize->setAnchor({1, 0.5});
        prizes_.push_back(prize);
    }
}

// The list counts from 1 and the labels from 0, so prizes[1] goes to the "#1" tier. A list shorter
// than nine leaves the remaining labels as they were, and a prize that can't be read shows as 0.
void TourMoreView::setData(const Value& prizes) {
    for (int i = 0; i < 9 && i < prizes.size(); ++i)
        prizes_[i]->setText(COIN_PARSER(replyCoins(prizes[i + 1], "a tournament prize").value_or(0)));
}

void TourMoreView::switchMore(bool open) {
    // Stopping the running move first lets a quick second tap turn the drawer round from where it
    // is, since moveTo() aims at a fixed place.
    content_->stopAllActions();
    content_->run(act::moveTo(0.5, {open ? 0 : -kDrawerHide, 0}));
}

// The panel.

void TourPanel::init() {
    Node::init();
    setName("tour_panel");
    body_ = add<Node>({.position = {0, -kSlide}});
    body_->setSize({kWidth, kSlide});
    body_->add<Sprite>({.anchor = Vec2{0, 0}}, art("background.png"));

    const Ref<Node> barHolder = body_->add<Node>({.position = {(kWidth - kBarWidth) / 2, kSlide - 30}});
    bar_ = barHolder->add<Progress>({.anchor = Vec2{0, 0}}, art("progress.png"), Progress::Sweep::LeftToRight);
    bar_->setPercent(100);
    time_ = addText(*body_, {kWidth / 2, kSlide - 21}, 12, "00:00:00");
    pool_ = addText(*body_, {kWidth / 2, kSlide - 50}, 14, COIN_PARSER(30'000));
    for (int row = 1; row <= 3; ++row) {
        const Ref<TourPanelInfoView> info = body_->add<TourPanelInfoView>(
            {.anchor = Vec2{0.5, 0.5}, .position = {kWidth / 2, 50 + (3 - row) * kRowGap}});
        info->setData(Value::map({{"tournament_stars", 1200}, {"tournament_rank", 234 + row}}), row == 2);
        users.push_back(info);
    }
    // Matches the placeholder row drawn as the player's own just above; the first setData()
    // decides it anew.
    selfInfo = users[1];

    morePanel = body_->add<TourMoreView>({.position = {kWidth - 4, 16}});
    more_ = body_->add<Button>({.position = {kWidth / 2, 14}, .name = "more"}, art("more.png"), art("more_press.png"));
    more_->onClick(call([this] {
        quor::playMusic("game2");
        switchMore();
    }));
    tab_ = add<Button>({.anchor = Vec2{0, 0}, .position = {0, 0}, .name = "tour_tab"}, art("show_btn.png"),
                       art("show_btn_press.png"));
    tab_->onClick(call([this] { switchClicked(); }));

    // Open, the panel keeps the touches near its left edge from the machine beneath.
    addTouchListener({.covers = call([this](Vec2 point) { return visible_ && point.x - worldPosition().x < kWidth; })});
}

// The body and the tab travel the same 294 in the same half second, so the tab rides on the body's
// top edge. visible_ changes at once, before the slide ends, so touches are claimed or released
// from the moment of the tap.
void TourPanel::switchClicked() {
    visible_ = !visible_;
    body_->stopAllActions();
    tab_->stopAllActions();
    body_->run(act::moveTo(0.5, {0, visible_ ? 0 : -kSlide}));
    tab_->run(act::moveTo(0.5, {0, visible_ ? kSlide : 0}));
    tab_->setNormalPicture(art(visible_ ? "hide_btn.png" : "show_btn.png"));
    tab_->setPressedPicture(art(visible_ ? "hide_btn_press.png" : "show_btn_press.png"));
}

void TourPanel::switchMore() {
    moreVisible_ = !moreVisible_;
    more_->setNormalPicture(art(moreVisible_ ? "backMore.png" : "more.png"));
    more_->setPressedPicture(art(moreVisible_ ? "backMore_press.png" : "more_press.png"));
    morePanel->switchMore(moreVisible_);
}

void TourPanel::setData(const Value& status) {
    data_ = status;
    data_.set("startTime", unixTime());
    updateTimeLabel(status["tournament_time_left"].asDouble());
    pool_->setText(COIN_PARSER(replyCoins(status["tournament_coins_pool"], "the tournament pool").value_or(0)));

    const std::optional<std::int64_t> self = User::getInstance().user_id;
    // Cleared before the rows are read, so a player who has dropped out of the three rows doesn't
    // keep a stale one.
    selfInfo = {};
    for (int row = 1; row <= 3; ++row) {
        const Value entry = status["tournament_users"][row];
        // Both ids are optional. The test of self must come before it is dereferenced, and an
        // entry without an id compares as unequal.
        const bool mine = entry && self && entry["user_id"].optInt64() == *self;
        users[row - 1]->setData(entry, mine);
        if (mine) selfInfo = users[row - 1];
    }
    // A status without prizes keeps those already in the drawer.
    if (status["tournament_prize"]) morePanel->setData(status["tournament_prize"]);
}

void TourPanel::updateTimeLabel(double seconds) {
    // Time that has run out may come in negative; it is shown as zero and can't push the bar below
    // empty.
    const double left = std::max(seconds, 0.0);
    time_->setText(quor::parseTime(static_cast<std::int64_t>(left)));
    // With no total known the bar stays full. Otherwise it shows the share left: 90 of 360 seconds
    // gives 25, and a total of 0 gives an empty bar without dividing.
    if (!totalTime_) return bar_->setPercent(100);
    bar_->setPercent(*totalTime_ > 0 ? left / *totalTime_ * 100 : 0);
}

void TourPanel::setSelfStars(std::int64_t stars) {
    // Empty when the player is in none of the three rows, and then there is nothing to update.
    if (selfInfo) selfInfo->setStars(stars);
}

}
