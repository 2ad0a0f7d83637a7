/*
 * Shows a scrolling table with a row for each tier and five benefit columns at a time.
 * buildTable() makes the rows once; changePage() then only rewrites titles and values in them, so
 * the table keeps its scroll position from page to page. Pages change by the dots or by a sideways
 * swipe, while vertical drags scroll the table and move the indicator beside it. A column's
 * "btnmore_" button opens a bubble with its tip.
 */
#include "UI/Vip/VipRewardsDetail.h"

#include "Controllers/Vip/VIPControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr int kTiers = VIPControl::kTopCardLevel;
// Three pages of five give 15 columns. The 12 benefits fill the first 12, and the last three show
// kComingSoon.
constexpr int kPages = 3, kColumns = 5;
constexpr Size kTableSize{950, 365};
constexpr double kRowHeight = 92;
constexpr double kSwipeDistance = 30;
constexpr double kIndicatorTop = 7.5, kIndicatorTravel = 130;
constexpr double kTipY = 165, kTipPadding = 24;
constexpr Color kFaded = Color::grey(170);

// `values` needs an entry for each of the kTiers tiers, since showColumn() reads it by level
// without a check.
struct Benefit {
    std::string_view title;
    /// By tier.
    List<std::string_view> values;
    std::string_view tip = {};
    double scale = 0.86;
};

constexpr std::string_view kWithPurchase = "Unlock with\n   Purchase";

// The order sets the place: the first five are page 1, the next five page 2. An entry put in
// between shifts all that follow.
const List<Benefit> kBenefits{
    {"Coin Packages",
     {"x1", "x1.5", "x2.5", "x4", "x7", "x10", "x15"},
     "Get more coins for every purchase! Any store purchased\ncoins will be multiplied by your VIP level."},
    {"VIP Points", {"x1", "x2", "x3", "x4", "x5", "x6", "x7"}, "Earn more VIP Points for every\npurchase & level up!"},
    {"Store Bonus",
     {"x1", "x2", "x4", "x7", "x10", "x20", "x40"},
     "Store Bonus will be multiplied \naccording to your VIP level."},
    {"Wheel Bonus",
     {"+10%", "+15%", "+30%", "+50%", "+60%", "+100%", "+150%"},
     "The prize amounts on your Wheel Bonus \nincrease according to your VIP level."},
    {"   Tobbin's\nDaily Bonus",
     {"100K", "10,000K", "40,000K", "160,000K", "400,000K", "1,200,000K", "12,000,000K"},
     "Your Daily Bonus from Tobbin will be  \nmulitplied according to your VIP level."},
    {" Collect\nAll Gifts",
     {kWithPurchase, kWithPurchase, kWithPurchase, "Free", "Free", "Free", "Free"},
     "Collect all Coin gifts from\nfriends in one click!",
     0.77},
    {"Friend Gifts",
     {"10,000", "100,000", "400,000", "1,000,000", "2,000,000", "4,000,000", "10,000,000"},
     "Friend Gifts will be multiplied according\nto your current VIP level."},
    {"Grand Bonus",
     {"+0%", "+10%", "+20%", "+30%", "+75%", "+150%", "+200%"},
     "Get extra Coins on the Grand Bonus \nbased on your VIP level."},
    {"Fan Page Gifts",
     {"x1", "x5", "x20", "x40", "x100", "x200", "x400"},
     "Free Gifts you collect from the Fan Page will\nbe multiplied according to your VIP level."},
    {"VIP Support",
     {"No", "No", "No", "No", "No", "Yes", "Yes"},
     "Personal service with 24/7 VIP support &  \ntop priority response times."},
    {"      Lucky\nStamps sets",
     {"x1", "x1.5", "x2.5", "x4", "x7", "x15", "x20"},
     "Get bigger rewards when you complete\na Lucky Stamps sets!"},
    {"Voucher Bonus",
     {"x5", "x10", "x15", "x20", "x30", "x40", "x50"},
     "The number of Voucher Bonuses you can\ncollect is determined by your VIP level."},
};

