/*
 * Fills the VIP room's layout from the data of VIPControl. loadControls() reads level and points
 * once, hands them to the two pages and then adds the list of cells. show() plays the entry
 * frames, joins the layer and listens for point updates, each of which runs rebuild(). That drops
 * the old layout, loads a new one and starts it at the frame where the entry ended.
 */
#include "UI/Vip/VIPRoomUI.h"

#include "Controllers/Vip/VIPControl.h"
#include "Event/Event.h"
#include "UI/Screen.h"
#include "UI/Vip/VIPRoomDetailDialog.h"
#include "UI/Vip/VIPRoomScrollView.h"
#include "Utils/Log.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "viproom/viproom";
constexpr int kEnteredFrame = 10;
constexpr double kBenefitPitch = 26;

/// Larger numbers make the text longer.
double descScale(int level, int points) {
    // 10,000 points take 0.75 and 2,001 take 0.83, while 2,000 still take 0.9, or full size at the
    // highest level.
    if (points >= 10'000) return 0.75;
    if (points > 2000) return 0.83;
    return VIPControl::isMaxLevel(level) ? 1 : 0.9;
}

}

std::string vipBadge(int level) {
    // Level 0 gives vip_1.png, and a level above the room's top gives the top badge.
    return fmt::format("viproom/vip_{}.png", std::clamp(level, 1, VIPControl::kTopRoomLevel));
}

VIPRoomUI::VIPRoomUI() : LayoutNode(kLayout) {}

void VIPRoomUI::loadControls() {
    const auto [level, points] = VIPControl::getInstance().getCurVipLevelAndPoints();
    quor::fixPos(*control("panel"), {0, 10});
    showFirstPage(level, points);
    showSecondPage(level);
    onClick("btn_help", [] { create<VIPRoomDetailDialog>()->show(); });

    list_ = root->add<VIPRoomScrollView>({.position = {-quor::winFixX(), 0}, .name = "list"});
    // Only the background follows the shape of the screen.
    control("background")->setScale(quor::winSize().width / quor::resSize.width, quor::padScaleY().value_or(1));
}

void VIPRoomUI::showFirstPage(int level, int points) {
    const VIPControl& vip = VIPControl::getInstance();
    control("icon_node")->add<Sprite>(vipBadge(level));

    const auto bar = control<Progress>("bar_progress");
    bar->setPercent(vip.getProgressPercent());
    // Measured from the bar's centre: on a bar 200 wide, 75% puts the label 50 to the right and
    // 25% puts it 50 to the left.
    const Vec2 fillEnd = bar->position() + Vec2{bar->width() * (bar->percent() / 100 - 0.5), 0};
    FONTS::addLabel(bar->parent(), {.position = fillEnd, .name = "points"}, 12, FONTS::formatFull(points))
        ->setOutline(Color::black(), 1.5);

    const Ref<Node> desc = control("text_desc");
    FONTS::addLabel(desc, {.position = {0, -6}}, 24, vip.getLevelUpDesc(level + 1));
    desc->setScale(descScale(level, points));
}

void VIPRoomUI::showSecondPage(int level) {
    showDetailData(*control("node_cur"), level);
    if (!VIPControl::isMaxLevel(level)) return showDetailData(*control("node_next"), level + 1);
    setShown("node_next", false);
    quor::fixPos(*control("node_cur"), {70, 0});
}

void VIPRoomUI::showDetailData(Node& column, int level) {
    const List<std::string> texts = VIPControl::getInstance().getDataByLevel(level);
    if (texts.empty()) log::d("no benefits are known for VIP level {}", level);
    // Indices count from 1, so the first benefit sits 26 below the column's origin and the second
    // 52.
    for (int row : texts.indices())
        FONTS::addLabel(column, {.position = {0, -kBenefitPitch * row}}, 12, texts[row], 14);
}

void VIPRoomUI::show(Node& layer) {
    runTimeLine(0, kEnteredFrame);
    layer.addChild(this);
    events::addEventListener(EventNames::NTF_UPDATE_VIP_PONTS, call([this] { rebuild(); }));
    onEnterAnimation(0.4);
}

void VIPRoomUI::onEnterAnimation(double seconds) {
    const auto slideIn = [seconds](Node& part, Vec2 from) {
        // The part jumps away by `from` and then travels back by the same amount, so it ends where
        // the layout had it.
        quor::fixPos(part, from);
        part.run(act::moveBy(seconds, -from));
    };
    slideIn(*control("panel"), {720, 0});
    slideIn(*list_, {0, -200});
}

void VIPRoomUI::rebuild() {
    node->removeFromParent();
    init(kLayout);
    runTimeLine(kEnteredFrame);
}

}
