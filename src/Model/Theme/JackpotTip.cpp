#include "Model/Theme/JackpotTip.h"

#include "Controllers/Slot/JackpotControl.h"
#include "Utils/Fonts.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"

namespace casino {

namespace {

constexpr Color kPoolColor{254, 94, 246};
constexpr Vec2 kPoolLineAt{-249, -370};
constexpr Vec2 kLineStep{0, 40};
/// The tip stands right of the reels, a column that a tablet's side bar covers: there it stands in the left-hand
/// column instead, above the house prize, its panel's edge at 8 where the tablet's fit keeps the screen.
constexpr double kTabletShift = -691;
/// On a phone the chest takes the right-hand column from the cup down to its own bow, which leaves no band for the
/// tip's 116 units. The tip then stands in the left-hand column, centred under the stars (x 52, drawn down to 117
/// under the window's top); its panel, whose top is at 399 in the layout, stays above the house prize (up to 268),
/// and only the bubble, which the next spin closes, reaches over the prize's title.
constexpr double kBesideChestShift = 52 - 749;
constexpr double kUnderStars = 121, kPanelTop = 399;
constexpr double kPoolTime = 30, kTargetTime = 4, kSwapTime = 1;

}

bool JackpotTip::hasArt(bool withTarget) {
    return !withTarget || files().exists("jackpot/tip/must.png");
}

JackpotTip::JackpotTip(int themeId, Coins eligibleTotalBet, std::optional<Coins> target, bool chestBeside)
    : themeId_(themeId), eligibleTotalBet_(eligibleTotalBet), target_(target), chestBeside_(chestBeside) {}

void JackpotTip::init() {
    const Ref<Node> layout = add<Layout>("jackpot/tip/tip.csb");
    if (quor::padScaleY())
        layout->setPosition(kTabletShift, quor::winFixY() + 20);
    else if (chestBeside_)
        layout->setPosition(kBesideChestShift, quor::winSize().height - kUnderStars - kPanelTop);
    eligibleBubble_ = layout->child("duihua1");
    raiseBubble_ = layout->child("duihua2");
    FONTS::addLabel(raiseBubble_, {.position = {184, 39}}, 6, FONTS::format(eligibleTotalBet_), 12);

    const Ref<Node> plain = layout->child("tuo");
    plain->setVisible(!target_);
    if (const auto panel = layout->findChild("panel")) panel->setVisible(target_.has_value());
    jackpotPoolNode = target_ ? layout->child("panel/normal") : plain;
    if (target_) {
        jackpotTargetNode = layout->child("panel/target");
        jackpotTargetNode->child<Label>("ziti1")->setText(FONTS::formatFull(*target_));
    }

    const Vec2 poolAt = target_ ? Vec2{468, 385} : Vec2{231, 41};
    const Ref<Label> pool = FONTS::addLabel(jackpotPoolNode, {.position = poolAt, .name = "pool"}, 26, "", 22);
    pool->setColor(kPoolColor);
    JackpotControl::getInstance().addUI(themeId_, pool);
}

void JackpotTip::showEligible(bool eligible) {
    eligibleBubble_->setVisible(eligible);
    raiseBubble_->setVisible(!eligible);
    for (std::string_view name : {"gou", "jackpot1"})
        jackpotPoolNode->child(name)->setVisible(eligible);
    for (std::string_view name : {"cha", "jackpot2"})
        jackpotPoolNode->child(name)->setVisible(!eligible);

    if (!jackpotTargetNode) return;
    stopJackpotTargetAction();
    if (eligible) runJackpotTargetAction();
}

void JackpotTip::hideBubbles() {
    eligibleBubble_->setVisible(false);
    raiseBubble_->setVisible(false);
}

void JackpotTip::stopJackpotTargetAction() {
    jackpotPoolNode->stopAllActions();
    jackpotPoolNode->setPosition(kPoolLineAt);
    jackpotTargetNode->stopAllActions();
    jackpotTargetNode->setPosition(kPoolLineAt + kLineStep);
}

void JackpotTip::runJackpotTargetAction() {
    const Action down = act::moveBy(kSwapTime, -kLineStep);
    const Action backToTop = act::place(kPoolLineAt + kLineStep);
    const Action showTarget = act::sequence(act::delay(kPoolTime), down, act::delay(kTargetTime));
    jackpotTargetNode->run(act::forever(showTarget, down, backToTop));
    jackpotPoolNode->run(act::forever(showTarget, backToTop, down));
}

}
