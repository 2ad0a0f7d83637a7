#include "gallery/Gallery.h"
#include "gallery/Run.h"

#include "UI/common/ScreenMargins.h"
#include "Utils/Stage.h"

#include "engine/Engine.h"
#include "engine/Nodes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace tools {
namespace {

using namespace platform;

std::string text(const Rect& box) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", box.x, box.y, box.width, box.height);
}

std::string deviceName(Device device) {
    return device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
}

/// Controls of one screen that stand side by side: none of them may meet another.
struct Row {
    std::string entry;
    std::vector<std::string> controls;
};

const Row kRows[] = {
    {"gifts/send-picker", {"text_input_box", "cancelBtn", "searchAllBtn"}},
    {"gifts/invite-picker", {"text_input_box", "btn_select", "selectAllStatus"}},
    {"gifts/older-friends", {"searchpanel>textField", "cha1", "selectAll", "send"}},
};

Ref<Node> shown(Studio& game, const std::string& name) {
    const std::size_t child = name.find('>');
    const Ref<Node> node = game.find(name.substr(0, child));
    return node && child != std::string::npos ? node->findDescendant<Node>(name.substr(child + 1)) : node;
}

TEST(ScreenLayout, ControlsSideBySideDoNotMeet) {
    for (const Row& row : kRows)
        for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
            lookAtEntry(row.entry, device, [&](Studio& game) {
                const std::string where = fmt::format("{} on a {}", row.entry, deviceName(device));
                std::vector<Ref<Node>> nodes;
                for (const std::string& name : row.controls) {
                    nodes.push_back(shown(game, name));
                    ASSERT_TRUE(nodes.back()) << where << ": no " << name;
                }
                for (std::size_t a = 0; a < nodes.size(); ++a)
                    for (std::size_t b = a + 1; b < nodes.size(); ++b)
                        EXPECT_FALSE(nodes[a]->worldBox().intersects(nodes[b]->worldBox()))
                            << where << ": " << row.controls[a] << " " << text(nodes[a]->worldBox()) << " meets "
                            << row.controls[b] << " " << text(nodes[b]->worldBox());
            });
}

/// A bar or backdrop that spans the design's width, and reaches the edges of a wider screen. Some screens are reached
/// from where their entry ends, by taps on the named controls.
struct Span {
    std::string entry;
    std::string picture;
    std::vector<std::string> taps = {};
};

const Span kSpans[] = {
    {"header/older", "Sprite_1"},
    {"lobby-footer/first-generation", "bar"},
    // The album's entry ends on its history, over the album.
    {"stamps/album", "Sprite_123", {"btn_back", "icon_1"}},
    {"stamps/album", "backdrop", {"btn_back", "logocsx", "btn_start"}},
};

TEST(ScreenLayout, BarsAndBackdropsReachTheEdgesOfAWidePhone) {
    for (const Span& span : kSpans)
        lookAtEntry(span.entry, Device::WidePhone, [&](Studio& game) {
            for (const std::string& control : span.taps) {
                game.tap(control);
                game.wait(1.5);
            }
            const std::string where = fmt::format("{} on a wide phone", span.entry);
            const Ref<Node> picture = game.find(span.picture);
            ASSERT_TRUE(picture) << where << ": no " << span.picture;
            // The window's edges, to a unit: the margins are measured in whole pixels.
            const double window = casino::quor::winSize().width;
            const Rect covered = casino::coveredWithMargins(*picture);
            EXPECT_LE(covered.x, 1) << where << ": " << span.picture << " covers " << text(covered);
            EXPECT_GE(covered.right(), window - 1)
                << where << ": " << span.picture << " covers " << text(covered) << " of " << window;
        });
}

bool covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && inner.right() <= outer.right() && outer.y <= inner.y && inner.top() <= outer.top();
}

// Collecting all empties the inbox at once, so the inbox behind the celebration shows its no-gift view. The
// celebration's own figures stand on its backdrop, and none of the inbox's texts shows through among them.
TEST(ScreenLayout, CollectAllStandsOverTheEmptyInboxOnItsOwn) {
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        lookAtEntry("gifts/collect-all", device, [&](Studio& game) {
            const std::string where = fmt::format("gifts/collect-all on a {}", deviceName(device));
            const Ref<Node> noGifts = game.find("NoGiftCollectLayer");
            ASSERT_TRUE(noGifts && noGifts->isVisibleInTree()) << where << ": the inbox shows no no-gift view";
            const Ref<Node> box = game.find("baoxiangdi");
            ASSERT_TRUE(box) << where << ": no celebration";
            const Ref<Node> reward = box->parent();
            const Ref<Node> backdrop = reward->findDescendant<Node>("backdrop");
            // The collect button may sit across the plate's lower edge.
            for (const std::string& name : {"coinBox", "collectLabel", "proBack", "collectBtn"}) {
                const Ref<Node> figure = reward->findDescendant<Node>(name);
                ASSERT_TRUE(figure) << where << ": no " << name;
                if (backdrop && name != "collectBtn")
                    EXPECT_TRUE(covers(backdrop->worldBox(), figure->worldBox())) << where << ": " << name;
                for (const Ref<Node>& behind : noGifts->children()) {
                    if (!behind->isVisibleInTree() || !behind->worldBox().intersects(figure->worldBox())) continue;
                    EXPECT_TRUE(backdrop && covers(backdrop->worldBox(), behind->worldBox()))
                        << where << ": the inbox's " << (behind->name().empty() ? "text" : behind->name()) << " "
                        << text(behind->worldBox()) << " shows through by " << name << " " << text(figure->worldBox());
                }
            }
        });
}

}
}
