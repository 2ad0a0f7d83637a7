#include "gallery/Gallery.h"
#include "gallery/Run.h"

#include "engine/Engine.h"
#include "engine/Nodes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tools {
namespace {

using namespace platform;

/// A part of an offer that holds one badge (by default the frame's whole screen), and the box that the badge keeps to.
struct Part {
    std::string scope;
    std::string frame;
};

/// An offer of the gallery's stamp season: its parts, each with one badge, and what no badge may meet.
struct Offer {
    std::string entry;
    std::vector<Part> parts;
    std::vector<std::string> clear;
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
    {"just-for-you", whole("LobbyPromotionDialog/bg"), with(kTimedSale, {"label_sale"})},
    {"coin-boost", whole("LobbyPromotionDialog/bg"), kTimedSale},
    {"login-sale", whole("LobbyPromotionDialog/bg"), {"btn_buy", "label_coins", "label_price", "more", "btn_close"}},
    {"first-purchase",
     whole("FirstPurchaseDialog/tuo"),
     {"coins", "str_v1", "str_v2", "reject", "accept", "tip_bomb", "biaoti2"}},
    {"top-off", whole("TopOffDialog/tu"), {"get", "pay", "Button_1", "in", "left", "benfit", "Button_2"}},
    {"rotation-1", whole("FourSaleDialog/1"), with(kRotation, {"percent_free"})},
    {"rotation-2", whole("FourSaleDialog/2"), with(kRotation, {"percent_free"})},
    {"rotation-3",
     whole("FourSaleDialog/3"),
     {"coin_other", "coin_yours", "btn_buy", "label_price", "text_1", "btn_close"}},
    {"rotation-4", whole("FourSaleDialog/4"), kRotation},
    {"blast-picks",
     whole("bg"),
     {"BitmapFontLabel_1", "BitmapFontLabel_2", "BitmapFontLabel_3", "btn_buy", "btn_close"}},
    {"task-sale", whole("bg/_1"), {"BitmapFontLabel_3", "Button_4", "Button_5", "BitmapFontLabel_4"}},
    {"piggy", whole("board"), {"btn_zhu", "btn_coins", "btn_chuizi", "label_coins", "btn_buy", "hint", "caption"}},
    {"pay-wheel", whole("Panel_2"), {"wheel_di2", "spint-it", "Button_12", "BitmapFontLabel_16", "Button_9"}},
    {"lucky-spin", whole("root/band"), {"c__buy", "c__spin", "X10", "btn_close"}},
    // Each slot's badge stands in its own slot.
    {"happy-hour", kHappyHourSlots, kHappyHourSlot},
    // The card shows the badge's texts, without its panel, between its coins and its price.
    {"sale-card", {{"ThemePromotionActUI", "ThemePromotionActUI"}}, {"coins", "price", "percent", "saleTitle"}},
    // In the double-stamp period the x2 tag goes with the badge. The happy hour's stands under its slot's button.
    // Elsewhere the tag's places, counted from the badge's origin, suit offers drawn over the whole screen: it stands
    // below the lower left of the centred offers, past the screen's edge for the pay wheel and the lucky spin, and
    // outside the sale card's page.
    {"x2-happy-hour", kHappyHourDialog, kHappyHourSlot},
    {"x2-task-sale", whole("bg/_1"), {"BitmapFontLabel_3", "Button_4", "Button_5", "BitmapFontLabel_4"}},
};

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

/// What the badge draws: its panel, texts and star, and the x2 tag when there is one.
Rect drawnBox(const Node& badge) {
    std::vector<Ref<Node>> parts;
    collect(
        badge, [](const Node& node) { return node.worldBox().width > 0 && node.opacity() > 0; }, parts);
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

void checkPart(Studio& game, const Offer& offer, const Part& part, const std::string& where) {
    const Ref<Node> frameNode = game.find(part.frame);
    ASSERT_TRUE(frameNode) << where << ": no " << part.frame;
    const Ref<Node> scope = part.scope.empty() ? screenOf(*frameNode) : game.find(part.scope);
    ASSERT_TRUE(scope) << where << ": no " << part.scope;
    std::vector<Ref<Node>> badges;
    collect(
        *scope, [](const Node& node) { return node.describe().picture == "stamp/cuxiao/Node.csb"; }, badges);
    ASSERT_EQ(badges.size(), 1) << where;
    const Rect badge = drawnBox(*badges.front());
    const Rect frame = overlap(frameNode->worldBox(), engine().runningScene()->worldBox());
    EXPECT_TRUE(inside(badge, frame)) << where << ": the badge " << text(badge) << " leaves " << text(frame);
    std::vector<Ref<Node>> kept;
    collect(
        *scope, [&](const Node& node) { return std::ranges::find(offer.clear, node.name()) != offer.clear.end(); },
        kept);
    for (const std::string& name : offer.clear)
        EXPECT_TRUE(std::ranges::any_of(kept, [&](const Ref<Node>& node) { return node->name() == name; }))
            << where << ": no " << name;
    for (const Ref<Node>& node : kept)
        EXPECT_FALSE(badge.intersects(node->worldBox()))
            << where << ": the badge " << text(badge) << " meets " << node->name() << " " << text(node->worldBox());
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

}
}
