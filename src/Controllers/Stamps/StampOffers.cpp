// The stamps that offers promise: the badge on an offer, the x2 tag of the double-stamp days and the banner switches.

#include "Controllers/Quests/BlastController.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/User.h"
#include "UI/Stamps/StampBannerUI.h"
#include "UI/common/LayoutNode.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "Utils/ServerTime.h"
#include "engine/Nodes.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

#include <array>

namespace casino {
namespace {

constexpr std::string_view kBadgeLayout = "stamp/cuxiao/Node";
constexpr int kBadgeZ = 99;
constexpr int kTagZ = 1;
constexpr double kBadgeScale = 0.625;
// Half of an 800 by 450 area at scale 1. kBadgeScale is already counted in, so centring multiplies
// this by the caller's scale alone.
constexpr Vec2 kHalfDesign{400, 225};
constexpr double kRetryEvery = 1;
constexpr int kDownloadEvery = 30;
constexpr std::string_view kBannerPack = "stampBanner";
constexpr std::string_view kBannerVersion = "20181031";
/// The banner shows from the level after this one.
constexpr int kBannerLevel = 4;
/// A parent that already has one of these children gets no badge.
constexpr std::array<std::string_view, 8> Skip_Show_Tags{"stamp",   "to_store", "playnow", "event29",
                                                         "event27", "to_lp",    "to_task", "to_wildStamp"};

struct TagPlace {
    std::string_view picture;
    Vec2 position;
    double scale;
};

constexpr std::string_view kX2 = "theme_logo/common/icon_x2.png";
constexpr std::string_view kWideX2 = "theme_logo/common/629x2.png";
constexpr std::array<TagPlace, 7> kTagPlaces{{{kX2, {167.5, 128.625}, 0.7},
                                              {kX2, {275, 40}, 0.7},
                                              {kWideX2, {91.25, 82.75}, 0.65},
                                              {kX2, {212.5, 34}, 0.6},
                                              {kX2, {270, 50}, 0.65},
                                              {kWideX2, {101, 193}, 0.35},
                                              {kX2, {275, 40}, 0.75}}};
constexpr int kLuckySpinLayout = 5;
constexpr double kLuckySpinShift = 30;
constexpr int kCenteredLayout = 2;

/// Codes outside the table take its nearest row.
const TagPlace& tagPlace(int placement) {
    // Codes start at 1 and indices at 0, so code 3 reads index 2. Clamping turns 0 or a negative
    // code into the first row and 9 into the seventh, which keeps the index inside the array.
    return kTagPlaces[static_cast<std::size_t>(std::clamp(placement, 1, static_cast<int>(kTagPlaces.size())) - 1)];
}

bool hasSkipTag(const Node& parent) {
    for (std::string_view name : Skip_Show_Tags)
        if (parent.findChild(name)) return true;
    return false;
}

void setChildText(Layout& badge, std::string_view name, const std::string& text) {
    if (const Ref<Label> label = badge.findDescendant<Label>(name)) label->setText(text);
}

}

// Both ends are exclusive: with sp_ats 100 and sp_bts 200, the times 101 to 199 count, while 100
// and 200 do not.
bool StampControl::isDoubleStampTime() const {
    const User& user = User::getInstance();
    const std::int64_t now = quor::getServerTimeStamp();
    return user.sp_ats < now && now < user.sp_bts;
}

// Returns the badge, or an empty reference when none is added. The double time is looked at once,
// at creation, so a badge made before it starts gets no x2 tag from here later.
Ref<Node> StampControl::addPurchaseNode(Node& offer, const std::optional<StampReward>& reward, double scale,
                                        std::optional<Vec2> position, int layout) {
    // Comes ahead of the early return, so it runs even for an offer that gets no badge.
    checkActAndFixData();
    if (hasSkipTag(offer) || !reward || !isActive() || !isReady()) return {};
    const auto badge = offer.addChild(create<Layout>(std::string(kBadgeLayout) + ".csb"), kBadgeZ);
    badge->setScale(kBadgeScale * scale);
    setChildText(*badge, "s_num", fmt::format("Get {}", reward->cardNum));
    setChildText(*badge, "min", fmt::format("Min {} of ", reward->minNum));
    if (const Ref<Sprite> stars = badge->findDescendant<Sprite>("stars"))
        stars->setPicture(fmt::format("stamp/common/x{}.png", reward->starLv));
    // A given position wins over the layout code. Otherwise code 2 centres the badge: in an offer
    // of 600 by 400 at scale 0.5, x is 300 - 200 = 100 and y is 200 - 112.5 = 87.5. Other codes
    // leave the position untouched.
    if (position)
        badge->setPosition(*position);
    else if (layout == kCenteredLayout)
        badge->setPosition(offer.width() / 2 - kHalfDesign.x * scale, offer.height() / 2 - kHalfDesign.y * scale);
    if (isDoubleStampTime()) addTagByX2(*badge, layout);
    return badge;
}

// Returns the sprite if its picture is on the device. Otherwise the result is empty and awaitTag
// places the tag later, so callers must cope with getting none.
Ref<Node> StampControl::addTagByX2(Node& tag, int placement) {
    const TagPlace& place = tagPlace(placement);
    const std::string picture(place.picture);
    if (files().exists(picture)) {
        const auto sprite = tag.add<Sprite>({.position = place.position, .scale = place.scale, .z = kTagZ}, picture);
        // Moves the badge itself, not the sprite, and only once the picture is there: a badge at x
        // 200 goes to 170 when its tag appears.
        if (placement == kLuckySpinLayout) tag.setX(tag.x() - kLuckySpinShift);
        return sprite;
    }
    awaitTag(tag, placement);
    return {};
}

// Checked every second while the node lasts. The tries of all tags are counted together, so however many wait, the
// picture is asked for at every thirtieth of them.
void StampControl::awaitTag(Node& tag, int placement) {
    const std::string picture(tagPlace(placement).picture);
    if (files().exists(picture)) {
        // The picture exists by now, so addTagByX2 places it and does not come back here.
        // Returning without a new timer ends the waiting.
        addTagByX2(tag, placement);
        return;
    }
    if (tagTries_ % kDownloadEvery == 0) HttpRequest::getInstance().downloadFile(picture);
    ++tagTries_;
    tag.after(kRetryEvery, call([this, held = Ref<Node>(&tag), placement] {
                  if (held) awaitTag(*held, placement);
              }));
}

// Needs an exact match, so a newer pack counts as not ready just as an older one does.
bool StampControl::isBannerResReady() const {
    return quor::getResVerion(kBannerPack) == kBannerVersion;
}

// The blast page and the lucky code banner both take precedence over this banner. Pack version and
// player level are left to isUseStampSecPage.
bool StampControl::isShowBanner() const {
    return isActive() && !BlastController::getInstance().isUseSecActPage() && isInSeason(kCurrentSeason) &&
           !LuckyCodeControl::isShowBanner();
}

bool StampControl::isUseStampSecPage() const {
    return isShowBanner() && isBannerResReady() && User::getInstance().level > kBannerLevel;
}

// The second argument is ignored. The callback builds a new StampBannerUI for each index it is
// asked for.
void StampControl::initStampSecPage(Node& page, int) {
    const List<bool> pages{false, false, true, false, false};
    quorUI::initLobbySecPage(page, pages,
                             call([](int index) -> Owned<CarouselPage> { return create<StampBannerUI>(index); }));
}

}