/// Fills the columns beyond the last benefit.
const Benefit kComingSoon{"   EXTRA\nBENEFITS", List<std::string_view>::filled(kTiers, "COMING\n   SOON"), {}, 0.7};

const List<std::string_view> kTierNames{"BRONZE",  "SILVER",         "GOLD",       "PLATINUM",
                                        "DIAMOND", "SUPER\nDIAMOND", "TOP\nSECRET"};

const Benefit& benefitAt(int page, int column) {
    // Numbers count from 1: page 3, column 2 is 2 * 5 + 2 = 12, the last benefit, and column 3
    // gives 13, which falls back to kComingSoon.
    const int number = (page - 1) * kColumns + column;
    return kBenefits.has(number) ? kBenefits[number] : kComingSoon;
}

std::string numbered(std::string_view name, int number) {
    return fmt::format("{}{}", name, number);
}

}

VipRewardsDetail::VipRewardsDetail() : VipCardScreen("vipcard_2") {}

void VipRewardsDetail::loadControls() {
    showTierBackground();
    tintForTier("btn_back");
    onRelease("btn_back", [this] { hide(); });
    for (int page : range(1, kPages))
        onRelease(numbered("pagePoint", page), [this, page] { changePage(page); });
    for (int column : range(1, kColumns))
        onRelease(numbered("btnmore_", column), [this, column] { showTip(column); });

    // The rows must exist before changePage(), which writes the values into them.
    buildTable();
    const auto swipeArea = control("table")->add<Node>();
    swipeArea->setSize(kTableSize);
    // This area lies over the table. It does not swallow touches, so the same drag can still
    // scroll the rows.
    swipeArea->addTouchListener({.ended = call([this](const Touch& touch) { onSwipe(touch.location - touch.start); }),
                                 .swallows = false,
                                 .insideOnly = true});
    changePage(1);
}

void VipRewardsDetail::buildTable() {
    table_ = control("table")->add<ScrollView>(kTableSize);
    table_->setBounce(true);
    // Seven rows of 92 make 644, more than the 365 in view, so there is a distance to scroll and
    // minOffset().y is not 0.
    table_->setContentSize({kTableSize.width, kRowHeight * kTiers});
    for (int level : range(1, kTiers))
        rows_.push(addRow(level));

    table_->onScroll(call([this] { followScroll(); }));
    const double start = table_->minOffset().y;
    // The lowest offset shows the top rows, and 0 shows the bottom ones. Tiers 1 and 2 open at the
    // top, tier 3 at -184, tier 4 at -92, and from tier 5 on at 0. That puts the rows of tiers 3
    // to 5 at the same height in view.
    table_->setOffset({0, tier <= 2 ? start : std::min((tier - 5) * kRowHeight, 0.0)});
    // Puts the indicator in place at once, without waiting for the player to scroll.
    followScroll();
}

Ref<Node> VipRewardsDetail::addRow(int level) {
    // Row 1 goes to the top at 92 * 6 = 552, and row 7 to the bottom at 0.
    const auto row =
        table_->content().add<Layout>({.position = {0, kRowHeight * (kTiers - level)}, .name = numbered("row_", level)},
                                      "vipcard/csd/vipcard_2_item");
    const auto name = row->descendant<Label>("name");
    name->setText(kTierNames[level]);
    name->setColor(level == tier ? Color::black() : kFaded);
    row->descendant<Sprite>("card")->setPicture(fmt::format("vipcard/card{}_vip_1.png", level));
    const auto highlight = row->descendant<Sprite>("flow");
    highlight->setPicture(fmt::format("vipcard/act_flow_{}.png", level));
    highlight->setVisible(level == tier);
    // Shown in the last row only, and only to players who have yet to reach that tier.
    row->descendant("label_vip7")->setVisible(level == kTiers && !isTopTier());
    return row;
}

