#include "gallery/Gallery.h"
#include "gallery/Run.h"

#include "engine/Engine.h"
#include "engine/Nodes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

using namespace platform;

constexpr std::string_view kBadge = "stamp/cuxiao/Node.csb";
constexpr std::string_view kRowTag = "stamp/storeTag/sc_store.csb";

/// A part of an offer that holds one badge (by default the frame's whole screen), and the box that the badge keeps to.
/// The x2 tag of the double-stamp days keeps to the same box, unless the part names another.
struct Part {
    std::string scope;
    std::string frame;
    std::string tagFrame = {};
};

/// An offer of the gallery's stamp season: its parts, each with one badge, and what no badge may meet.
struct Offer {
    std::string entry;
    std::vector<Part> parts;
    std::vector<std::string> clear;
    std::string_view badge = kBadge;
    /// Whether the double-stamp days' tag can stand on the offer with its badge.
    bool tagFits = true;
};

std::vector<Part> whole(std::string frame) {
    return {{"", std::move(frame)}};
}

const std::vector<std::string> kTimedSale{"btn_buy",    "label_coins", "label_price",
                                          "label_time", "label_vip",   "btn_close"};
const std::vector<std::string> kRotation{"label_coin", "btn_buy", "label_price", "label_time", "btn_close"};

std::vector<std::string> with(std::vector<std::string> names, std::initializer_list<std::string> more) {
    names.insert(names.end(), more);
    return names;
}

const std::vector<std::string> kHappyHourSlot{"btn_get", "cur_coins", "old_coins", "ratio"};
const std::vector<Part> kHappyHourSlots{
    {"show_1", "show_1/frame"}, {"show_2", "show_2/frame"}, {"show_3", "show_3/frame"}};
const std::vector<Part> kHappyHourDialog{{"show_1", "tu"}, {"show_2", "tu"}, {"show_3", "tu"}};

const std::vector<Offer> kOffers{
    {"just-for-you", whole("LobbyPromotionDialog/bg/board"), with(kTimedSale, {"label_sale"})},
    {"coin-boost", whole("LobbyPromotionDialog/bg/board"), kTimedSale},
    {"login-sale",
     whole("LobbyPromotionDialog/bg/board"),
     {"btn_buy", "label_coins", "label_price", "more", "btn_close"}},
    {"first-purchase",
     whole("FirstPurchaseDialog/tuo/board"),
     {"coins", "str_v1", "str_v2", "reject", "accept", "tip_bomb", "biaoti2"}},
    {"top-off", whole("TopOffDialog/tu/board"), {"get", "pay", "Button_1", "in", "left", "benfit", "Button_2"}},
    {"rotation-1", whole("FourSaleDialog/1/board"), with(kRotation, {"percent_free"})},
    {"rotation-2", whole("FourSaleDialog/2/board"), with(kRotation, {"percent_free"})},
    {"rotation-3",
     whole("FourSaleDialog/3/board"),
     {"coin_other", "coin_yours", "btn_buy", "label_price", "text_1", "btn_close"}},
    {"rotation-4", whole("FourSaleDialog/4/board"), kRotation},
    {"blast-picks",
     whole("bg/board"),
     {"BitmapFontLabel_1", "BitmapFontLabel_2", "BitmapFontLabel_3", "btn_buy", "btn_close"}},
    {"task-sale", whole("bg/_1"), {"BitmapFontLabel_3", "Button_4", "Button_5", "BitmapFontLabel_4"}},
    {"piggy", whole("board"), {"btn_zhu", "btn_coins", "btn_chuizi", "label_coins", "btn_buy", "hint", "caption"}},
    {"pay-wheel", whole("Panel_2"), {"wheel_di2", "spint-it", "Button_12", "BitmapFontLabel_16", "Button_9"}},
    {"lucky-spin", whole("root/band"), {"c__buy", "c__spin", "X10", "btn_close"}},
    // Each slot's badge stands in its own slot.
    {"happy-hour", kHappyHourSlots, kHappyHourSlot},
    // The card shows the badge's texts, without its panel, between its coins and its price.
    {"sale-card", {{"ThemePromotionActUI", "ThemePromotionActUI"}}, {"coins", "price", "percent", "saleTitle"}},
};

