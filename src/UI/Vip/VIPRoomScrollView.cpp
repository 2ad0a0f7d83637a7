/*
 * Lays the room's cells in a row inside a container and scrolls it sideways by touch. Its offset
 * rests between minOffsetX_ and 0, and may stretch beyond for a while. One per-frame handler is in
 * charge at a time: it samples the finger's speed during a touch, then slows the fling, then eases
 * the row back within its ends. Touches are also passed to the cell beneath, and download events
 * to the cell with the matching theme.
 */
#include "UI/Vip/VIPRoomScrollView.h"

#include "Controllers/Vip/VIPControl.h"
#include "Event/Event.h"
#include "UI/Vip/VIPRewardIcon.h"
#include "UI/Vip/VIPRoomCellView.h"
#include "Utils/Stage.h"

namespace casino {
namespace {

constexpr double kCellWidth = 164, kCellGap = 40, kMargin = 60, kCellY = 105;
/// What the reward icon takes of the row.
constexpr double kIconWidth = 176;
constexpr int kPlaceholders = 5;
/// Touches above this line are not the list's.
constexpr double kBandTop = 200;
constexpr double kTapSlop = 20;

constexpr double CURRENT_VELOCITY_WEIGHT = 2.53;
const List<double> VELOCITY_WEIGHTS{1, 1.53, 1.86, 2.2};
constexpr double DEACCEL_RATE = 0.96;
/// The share of the remaining way that one step covers beyond an end.
constexpr double DEACCEL_SPRINT = 0.1;
constexpr double DEACCEL_DIST = 1.5;
/// How far a drag and a fling stretch beyond an end.
constexpr double LITMIT_DIS = 120, kFlingStretch = 40;
constexpr double kTopVelocity = 1000, kLeastVelocity = 0.1;

}

void VIPRoomScrollView::init() {
    // Comes first, since loading adds the cells to it.
    container_ = add<Node>({.z = 1});
    loadTheme();
    initEvent();
}

void VIPRoomScrollView::loadTheme() {
    const VIPControl& vip = VIPControl::getInstance();
    const List<int>& ids = vip.getThemeIds();
    // With the reward system closed or no machines listed, the row has placeholders only and no
    // reward icon.
    const bool hasMachines = vip.isVipRewardSystemOpen() && !ids.empty();
    if (hasMachines) addCell(create<VIPRewardIcon>(), {kMargin, 25}, "reward");

    const double start = kMargin + (hasMachines ? kIconWidth : 0);
    const int count = hasMachines ? ids.size() : kPlaceholders;
    for (int index : range(1, count)) {
        const auto record = hasMachines ? vip.getThemeInfoByThemeId(ids[index]) : std::nullopt;
        addCell(create<VIPRoomCellView>(index, record),
                {start + kCellWidth / 2 + (kCellWidth + kCellGap) * (index - 1), kCellY}, fmt::format("cell{}", index));
    }
    // The last cell has no gap after it, only the margin. Five placeholders give 60 + 5 * 204 - 40
    // + 60 = 1100, so a window 960 wide can scroll to -140.
    container_->setSize({start + (kCellWidth + kCellGap) * count - kCellGap + kMargin, 400});
    // A row narrower than the window gets 0, so it has a single resting place.
    minOffsetX_ = std::min(quor::winSize().width - container_->width(), 0.0);
}

void VIPRoomScrollView::addCell(Owned<VIPRoomCell> cell, Vec2 position, std::string_view name) {
    // The room's own layout is centred on a tablet already.
    cell->place({.position = position - Vec2{0, quor::winFixY()}, .name = name});
    // The container owns the cell; the list keeps a reference for touches and downloads.
    tableCells_.push(container_->addChild(std::move(cell)));
}

void VIPRoomScrollView::initEvent() {
    addTouchListener({.began = call([this](const Touch& touch) {
                          onTouchBegan(touch);
                          return true;
                      }),
                      .moved = call([this](const Touch& touch) { onTouchMoved(touch); }),
                      .ended = call([this](const Touch& touch) { onTouchEnded(touch); }),
                      .cancelled = call([this] { onTouchCancelled(); }),
                      .swallows = false,
                      .covers = call([this](Vec2 point) { return toLocal(point).y <= kBandTop; })});

    events::addEventListener(EventNames::NTF_START_DOWNLOAD, call([this](const Value& id) {
                                 if (const auto cell = cellOf(id)) cell->startDownload();
                             }));
    events::addEventListener(EventNames::NTF_DOWNLOAD_ERROR, call([this](const Value& id) {
                                 if (const auto cell = cellOf(id)) cell->removeDownload();
                             }));
    events::addEventListener(EventNames::NTF_DOWNLOAD_PROGRESS, call([this](const Value& data) {
                                 if (const auto cell = cellOf(data["themeId"]))
                                     cell->refreshDownload(data["percent"].asInt());
                             }));
}

Ref<VIPRoomCell> VIPRoomScrollView::cellOf(const Value& themeId) const {
    // Cells without a machine have no theme id and so never match. For a theme outside the room
    // the result is empty, which callers test.
    for (const Ref<VIPRoomCell>& cell : tableCells_)
        if (cell->getThemeId() == themeId.asInt()) return cell;
    return {};
}

void VIPRoomScrollView::onTouchBegan(const Touch& touch) {
    // The search stops at the first hit, and isInTouch may act on it, as the reward icon does with
    // its tip.
    const auto touched = std::ranges::find_if(tableCells_, [&](const auto& cell) { return cell->isInTouch(touch); });
    curTouchCell_ = touched == tableCells_.end() ? Ref<VIPRoomCell>() : *touched;
    if (curTouchCell_) curTouchCell_->highLight();

    bMoved_ = false;
    curTouchX_ = preTouchX_ = touch.location.x;
    velocityX_ = 0;
    preVelocityX_.clear();
    // Takes the place of a fling or return still in progress, so a touch catches the moving row.
    setUpdate(call([this] { onFrameHandler(); }));
}

void VIPRoomScrollView::onFrameHandler() {
    // Speed is distance per frame. The previous value joins the history before the new one is
    // taken, and the oldest goes once there are more than four.
    preVelocityX_.push(velocityX_);
    if (preVelocityX_.size() > VELOCITY_WEIGHTS.size()) preVelocityX_.popFront();
    velocityX_ = curTouchX_ - std::exchange(preTouchX_, curTouchX_);
}

void VIPRoomScrollView::onTouchMoved(const Touch& touch) {
    curTouchX_ = touch.location.x;
    updateHorizontalScrollFromTouchPosition(touch.delta().x);
    if (std::abs(curTouchX_ - touch.start.x) >= kTapSlop) bMoved_ = true;
}

std::optional<double> VIPRoomScrollView::passedEnd(double direction) const {
    // Counts only movement further outward. Going back inward, or standing exactly on an end,
    // gives no value, so the row follows the finger fully.
    if (direction > 0 && offset() > 0) return 0;
    if (direction < 0 && offset() < minOffsetX_) return minOffsetX_;
    return std::nullopt;
}

void VIPRoomScrollView::updateHorizontalScrollFromTouchPosition(double delta) {
    const std::optional<double> end = passedEnd(delta);
    // Past an end, each move covers a tenth of what is left to a limit 120 beyond it, however far
    // the finger went: at offset 20, dragging right, the step is 10.
    moveBy(end ? (*end + std::copysign(LITMIT_DIS, delta) - offset()) * DEACCEL_SPRINT : delta);
}

void VIPRoomScrollView::onTouchEnded(const Touch& touch) {
    if (curTouchCell_) {
        // A finger that once strayed 20 or more is no tap, even if it came back.
        if (!bMoved_ && curTouchCell_->isInTouch(touch)) curTouchCell_->onTouch();
        curTouchCell_->unHightLight();
    }
    if (offset() > 0 || offset() < minOffsetX_) return settle();
    velocityX_ = flingVelocity();
    setUpdate(call([this] { deaccelerateScroll(); }));
}

void VIPRoomScrollView::onTouchCancelled() {
    if (curTouchCell_) curTouchCell_->unHightLight();
    clearUpdate();
}

double VIPRoomScrollView::flingVelocity() const {
    // The current speed weighs most, and weights is never 0 even with no history. A speed of 10
    // after samples 0 and 8 gives 37.54 / 5.06, about 7.4.
    double sum = CURRENT_VELOCITY_WEIGHT * velocityX_;
    double weights = CURRENT_VELOCITY_WEIGHT;
    for (int sample : preVelocityX_.indices()) {
        sum += VELOCITY_WEIGHTS[sample] * preVelocityX_[sample];
        weights += VELOCITY_WEIGHTS[sample];
    }
    return std::clamp(sum / weights, -kTopVelocity, kTopVelocity);
}

void VIPRoomScrollView::deaccelerateScroll() {
    double step = velocityX_;
    if (const auto end = passedEnd(velocityX_)) {
        step = (*end + std::copysign(kFlingStretch, velocityX_) - offset()) * DEACCEL_SPRINT;
        // The pull is towards 40 beyond the end, so the step falls below 1.5 at about 25 beyond,
        // and the row turns back there.
        if (std::abs(step) < DEACCEL_DIST) return settle();
    }
    moveBy(step);
    // Losing 4% a frame, a fling covers about 25 times its first speed: 10 carries the row roughly
    // 250.
    velocityX_ *= DEACCEL_RATE;
    if (std::abs(velocityX_) < kLeastVelocity) settle();
}

void VIPRoomScrollView::settle() {
    setUpdate(call([this] { proformToBack(); }));
}

void VIPRoomScrollView::proformToBack() {
    const double rest = std::clamp(offset(), minOffsetX_, 0.0);
    // Covers a tenth of the gap each frame, which alone would never close it. Under half a unit
    // the row is set exactly in place and the updates end; from 100 beyond, that takes about 51
    // frames.
    if (std::abs(rest - offset()) >= 0.5) return moveBy((rest - offset()) * DEACCEL_SPRINT);
    container_->setX(rest);
    clearUpdate();
}

}