void VipRewardsDetail::followScroll() {
    // 0 at the top of the table and 1 at the bottom. The bounce can carry the offset past either
    // end, and the clamp keeps the indicator on its track: halfway it stands at 7.5 - 65 = -57.5.
    const double travelled = std::clamp(1 - table_->offset().y / table_->minOffset().y, 0.0, 1.0);
    control("track/indicator")->setY(kIndicatorTop - kIndicatorTravel * travelled);
}

void VipRewardsDetail::onSwipe(Vec2 travel) {
    // The swipe must go more than 30 sideways, and its height may exceed its width by 30 at most.
    // A travel of (50, 70) turns the page; (50, 90) counts as scrolling.
    if (std::abs(travel.y) > std::abs(travel.x) + kSwipeDistance || std::abs(travel.x) <= kSwipeDistance) return;
    changePage(page_ + (travel.x > 0 ? -1 : 1));
}

void VipRewardsDetail::changePage(int page) {
    // Swipes pass page 0 or 4 at the ends; the clamp keeps the first or last page open.
    page_ = std::clamp(page, 1, kPages);
    showDots();
    for (int column : range(1, kColumns))
        showColumn(column);
}

void VipRewardsDetail::showDots() {
    const char* plain = isTopTier() ? "vipcard/btn_dian_3.png" : "vipcard/bt_dian_1.png";
    const char* current = isTopTier() ? "vipcard/btn_dian_4.png" : "vipcard/bt_dian_2.png";
    for (int page : range(1, kPages)) {
        const auto dot = control<Button>(numbered("pagePoint", page));
        dot->setPictures(plain, current, current);
        // The open page's dot is disabled, so it cannot be tapped again.
        dot->setEnabled(page != page_);
    }
}

void VipRewardsDetail::showColumn(int column) {
    const Benefit& benefit = benefitAt(page_, column);
    // Compares addresses, which works because benefitAt() returns a reference and `benefit` is
    // bound as one. With a copy, fillers would count as real.
    const bool isReal = &benefit != &kComingSoon;
    setText(numbered("title_", column), benefit.title);
    control(numbered("title_", column))->setColor(isReal ? Color::white() : kFaded);
    // Fillers have no tip, so their button is hidden and showTip() cannot be reached for them.
    setShown(numbered("btnmore_", column), isReal);
    // Rows were added from tier 1 upwards, so a row's index is its level.
    for (int level : rows_.indices()) {
        const auto value = rows_[level]->descendant<Label>(numbered("value_", column));
        value->setText(benefit.values[level]);
        value->setScale(benefit.scale);
        value->setColor(isReal ? Color::white() : kFaded);
    }
}

void VipRewardsDetail::showTip(int column) {
    const auto cover = root->add<Node>({.z = 1, .name = "tip"});
    // The bubble is a child of the cover, so the end of a touch removes both.
    cover->addTouchListener({.ended = call([cover] { cover->removeFromParent(); })});

    const auto bubble =
        cover->add<Layout>({.position = {control(numbered("title_", column))->x(), kTipY}}, "vipcard/csd/tip");
    const auto label = bubble->descendant<Label>("label");
    // Must come before the widths are read below, as the body is sized from the label.
    label->setText(benefitAt(page_, column).tip);

    // The body fits the text and stays on the card; the tail stays over the column.
    const auto body = bubble->descendant<Sprite>("body");
    body->setFixedSize({label->width() + 2 * kTipPadding, body->height()});
    body->setInsets({kTipPadding, kTipPadding, kTipPadding, kTipPadding});
    // How far the body may shift from the card's centre. With a card 1000 wide and a body of 400
    // that is 300, so a bubble at 380 has its body moved 80 to the left. The body must not be
    // wider than the card, or the clamp's bounds would cross.
    const double room = (control("bg")->width() - body->width()) / 2;
    body->setX(std::clamp(bubble->x(), -room, room) - bubble->x());
    label->setX(body->x());
}

}