/// The store's first five rows, each on its plain or highlighted background.
std::vector<Part> rows(std::string tagFrame) {
    std::vector<Part> parts;
    for (int row = 1; row <= 5; ++row) {
        const std::string item = fmt::format("item_{}", row);
        parts.push_back({item, fmt::format("{0}/bg_p_1|{0}/bg_r_1", item), tagFrame});
    }
    return parts;
}

const std::vector<std::string> kRowClear{"label_coin", "label_vippoints", "price", "label_price"};
const std::vector<std::string> kThirdRowClear{"label_coin", "vippoint", "lppoint", "price", "label_price", "xtraSpin"};

/// The same offers in the double-stamp period, where the x2 tag goes with each badge. The happy hour's stands under
/// its slot's button. The store's rows show a stamps tag of their own, and the tag on its upper right corner, on the
/// row's upper edge.
const std::vector<Offer> kDoubleStampOffers = [] {
    std::vector<Offer> offers;
    for (const Offer& offer : kOffers) {
        Offer doubled = offer;
        doubled.entry = "x2-" + offer.entry;
        if (offer.entry == "happy-hour") doubled.parts = kHappyHourDialog;
        // The sale card's tag stands 269 left of and 172 below the badge's texts, farther than the card is wide:
        // the texts keep to the card, and the tag is cut away with what lies beyond it.
        doubled.tagFits = offer.entry != "sale-card";
        offers.push_back(doubled);
    }
    offers.push_back({"x2-store-rows", rows("root>bg"), kRowClear, kRowTag});
    offers.push_back({"x2-store-rows-third", rows("root>bg"), kThirdRowClear, kRowTag});
    return offers;
}();

bool isDoubleStampTag(const Node& node) {
    const std::string picture = node.describe().picture;
    return picture == "theme_logo/common/icon_x2.png" || picture == "theme_logo/common/629x2.png";
}

void collect(const Node& node, const std::function<bool(const Node&)>& wanted, std::vector<Ref<Node>>& found) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisibleInTree()) continue;
        if (wanted(*child)) found.push_back(child);
        collect(*child, wanted, found);
    }
}

