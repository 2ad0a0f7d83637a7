/*
 * Lays cards out on an endless row from a single offset and moves them by drag and by glide.
 * `updateItemsPos` derives the position of each card from that offset, so dragging, gliding and
 * restoring a former visit all go through it. `isTouching_` keeps the glide still while a finger
 * is down, and on leaving the screen the offset is recorded for the next ring.
 */
#include "UI/Lobby/Halden_lobby/LobbyScrollView.h"

#include "Controllers/Lobby/LobbyHaldenControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "UI/Lobby/Halden_lobby/LobbyScrollItem.h"
#include "Utils/Stage.h"

namespace casino {
namespace {

constexpr double kRowHeight = 0.545;
constexpr double kFriction = 0.95;
constexpr double kStopSpeed = 0.5;
/// With fewer, a card would jump from one end to the other in plain sight.
constexpr int kLeastCards = 6;

double spacing() {
    return quor::winSize().width / 4;
}

}

void LobbyScrollView::init() {
    setItemInfos();
    setUpdate(call([this] { glide(); }));
    addTouchListener({.began = call([this] { return onTouchBegan(); }),
                      .moved = call([this](const Touch& touch) { onTouchMoved(touch); }),
                      .ended = call([this](const Touch& touch) { onTouchEnded(touch); }),
                      .cancelled = call([this] { isTouching_ = false; }),
                      .swallows = false});
}

void LobbyScrollView::onExit() {
    LobbyHaldenControl::getInstance().recordContainerPosX(scrollOffsetX_);
}

void LobbyScrollView::setItemInfos() {
    const Placement inRow{.position = {0, quor::winSize().height * kRowHeight}};
    const List<LobbyThemeControl::Place>& places = ctl_.getAllThemeId();
    // An icon game has no card.
    for (int index : places.indices())
        if (!places[index].iconGame) itemlist_.push(add<LobbyScrollItem>(inRow, ctl_, places[index].themeId, index));
    while (itemlist_.size() < kLeastCards)
        itemlist_.push(add<LobbyScrollItem>(inRow, ctl_, std::nullopt, 0));

    scrollOffsetX_ = LobbyHaldenControl::getInstance().getContainerPosX();
    if (scrollOffsetX_ == LobbyHaldenControl::kNeverScrolled) scrollOffsetX_ += 2 * spacing();
    updateItemsPos(scrollOffsetX_);
}

void LobbyScrollView::updateItemsPos(double offset) {
    const double length = spacing() * itemlist_.size();
    for (const Ref<LobbyScrollItem>& card : itemlist_) {
        // Takes off whole lengths of the ring until x lies from -spacing up to length - spacing.
        // With a spacing of 200 and six cards the length is 1200: an offset of 1100 gives
        // floor(1300 / 1200) = 1 and x = -100, so the card has come round to the left edge.
        const double x = offset - length * std::floor((offset + spacing()) / length);
        card->setX(x);
        card->setVisible(x <= quor::winSize().width + spacing());
        offset += spacing();
    }
}

void LobbyScrollView::glide() {
    if (isTouching_) return;
    // The speed shrinks by a twentieth a frame and would otherwise creep on long after the ring
    // seems still. Starting from 10, the ring moves for 59 frames and about 190 points.
    if (std::abs(autoSpeed_) < kStopSpeed) {
        autoSpeed_ = 0;
        return;
    }
    scrollOffsetX_ += autoSpeed_;
    autoSpeed_ *= kFriction;
    updateItemsPos(scrollOffsetX_);
}

bool LobbyScrollView::onTouchBegan() {
    // A second finger is refused while the first is down.
    if (std::exchange(isTouching_, true)) return false;
    autoSpeed_ = 0;
    return true;
}

void LobbyScrollView::onTouchMoved(const Touch& touch) {
    autoSpeed_ = touch.delta().x;
    // The stored offset stays untouched until the drag ends, since the distance is counted from
    // the drag's start and would otherwise be added again with each move.
    updateItemsPos(scrollOffsetX_ + touch.location.x - touch.start.x);
}

void LobbyScrollView::onTouchEnded(const Touch& touch) {
    isTouching_ = false;
    scrollOffsetX_ += touch.location.x - touch.start.x;
    updateItemsPos(scrollOffsetX_);
    // A side icon over the edge card lets touches pass so that a drag from it turns the ring, but its tap is its own.
    if (touch.buttonAbove) return;
    for (const Ref<LobbyScrollItem>& card : itemlist_)
        card->onTouchEnded(touch);
}

}
