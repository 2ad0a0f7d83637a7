/*
 * Walks the player through a collected reward one page at a time. `show` turns the reply into
 * pages and opens the first; from there the opening page's timer and the player's taps move on
 * through `jumpToNextPage` until the pages run out and the dialog hides. `current_` marks the page
 * on screen, and `blocked_` swallows taps while a page settles in. A closing dialog turns no more
 * pages.
 */
#include "UI/Progress/DailyMissionPrize.h"

#include "Controllers/Progress/DailyMissionControl.h"
#include "Model/Numbers.h"
#include "UI/Progress/DailyMissionArt.h"
#include "UI/Screen.h"
#include "Utils/HttpRequest.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "dailymission/collect";
constexpr std::string_view kDoublePrizeTag = "common/doublePrizeTag.png";
constexpr int kDialogZ = 2;
constexpr double kOpeningTime = 1.5;
constexpr double kPageBlock = 0.5;
/// With this many prizes an overview comes first.
constexpr std::size_t kOverviewFrom = 3;

}

DailyMissionPrize::DailyMissionPrize(Callback<> onClose) : LayoutNode(kLayout) {
    event = std::move(onClose);
}

std::vector<DailyMissionPrize::Page> DailyMissionPrize::pagesOf(const Value& reply) {
    std::vector<Page> prizes;
    // An amount that `replyCoins` cannot give counts as 0, and 0 or less gets no page. A reply
    // with 20 mission points, 5000 coins and no loyalty points gives the opening, the points and
    // the coins; with all three amounts there are five pages, the overview second.
    for (const auto& [type, key] : {std::pair{PageType::MissionPoints, "re_score"},
                                    {PageType::Coins, "re_coins"},
                                    {PageType::LoyaltyPoints, "re_points"}})
        if (const Coins amount = replyCoins(reply[key], key).value_or(0); amount > 0) prizes.push_back({type, amount});

    std::vector<Page> pages{{PageType::Opening}};
    if (prizes.size() >= kOverviewFrom) pages.push_back({PageType::Overview});
    pages.insert(pages.end(), prizes.begin(), prizes.end());
    return pages;
}

void DailyMissionPrize::loadControls() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    root = node;
    onTapAnywhere([this] { jumpToNextPage(); });
    onBack([this] { hide(); });
}

void DailyMissionPrize::show(const Value& reply) {
    addToScene(kDialogZ);
    pages_ = pagesOf(reply);
    current_ = 0;
    openPage(pages_.front());
    if (DailyMissionControl::isDoublePrizeActOpen()) addDoublePrizeTag();
}

void DailyMissionPrize::openPage(const Page& page) {
    setShown("Node_01", page.type == PageType::Opening);
    setShown("Node_02", page.type != PageType::Opening && page.type != PageType::Overview);
    setShown("Node_03", page.type == PageType::Overview);
    stopTimeLines();
    runTimeLine(0, 35);

    // Each page's own timer lifts the block, and no tap can turn the page before that, so no timer
    // is left running into the next page.
    blocked_ = true;
    if (page.type == PageType::Opening) {
        const auto box = control("dalihe");
        box->setVisible(false);
        const auto holder = box->parent();
        const auto clip = mission_art::addSkeleton(*holder, "daliwuhe", box->position(), "animation1");
        mission_art::addSkeleton(*holder, "daliwuhe_guang", box->position(), "animation", true);
        after(kOpeningTime, [this, clip] {
            if (clip) clip->play("animation2", true);
            // Has to be cleared first: `jumpToNextPage` returns at once while `blocked_` is set,
            // and the dialog would wait on its opening page for a tap.
            blocked_ = false;
            jumpToNextPage();
        });
        return;
    }
    after(kPageBlock, [this] { blocked_ = false; });

    setShown("BitmapFontLabel_25_Copy_Copy", page.type == PageType::MissionPoints);
    setShown("huizhang", page.type == PageType::MissionPoints);
    setShown("txt_coins", page.type == PageType::Coins);
    setShown("BitmapFontLabel_26", page.type == PageType::LoyaltyPoints);
    switch (page.type) {
    case PageType::MissionPoints:
        setText("BitmapFontLabel_25_Copy_Copy", fmt::format("{} MISSION POINTS", page.amount));
        break;
    case PageType::Coins: setText("txt_coins", FONTS::formatFull(page.amount) + " COINS"); break;
    case PageType::LoyaltyPoints: setText("BitmapFontLabel_26", fmt::format("{} LOYALTY POINTS", page.amount)); break;
    default: break;
    }
}

void DailyMissionPrize::jumpToNextPage() {
    if (blocked_ || isHiding) return;
    // Past the last page the dialog closes. A reply without prizes has the opening page alone, so
    // it closes as soon as that ends.
    if (++current_ >= pages_.size()) return hide();
    openPage(pages_[current_]);
}

void DailyMissionPrize::hide() {
    if (!beginHiding()) return;
    LayoutNode::hide();
}

void DailyMissionPrize::addDoublePrizeTag() {
    const auto add = [this] { node->add<Sprite>({.scale = kLargeArtScale, .z = 5}, kDoublePrizeTag); };
    if (files().exists(kDoublePrizeTag)) return add();
    // The callback is the dialog's, so it falls silent if the dialog has gone meanwhile.
    HttpRequest::getInstance().downloadFile(kDoublePrizeTag, call([add](const std::string&, bool) {
                                                // Looks for the file itself, as the result passed in
                                                // is ignored; without the file the dialog goes on
                                                // with no tag.
                                                if (files().exists(kDoublePrizeTag)) add();
                                            }));
}

}