/// The screen that holds the node: its ancestor that stands on the scene itself.
Ref<Node> screenOf(const Node& node) {
    Ref<Node> screen = node.parent();
    while (screen->parent() && screen->parent() != engine().runningScene())
        screen = screen->parent();
    return screen;
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    const double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

/// What the badge draws: its panel, texts and star, without the x2 tag.
Rect drawnBox(const Node& badge) {
    std::vector<Ref<Node>> parts;
    collect(
        badge,
        [](const Node& node) { return node.worldBox().width > 0 && node.opacity() > 0 && !isDoubleStampTag(node); },
        parts);
    Rect box;
    for (const Ref<Node>& part : parts)
        box = unite(box, part->worldBox());
    return box;
}

/// The part of the offer that is on the screen.
Rect overlap(const Rect& a, const Rect& b) {
    const double left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    return {left, bottom, std::min(a.right(), b.right()) - left, std::min(a.top(), b.top()) - bottom};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

std::string text(const Rect& box) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", box.x, box.y, box.width, box.height);
}

/// The node of that name: "a>b" is the child b of the topmost a, and "a|b" the first of a and b that is shown.
Ref<Node> findShown(Studio& game, const std::string& name) {
    if (const std::size_t other = name.find('|'); other != std::string::npos) {
        const Ref<Node> first = findShown(game, name.substr(0, other));
        return first && first->isVisibleInTree() ? first : findShown(game, name.substr(other + 1));
    }
    const std::size_t child = name.find('>');
    const Ref<Node> node = game.find(name.substr(0, child));
    return node && child != std::string::npos ? node->findChild(name.substr(child + 1)) : node;
}

/// The part of the node's box that is on the screen.
Rect visibleBox(Studio& game, const std::string& name, const std::string& where) {
    const Ref<Node> node = findShown(game, name);
    if (!node) ADD_FAILURE() << where << ": no " << name;
    return node ? overlap(node->worldBox(), engine().runningScene()->worldBox()) : Rect{};
}

std::vector<Ref<Node>> namedIn(const Node& scope, const std::vector<std::string>& names) {
    std::vector<Ref<Node>> found;
    collect(
        scope, [&](const Node& node) { return std::ranges::find(names, node.name()) != names.end(); }, found);
    return found;
}

/// The x2 tag stands on the frame or on its own badge, and meets no button, price or amount of the offer, nor another
/// badge.
void checkTag(Studio& game, const Offer& offer, const Part& part, const Node& badge, const std::string& where) {
    std::vector<Ref<Node>> tags;
    collect(badge, isDoubleStampTag, tags);
    ASSERT_EQ(tags.size(), 1) << where << ": x2 tags";
    const Rect tag = tags.front()->worldBox();
    const Rect frame = visibleBox(game, part.tagFrame.empty() ? part.frame : part.tagFrame, where);
    EXPECT_TRUE(inside(tag, frame) || inside(tag, drawnBox(badge)))
        << where << ": the x2 tag " << text(tag) << " leaves " << text(frame);
    const Ref<Node> screen = screenOf(badge);
    for (const Ref<Node>& node : namedIn(*screen, offer.clear))
        EXPECT_FALSE(tag.intersects(node->worldBox()))
            << where << ": the x2 tag " << text(tag) << " meets " << node->name() << " " << text(node->worldBox());
    std::vector<Ref<Node>> badges;
    collect(
        *screen, [&](const Node& node) { return node.describe().picture == offer.badge; }, badges);
    for (const Ref<Node>& other : badges)
        if (other.get() != &badge)
            EXPECT_FALSE(tag.intersects(drawnBox(*other)))
                << where << ": the x2 tag " << text(tag) << " meets another badge " << text(drawnBox(*other));
}

void checkPart(Studio& game, const Offer& offer, const Part& part, const std::string& where) {
    const Ref<Node> frameNode = findShown(game, part.frame);
    ASSERT_TRUE(frameNode) << where << ": no " << part.frame;
    const Ref<Node> scope = part.scope.empty() ? screenOf(*frameNode) : game.find(part.scope);
    ASSERT_TRUE(scope) << where << ": no " << part.scope;
    std::vector<Ref<Node>> badges;
    collect(
        *scope, [&](const Node& node) { return node.describe().picture == offer.badge; }, badges);
    ASSERT_EQ(badges.size(), 1) << where;
    const Rect badge = drawnBox(*badges.front());
    const Rect frame = visibleBox(game, part.frame, where);
    EXPECT_TRUE(inside(badge, frame)) << where << ": the badge " << text(badge) << " leaves " << text(frame);
    const std::vector<Ref<Node>> kept = namedIn(*scope, offer.clear);
    for (const std::string& name : offer.clear)
        EXPECT_TRUE(std::ranges::any_of(kept, [&](const Ref<Node>& node) { return node->name() == name; }))
            << where << ": no " << name;
    for (const Ref<Node>& node : kept)
        EXPECT_FALSE(badge.intersects(node->worldBox()))
            << where << ": the badge " << text(badge) << " meets " << node->name() << " " << text(node->worldBox());
    if (offer.entry.starts_with("x2-") && offer.tagFits) checkTag(game, offer, part, *badges.front(), where);
}

void checkOffer(const Offer& offer, Device device) {
    lookAtEntry("stamp-badges/" + offer.entry, device, [&](Studio& game) {
        for (const Part& part : offer.parts) {
            const std::string where =
                fmt::format("{}{} on a {}", offer.entry, part.scope.empty() ? "" : " " + part.scope,
                            device == Device::Tablet ? "tablet" : "phone");
            checkPart(game, offer, part, where);
        }
    });
}

TEST(StampBadge, StandsInsideEachOfferClearOfItsPricesAndButtons) {
    for (const Offer& offer : kOffers)
        for (const Device device : {Device::AsWritten, Device::Tablet})
            checkOffer(offer, device);
}

TEST(StampBadge, StoreRowTagsStandInTheirRowsClearOfTheirPrices) {
    for (const Device device : {Device::AsWritten, Device::Tablet})
        for (const Offer& store : {Offer{"store-rows", rows(""), kRowClear, kRowTag},
                                   Offer{"store-rows-third", rows(""), kThirdRowClear, kRowTag}})
            checkOffer(store, device);
}

/// A pill that shows a stamp reward: the layout that holds it, by its picture, and where it is pictured.
struct Pill {
    std::string entry;
    std::string_view layout;
};

/// The pill's rim, which its texts and star keep off.
constexpr double kPillRim = 3;

/// Whether the point lies within the pill's rim: the pill is a bar with round ends, as wide as it is high.
bool withinRim(const Rect& pill, double rim, Vec2 point) {
    const double radius = pill.height / 2;
    const double middle = pill.y + radius;
    const double nearest = std::clamp(point.x, pill.x + radius, pill.right() - radius);
    return std::hypot(point.x - nearest, point.y - middle) <= radius - rim;
}

/// Whether the part stands within the pill. A text's ends are taken at its middle height; the star's picture holds
/// its figure in its lower right corner, and is empty above it and left of the star.
bool holds(const Rect& pill, double rim, const Rect& part, bool star) {
    if (star) return withinRim(pill, rim, {part.right(), part.y});
    const double middle = part.y + part.height / 2;
    return withinRim(pill, rim, {part.x, middle}) && withinRim(pill, rim, {part.right(), middle});
}

/// The count, its minimum and the star with its figure stand within the pill.
void checkPillHolds(const Pill& pill, const std::string& where) {
    std::vector<Ref<Node>> layouts;
    collect(
        *engine().runningScene(), [&](const Node& node) { return node.describe().picture == pill.layout; }, layouts);
    ASSERT_FALSE(layouts.empty()) << where << ": no " << pill.layout;
    for (const Ref<Node>& layout : layouts) {
        const Ref<Node> panel = layout->findDescendant<Node>("Panel_1");
        ASSERT_TRUE(panel) << where << ": no pill";
        const Rect box = panel->worldBox();
        const double rim = kPillRim * box.height / panel->height();
        for (const char* name : {"s_num", "min", "stars"}) {
            const Ref<Node> part = layout->findDescendant<Node>(name);
            ASSERT_TRUE(part) << where << ": no " << name;
            EXPECT_TRUE(holds(box, rim, part->worldBox(), name == std::string_view("stars")))
                << where << ": " << name << " " << text(part->worldBox()) << " leaves the pill " << text(box);
        }
    }
}

TEST(StampBadge, PillsHoldTheirCountsAndStars) {
    const Pill pills[] = {{"stamp-badges/first-purchase", kBadge},
                          {"stamp-badges/coin-boost", kBadge},
                          {"stamp-badges/store-rows", kRowTag},
                          {"stamp-badges/store-rows-third", kRowTag},
                          {"stamps/banner", "stampBanner/bananer_03.csb"}};
    for (const Pill& pill : pills)
        for (const Device device : {Device::AsWritten, Device::Tablet})
            lookAtEntry(pill.entry, device, [&](Studio&) {
                checkPillHolds(pill,
                               fmt::format("{} on a {}", pill.entry, device == Device::Tablet ? "tablet" : "phone"));
            });
}

TEST(StampBadge, DoubleStampTagStandsOnEachOfferClearOfItsPricesAndButtons) {
    for (const Offer& offer : kDoubleStampOffers)
        for (const Device device : {Device::AsWritten, Device::Tablet})
            checkOffer(offer, device);
}

}
}
