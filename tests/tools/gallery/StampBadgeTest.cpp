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

/// An offer of the gallery's stamp season: the box its badge must keep inside, and what the badge must not meet.
struct Offer {
    std::string entry;
    std::string frame;
    std::vector<std::string> clear;
    bool onTablets = true;
};

const std::vector<std::string> kTimedSale{"btn_buy",    "label_coins", "label_price",
                                          "label_time", "label_vip",   "btn_close"};
const std::vector<std::string> kRotation{"label_coin", "btn_buy", "label_price", "label_time", "btn_close"};

std::vector<std::string> with(std::vector<std::string> names, std::initializer_list<std::string> more) {
    names.insert(names.end(), more);
    return names;
}

// The happy hour's slots and the lobby's sale card place the badge by fixed offsets of their own, which the centred
// offers' room leaves no badge to serve; they are pictured beside these. In the tablet's edition the four-sale offers
// double the badge, as for art drawn at twice the size, while the stand-in draws theirs at one size for every edition.
const std::vector<Offer> kOffers{
    {"just-for-you", "LobbyPromotionDialog/bg", with(kTimedSale, {"label_sale"})},
    {"coin-boost", "LobbyPromotionDialog/bg", kTimedSale},
    {"login-sale", "LobbyPromotionDialog/bg", {"btn_buy", "label_coins", "label_price", "more", "btn_close"}},
    {"first-purchase",
     "FirstPurchaseDialog/tuo",
     {"coins", "str_v1", "str_v2", "reject", "accept", "tip_bomb", "biaoti2"}},
    {"top-off", "TopOffDialog/tu", {"get", "pay", "Button_1", "in", "left", "benfit", "Button_2"}},
    {"rotation-1", "FourSaleDialog/1", with(kRotation, {"percent_free"}), false},
    {"rotation-2", "FourSaleDialog/2", with(kRotation, {"percent_free"}), false},
    {"rotation-3",
     "FourSaleDialog/3",
     {"coin_other", "coin_yours", "btn_buy", "label_price", "text_1", "btn_close"},
     false},
    {"rotation-4", "FourSaleDialog/4", kRotation, false},
    {"blast-picks", "bg", {"BitmapFontLabel_1", "BitmapFontLabel_2", "BitmapFontLabel_3", "btn_buy", "btn_close"}},
    {"task-sale", "bg/_1", {"BitmapFontLabel_3", "Button_4", "Button_5", "BitmapFontLabel_4"}},
    {"piggy", "board", {"btn_zhu", "btn_coins", "btn_chuizi", "label_coins", "btn_buy", "hint", "caption"}},
    {"pay-wheel", "Panel_2", {"wheel_di2", "spint-it", "Button_12", "BitmapFontLabel_16", "Button_9"}},
    {"lucky-spin", "root/band", {"c__buy", "c__spin", "X10", "btn_close"}},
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

void checkOffer(const Offer& offer, Device device) {
    const std::string where = fmt::format("{} on a {}", offer.entry, device == Device::Tablet ? "tablet" : "phone");
    lookAtEntry("stamp-badges/" + offer.entry, device, [&](Studio& game) {
        const Ref<Node> frameNode = game.find(offer.frame);
        ASSERT_TRUE(frameNode) << where << ": no " << offer.frame;
        const Ref<Node> screen = screenOf(*frameNode);
        std::vector<Ref<Node>> badges;
        collect(
            *screen, [](const Node& node) { return node.describe().picture == "stamp/cuxiao/Node.csb"; }, badges);
        ASSERT_EQ(badges.size(), 1) << where;
        const Rect badge = drawnBox(*badges.front());
        const Rect frame = overlap(frameNode->worldBox(), engine().runningScene()->worldBox());
        EXPECT_TRUE(inside(badge, frame)) << where << ": the badge " << text(badge) << " leaves " << text(frame);
        std::vector<Ref<Node>> kept;
        collect(
            *screen, [&](const Node& node) { return std::ranges::find(offer.clear, node.name()) != offer.clear.end(); },
            kept);
        for (const std::string& name : offer.clear)
            EXPECT_TRUE(std::ranges::any_of(kept, [&](const Ref<Node>& node) { return node->name() == name; }))
                << where << ": no " << name;
        for (const Ref<Node>& node : kept)
            EXPECT_FALSE(badge.intersects(node->worldBox()))
                << where << ": the badge " << text(badge) << " meets " << node->name() << " " << text(node->worldBox());
    });
}

TEST(StampBadge, StandsInsideEachOfferClearOfItsPricesAndButtons) {
    for (const Offer& offer : kOffers)
        for (const Device device : {Device::AsWritten, Device::Tablet})
            if (device == Device::AsWritten || offer.onTablets) checkOffer(offer, device);
}

}
}
