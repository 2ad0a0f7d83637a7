#include "Controllers/Progress/HousePrizeControl.h"

#include "Controllers/Guide/GuideControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Guide/StarterTaskBar.h"
#include "UI/Header/HeaderNode_f2.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "dataconfig/ThemeMatch.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace casino {
namespace {

constexpr std::string_view kMarker = "houseprize/HousePrize";
constexpr std::string_view KEY_FIRST_SHOW_DETAIL = "KEY_FIRST_SHOW_DETAIL";
constexpr std::string_view KEY_SHOW_TIP = "KEY_SHOW_TIP";
/// What a machine's footer and header cover of its height, and the room kept between neighbours.
constexpr double kFooterHeight = 75, kHeaderHeight = 44, kGap = 4, kOverlap = 8;
/// A widget's rim may just touch a neighbour's.
constexpr double kTouch = 2;
/// In the right-hand column, where the machine's own icons stand beside it, the panel is smaller.
constexpr double kRightColumnScale = 0.8;
/// Beside reels that leave a narrow column, the panel shrinks to it, but no further than this.
constexpr double kSmallestScale = 0.7;
/// A tablet's side bar takes the right-hand column, so the room beside the last reel may hold a panel a little smaller.
constexpr double kSmallestScaleOnATablet = 0.65;
/// Left of reels that start early the room ends at their frame's rim, which a frame beside them draws no wider.
constexpr double kSlimRim = 6;

/// The header's passing tip about the pay table, which hangs under its right end at a first entry.
Ref<Node> paytableTip() {
    const Ref<Node> scene = quor::scene();
    const Ref<Node> tip = scene ? scene->findDescendant<Node>(HeaderNode_f2::kPaytableTip) : Ref<Node>();
    return tip && tip->isVisible() ? tip : Ref<Node>();
}

/// Where the last reel reaches under the tip, the tip moves right of it while it stays within the screen: its tail
/// still stands under the settings button.
void keepTipRightOf(Node& tip, const Rect& reels, double right) {
    const Rect box = tip.worldBox();
    if (!box.intersects(reels)) return;
    const double shift = reels.right() + kGap - box.x;
    if (box.right() + shift > right) return;
    const Node& space = *tip.parent();
    tip.setX(tip.x() + space.toLocal({box.x + shift, 0}).x - space.toLocal({box.x, 0}).x);
}

/// Where the prize could only stand over the pay table's tip, the tip moves left of it, or, where the last reel stands
/// there, below it.
void keepTipOff(const Rect& prize, const std::optional<Rect>& reels) {
    const Ref<Node> tip = paytableTip();
    if (!tip || !tip->worldBox().intersects(prize)) return;
    const Node& space = *tip->parent();
    tip->setX(tip->x() + space.toLocal({prize.x - kGap, 0}).x - space.toLocal({tip->worldBox().right(), 0}).x);
    if (!reels || !tip->worldBox().intersects(*reels)) return;
    tip->setX(tip->x() + space.toLocal({prize.right(), 0}).x - space.toLocal({tip->worldBox().right(), 0}).x);
    tip->setY(tip->y() + space.toLocal({0, prize.y - kGap}).y - space.toLocal({0, tip->worldBox().top()}).y);
}

/// The starter tasks' bar stands over the screen's left-hand edge while a new player plays.
std::optional<Rect> starterTaskBar() {
    const Ref<StarterTaskBar> bar = GuideControl::getInstance().starterTaskBar();
    if (!bar || !bar->isVisibleInTree()) return std::nullopt;
    return bar->panelBox();
}

/// What the panel draws, without its detail page and its tip, which open over the reels when asked and close again.
Rect drawnWithoutPages(HousePrizeIcon& icon) {
    std::vector<Ref<Node>> hidden;
    for (const char* name : {"panel_desc", "node_tip"})
        if (const Ref<Node> page = icon.findControl(name); page && page->isVisible()) {
            page->setVisible(false);
            hidden.push_back(page);
        }
    const Rect box = drawnBox(icon);
    for (const Ref<Node>& page : hidden)
        page->setVisible(true);
    return box;
}

/// How far below its place the footer stands now, in the world.
double footerDrop(const Theme& machine) {
    if (!machine.ctl || !machine.ctl->footer || !machine.ctl->footer->parent()) return 0;
    const Node& footer = *machine.ctl->footer;
    return footer.parent()->toWorld({footer.x(), 0}).y - footer.parent()->toWorld(footer.position()).y;
}

Rect inset(const Rect& box, double by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

}

/// Two places are asked of one spot by the machine's own panel (a collect meter stands at (0, 77)) and by the house
/// prize: the prize keeps its spot where it is free, else stands above what holds it, else left of reels that start
/// early at the size that room allows, else in the right-hand column, smaller, from its top down.
void HousePrizeControl::findRoom(Theme& machine) {
    if (!iconUI_ || iconUI_->parent().get() != &machine) return;
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    if (!face) return;
    // Each look starts from the icon's own spot, as the machine stands now: a task bar may have moved it aside.
    icon.setPosition(housePrizePlace(machine.themeid).icon);
    icon.setScale(1);
    icon.setVisible(true);
    icon.setOpensLeftwards(false);
    std::vector<Rect> taken;
    collectMachinePanels(machine, machine, icon, taken);
    const std::size_t panels = taken.size();
    // The footer's widgets over the left-hand column take no overlap, as the reels take none.
    std::vector<Rect> footerWidgets = footerWidgetBoxes(machine);
    // A footer that has slid away, as beside a bet chooser at entry, comes back with its widgets.
    if (const double drop = footerDrop(machine); drop > 0)
        for (Rect& box : footerWidgets)
            box.y += drop;
    taken.insert(taken.end(), footerWidgets.begin(), footerWidgets.end());
    // The box ladder's tower is a widget too, not a frame whose rim the panel may cover: all that it draws keeps off.
    for (const Ref<Node>& child : machine.children())
        if (child.as<LadderPanel>() && child->isVisible()) footerWidgets.push_back(drawnBox(*child));
    if (const std::optional<Rect> bar = starterTaskBar()) taken.push_back(*bar);
    // The reels themselves: a wide machine leaves no room beside its first one. Unlike a frame's rim, they take no
    // overlap.
    std::optional<Rect> reels;
    if (machine.spinLayer) {
        const Vec2 low = machine.spinLayer->toWorld({}),
                   high = machine.spinLayer->toWorld({machine.getWidth(), machine.getHeight()});
        reels = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
        taken.push_back(*reels);
    }
    // The design's width as the machine shows it, within the screen and less the tablet's side bar, and the window
    // below its header.
    const double screenRight = quor::winSize().width;
    const double designRight = std::min(machine.toWorld({quor::resSize.width, 0}).x, screenRight);
    const double barLeft = std::min(machine.padBar ? machine.padBar->worldBox().x : designRight, designRight);
    const double top = quor::winSize().height - kHeaderHeight;
    // The pages open over the reels, but stay whole on the screen and under the header.
    const Rect pageRoom{0, 0, screenRight, top - kGap};
    // The pay table's tip points at the settings button: the prize keeps off it where it can, else the tip gives way.
    const Ref<Node> tip = paytableTip();
    if (tip) {
        if (reels) keepTipRightOf(*tip, *reels, barLeft);
        taken.push_back(tip->worldBox());
    }

    // Places are for the panel's lower left corner, in the machine's space.
    const Size size = face->size();
    const Vec2 faceInIcon = icon.toLocal(face->worldBox().origin()), spot = machine.toLocal(face->worldBox().origin());
    const auto worldBoxAt = [&](Vec2 corner, Rect box, double scale) {
        const Vec2 low = machine.toWorld(corner + (box.origin() - faceInIcon) * scale),
                   high = machine.toWorld(corner + (Vec2{box.right(), box.top()} - faceInIcon) * scale);
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    const Rect faceInItsIcon{faceInIcon.x, faceInIcon.y, size.width, size.height};
    // All that the icon draws, its button below the face too, keeps clear of the footer's widgets.
    const Rect drawn = drawnWithoutPages(icon);
    const Vec2 drawnLow = icon.toLocal(drawn.origin()), drawnHigh = icon.toLocal({drawn.right(), drawn.top()});
    const Rect drawnInItsIcon{drawnLow.x, drawnLow.y, drawnHigh.x - drawnLow.x, drawnHigh.y - drawnLow.y};
    const auto clearOfTheFooter = [&](Vec2 corner, double scale) {
        const Rect box = inset(worldBoxAt(corner, drawnInItsIcon, scale), kTouch);
        return std::ranges::none_of(footerWidgets, [&](const Rect& other) { return box.intersects(other); });
    };
    // How many of the boxes taken count: the pay table's tip, the last, gives way where nothing else does.
    std::size_t considered = taken.size();
    const auto isFree = [&](const Rect& box) {
        if (box.x < 0 || box.right() > barLeft || box.y < kFooterHeight || box.top() > top) return false;
        if (reels && box.intersects(*reels)) return false;
        // A frame's rim or corner may reach under the panel's edge.
        return std::ranges::none_of(std::span(taken).first(considered),
                                    [&](const Rect& other) { return inset(box, kOverlap).intersects(other); });
    };
    // A tablet shows the machine smaller, so a rim that the panel's edge may cover on a phone stands over the panel's
    // texts there: all that the panel draws keeps off the machine's panels but for a touch.
    std::vector<Rect> drawings;
    if (quor::padScaleY()) collectMachineDrawings(machine, machine, icon, drawings);
    const auto clearOnATablet = [&](Vec2 corner, double scale) {
        if (!quor::padScaleY()) return true;
        const Rect box = inset(worldBoxAt(corner, drawnInItsIcon, scale), kTouch);
        const auto meets = [&](const Rect& other) { return box.intersects(other); };
        // The reels, the footer's widgets, a task bar and the tip count as they do for the face.
        return std::ranges::none_of(drawings, meets) &&
               std::ranges::none_of(std::span(taken).first(considered).subspan(panels), meets);
    };
    const auto within = [](const Rect& box, const Rect& room) {
        return box.x >= room.x && box.right() <= room.right() && box.y >= room.y && box.top() <= room.top();
    };
    // The heights at which a column may hold the panel: its spot's, on top of or below what stands in it, and the top;
    // or else, nearest first, those below its spot down to the footer.
    const auto heights = [&](double scale, bool belowTheSpot) {
        const double height = size.height * scale, ceiling = machine.toLocal({0, top}).y - kGap - height,
                     floor = machine.toLocal({0, kFooterHeight}).y;
        std::vector<double> ys{spot.y, ceiling};
        if (belowTheSpot) ys.push_back(floor);
        for (const Rect& other : taken) {
            ys.push_back(machine.toLocal({0, other.top()}).y + kGap);
            ys.push_back(machine.toLocal({0, other.y}).y - kGap - height);
        }
        std::erase_if(ys,
                      [&](double y) { return belowTheSpot ? y >= spot.y || y < floor : y < spot.y || y > ceiling; });
        std::ranges::sort(ys);
        if (belowTheSpot) std::ranges::reverse(ys);
        return ys;
    };
    struct Column {
        double x, scale;
        bool fromTop;
    };
    // The spot's column, or the narrower room left of reels that start early, from the spot up; the right-hand column,
    // smaller, or as narrow as the room right of the last reel, from the top down.
    // Where the spot's column is short of the panel's height, the panel may shrink a little to it.
    std::vector<Column> columns{{spot.x, 1, false}, {spot.x, 0.9, false}, {spot.x, kRightColumnScale, false}};
    const auto rightColumn = [&](double scale) {
        return Column{machine.toLocal({barLeft, 0}).x - kGap - size.width * scale, scale, true};
    };
    const auto fits = [](double scale, double most, double smallest = kSmallestScale) {
        return scale >= smallest && scale < most;
    };
    const double reelsLeft = machine.spinLayer ? machine.toLocal(machine.spinLayer->toWorld({})).x : spot.x,
                 reelsRight = machine.spinLayer ? machine.toLocal(machine.spinLayer->toWorld({machine.getWidth(), 0})).x
                                                : quor::resSize.width;
    if (const double scale = (reelsLeft - kSlimRim - 2 * kGap) / size.width; fits(scale, 1))
        columns.push_back({kGap, scale, false});
    columns.push_back(rightColumn(kRightColumnScale));
    if (const double scale = (machine.toLocal({barLeft, 0}).x - reelsRight - 2 * kGap) / size.width;
        fits(scale, kRightColumnScale, quor::padScaleY() ? kSmallestScaleOnATablet : kSmallestScale))
        columns.push_back(rightColumn(scale));

    // A machine that a tablet or a wide phone shows smaller than the screen leaves room between the screen's left-hand
    // edge and its own: the panel stands there only where the machine's own columns have none.
    std::vector<Column> edgeColumns;
    if (const double edge = machine.toLocal({kGap, 0}).x; edge < kGap - 1) {
        const double room = machine.spinLayer ? machine.toLocal({reels->x, 0}).x - kSlimRim - kGap - edge : size.width;
        const double smallest = quor::padScaleY() ? kSmallestScaleOnATablet : kSmallestScale;
        for (const double scale : {1.0, 0.9, kRightColumnScale, std::min(room / size.width, 1.0)})
            if (scale * size.width <= room && scale >= smallest &&
                std::ranges::none_of(edgeColumns, [&](const Column& other) { return other.scale == scale; }))
                edgeColumns.push_back({edge, scale, false});
    }

    // A pad that comes later may fill the column above the spot: only then does the panel stand lower.
    for (const std::vector<Column>* pass : {&columns, &edgeColumns})
        for (const bool belowTheSpot : {false, true})
            for (const bool besideTheTip : {true, false}) {
                if (!besideTheTip && !tip) break;
                considered = besideTheTip ? taken.size() : taken.size() - 1;
                for (const Column& column : *pass) {
                    std::vector<double> ys = heights(column.scale, belowTheSpot);
                    if (column.fromTop && !belowTheSpot) std::ranges::reverse(ys);
                    for (const double y : ys) {
                        const Vec2 corner{column.x, y};
                        if (!isFree(worldBoxAt(corner, faceInItsIcon, column.scale)) ||
                            !clearOfTheFooter(corner, column.scale) || !clearOnATablet(corner, column.scale))
                            continue;
                        // Right of the spot the detail page opens leftwards, where it has the room.
                        const bool leftwards = column.x > spot.x;
                        const auto opensWhole = [&](bool side) {
                            return within(worldBoxAt(corner, icon.detailBox(side), column.scale), pageRoom);
                        };
                        if (!opensWhole(leftwards) && !opensWhole(!leftwards)) continue;
                        // The icon is a screen-sized layout that scales about its middle.
                        const Vec2 pivot{icon.anchor().x * icon.width(), icon.anchor().y * icon.height()};
                        icon.setPosition(corner - pivot * (1 - column.scale) - faceInIcon * column.scale);
                        icon.setScale(column.scale);
                        icon.setOpensLeftwards(opensWhole(leftwards) ? leftwards : !leftwards);
                        icon.keepTipWithin(pageRoom);
                        placed_ = true;
                        keepTipOff(face->worldBox(), reels);
                        openDetailOnce();
                        return;
                    }
                }
            }
    // A machine that leaves no room beside its reels and panels shows the prize only in its dialogs, as the cup's ball
    // is left out on such machines.
    icon.setVisible(false);
    placed_ = true;
    openDetailOnce();
}

void HousePrizeControl::keepClearOf(Theme& machine, const Rect& widget) {
    if (!iconUI_ || !placed_ || !iconUI_->isVisible() || iconUI_->parent().get() != &machine) return;
    if (inset(drawnWithoutPages(*iconUI_), kTouch).intersects(widget)) findRoom(machine);
}

std::optional<Rect> HousePrizeControl::faceBox() const {
    if (!iconUI_ || !placed_ || !iconUI_->isVisible()) return std::nullopt;
    const Ref<Node> face = iconUI_->findControl("btn_bg");
    if (!face) return std::nullopt;
    return face->worldBox();
}

void HousePrizeControl::init() {
    firstShowDetail_ = preferences().getInt(KEY_FIRST_SHOW_DETAIL, 1) != 0;
    tipShown_ = preferences().getInt(KEY_SHOW_TIP, 0) != 0;
}

bool HousePrizeControl::isOpen() const {
    if (LayoutNode::hasLayout(kMarker)) return true;
    quor::downloadZip("houseprize", "res/houseprize");
    return false;
}

void HousePrizeControl::initData(const Value& block) {
    // The balance that a login brings holds a reward still shown, whose dialog may be gone with its machine.
    unpaid_.reset();
    if (!block) return;
    data_.totalCount = kRoundSpins;
    data_.curLevel = data_.preLevel = data_.roundLevel = block["hp_level"].asInt(1);
    data_.spinCount = block["hp_spin_count"].asInt();
    data_.goal = data_.preGoal = block["hp_goal"].asInt64();
    data_.win = block["hp_win"].asInt64();
    data_.reward = replyCoins(block["hp_reward"], "hp_reward");
    data_.leftCount = kRoundSpins - data_.spinCount;
}

void HousePrizeControl::onEnterTheme(const Value& block, ThemeControl& control) {
    unpaid_.reset(); // as the entry's balance holds it
    themeCtl_ = control;
    updateData(block, true);
}

void HousePrizeControl::onExitTheme() {
    themeCtl_ = {};
    afterCollect_ = nullptr;
}

void HousePrizeControl::updateData(const Value& block, bool hasWon) {
    if (!block) return;
    data_.preLevel = std::exchange(data_.curLevel, block["hp_level"].asInt(data_.curLevel));
    data_.levelUp = data_.curLevel - data_.preLevel;
    data_.spinCount = block["hp_spin_count"].asInt();
    data_.preGoal = std::exchange(data_.goal, block["hp_goal"].asInt64());
    data_.isWin = hasWon;
    if (block["hp_preceding_level"]) data_.roundLevel = block["hp_preceding_level"].asInt();
    data_.roundOver = data_.spinCount == 0;
    if (*data_.levelUp > 0 && !tipShown_ && iconUI_) {
        iconUI_->showTip(data_.curLevel);
        saveTipStatus();
    }
    data_.leftCount = kRoundSpins - data_.spinCount;
    data_.win = block["hp_win"].asInt64();
    data_.reward = replyCoins(block["hp_reward"], "hp_reward");
    data_.percent = data_.goal > 0 ? static_cast<double>(data_.win) / static_cast<double>(data_.goal) * 100 : 0;
    if (data_.reward && themeCtl_) {
        isAutoSpin_ = themeCtl_->autoSpin;
        themeCtl_->enableAuto(false);
    }
    updateView();
}

void HousePrizeControl::updateView() {
    if (iconUI_) iconUI_->updateView();
    if (data_.reward) showCollectDialog();
}

void HousePrizeControl::showHousePrizeIcon(Theme& theme) {
    if (!isOpen() || iconUI_) return;
    placed_ = false;
    openedByItself_ = false;
    iconUI_ = theme.add<HousePrizeIcon>(
        {.position = housePrizePlace(theme.themeid).icon, .z = Theme::kSideWidgetZ, .name = "houseprize"});
    // The machine's own panels that the entry brings are there by the next frame.
    iconUI_->after(0, [this, machine = Ref<Theme>(theme)] {
        if (machine) findRoom(*machine);
    });
}

void HousePrizeControl::showCollectDialog() {
    const Coins reward = *std::exchange(data_.reward, std::nullopt);
    settleReward(); // one still shown is the player's all the same
    unpaid_ = reward;
    // Without the pack there is nothing to collect with, so the reward is paid at once.
    if (!isOpen()) return collectReward();
    create<HousePrizeCollectDialog>(data_, reward)->show();
}

void HousePrizeControl::collectReward() {
    settleReward();
    if (std::exchange(isAutoSpin_, false) && themeCtl_) themeCtl_->enableAuto(true);
    afterCollect_.take()();
}

void HousePrizeControl::dismissReward() {
    settleReward();
    isAutoSpin_ = false;
    afterCollect_.take()();
}

void HousePrizeControl::whenCollected(Callback<> next) {
    if (!unpaid_) return next();
    afterCollect_ = std::move(next);
}

void HousePrizeControl::settleReward() {
    if (const std::optional<Coins> reward = std::exchange(unpaid_, std::nullopt)) User::getInstance().addCoins(*reward);
}

void HousePrizeControl::saveFirstShowDetailPage() {
    if (!std::exchange(firstShowDetail_, false)) return;
    preferences().setInt(KEY_FIRST_SHOW_DETAIL, 0);
}

// The icon hides where a machine leaves it no room, as beside a task bar that slides in: the page waits until it
// shows, and one that it opened by itself and that still stood open when it hid opens again then.
void HousePrizeControl::openDetailOnce() {
    if (!iconUI_) return;
    if (!iconUI_->isVisibleInTree()) {
        if (!std::exchange(openedByItself_, false) || !iconUI_->isDetailOpen()) return;
        iconUI_->hideDetailPage();
        firstShowDetail_ = true;
        preferences().setInt(KEY_FIRST_SHOW_DETAIL, 1);
        return;
    }
    if (!firstShowDetail_) return;
    iconUI_->showDetailPage();
    saveFirstShowDetailPage();
    openedByItself_ = true;
}

void HousePrizeControl::saveTipStatus() {
    tipShown_ = true;
    preferences().setInt(KEY_SHOW_TIP, 1);
}

}
