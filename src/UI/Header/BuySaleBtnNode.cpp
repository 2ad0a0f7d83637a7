/*
 * Draws a button in two halves, tells them apart by where a touch falls, and acts on release: the
 * left half runs the buy callback, the right half opens the promotion dialog. On entering the
 * scene it registers with one of two promotion controllers, chosen by the economy's logic version,
 * and on leaving it signs off from the one then in force.
 */
#include "UI/Header/BuySaleBtnNode.h"

#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

constexpr double kHalfWidth = 105;
constexpr double kReachBelow = 25;

bool usesSecondLogic() {
    return economy().PROMOTION_LOGIC_VERSION == 2;
}

/// Whether the change effect is there; asks for its pack if not.
bool preDownloadEffect() {
    if (files().exists("sale_effect/1.png")) return true;
    quor::downloadZip("sale_effect", "res/sale_effect");
    return false;
}

void showOffer() {
    quor::playClickSound();
    if (usesSecondLogic())
        PromotionControl_v2::getInstance().showPromotionDialog();
    else
        PromotionControl::getInstance().manualShowFourSaleDialog();
}

}

BuySaleBtnNode::BuySaleBtnNode(HeaderLook look, double artScale, Callback<> onBuy)
    : look_(std::move(look)), artScale_(artScale), onBuy_(std::move(onBuy)) {}

Ref<BuySaleBtnNode> BuySaleBtnNode::addToHeader() {
    const Ref<Header> header = HeaderControl::getInstance().header;
    const bool hasArt = files().exists("header/res/sale_btn1.png") || files().exists("newheader/res/sale_btn1.png");
    return header && hasArt ? header->createScaleButton() : nullptr;
}

void BuySaleBtnNode::init() {
    const double alternativeShift = artScale_ > 1 ? -4.6 : -2;
    const Vec2 seam{look_.alternative ? alternativeShift : 0, 0};
    buyBtn_ = add<Sprite>({.anchor = anchors::right, .position = seam, .name = "buyBtn"});
    saleBtn_ = add<Sprite>({.anchor = anchors::left, .position = seam, .name = "saleBtn"});
    // Gives both halves their pictures, and so must come before the size of saleBtn_ is read for
    // the label.
    showPressed(Half::None);
    // Offset and scale grow with the art: on double art the label gets 0.7, which the buy sprite,
    // itself at half scale, brings back to 0.35.
    const Vec2 underTitle = saleBtn_->size().center() - Vec2{0, 9 * artScale_};
    timeLabel_ =
        FONTS::addLabel(saleBtn_, {.position = underTitle, .scale = 0.35 * artScale_, .name = "time"}, 2, "00:00:00");

    const auto began = [this](const Touch& touch) {
        showPressed(halfAt(touch.location));
        return true;
    };
    addTouchListener({.began = call(began),
                      .ended = call([this](const Touch& touch) { onRelease(touch); }),
                      .cancelled = call([this] { showPressed(Half::None); }),
                      .swallows = false,
                      .insideOnly = true,
                      .isButton = true});
    // Asks for the pack early, since playChangeEffect shows nothing while it is missing.
    preDownloadEffect();
}

void BuySaleBtnNode::onEnter() {
    if (usesSecondLogic())
        PromotionControl_v2::getInstance().setLobbyTimeUI(this);
    else
        PromotionControl::getInstance().setLobbyTimeUI(this);
}

void BuySaleBtnNode::onExit() {
    if (usesSecondLogic())
        PromotionControl_v2::getInstance().closeLobbyTimeUI();
    else
        PromotionControl::getInstance().closeLobbyTimeUI();
}

void BuySaleBtnNode::updateTime(std::string_view text) {
    timeLabel_->setText(text);
}

void BuySaleBtnNode::playChangeEffect() {
    if (!preDownloadEffect()) return;
    Display::addSelfFrameAnimation(saleBtn_, "sale_effect/%d.png", saleBtn_->size().center(), 64, 24,
                                   {.blend = Blend::Additive})
        .sprite->setScale(artScale_);
}

// Dividing by the art scale gives both kinds of art the same limits: x less than 105 from the
// origin, y above -25, with no upper limit. On double art a local (-60, 10) becomes (-30, 5), the
// buy half. The seam itself, x = 0, counts as the sale half.
BuySaleBtnNode::Half BuySaleBtnNode::halfAt(Vec2 world) const {
    const Vec2 at = toLocal(world) / artScale_;
    if (at.y <= -kReachBelow || std::abs(at.x) >= kHalfWidth) return Half::None;
    return at.x < 0 ? Half::Buy : Half::Sale;
}

void BuySaleBtnNode::showPressed(Half half) {
    buyBtn_->setPicture(look_.art(half == Half::Buy ? "res/buy_half2" : "res/buy_half1"));
    saleBtn_->setPicture(look_.art(half == Half::Sale ? "res/sale_btn2" : "res/sale_btn1"));
}

void BuySaleBtnNode::onRelease(const Touch& touch) {
    showPressed(Half::None);
    const Half half = halfAt(touch.location);
    // A touch that began on one half and ended on the other does nothing. Two None are equal and
    // pass, but neither branch below takes them.
    if (half != halfAt(touch.start)) return;
    if (half == Half::Buy) onBuy_();
    if (half == Half::Sale) showOffer();
}

}
