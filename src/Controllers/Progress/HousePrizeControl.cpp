#include "Controllers/Progress/HousePrizeControl.h"

#include "Controllers/Guide/GuideControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Guide/StarterTaskBar.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "dataconfig/ThemeMatch.h"
#include "engine/Rest.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace casino {
namespace {

constexpr std::string_view kMarker = "houseprize/HousePrize";
constexpr std::string_view KEY_FIRST_SHOW_DETAIL = "KEY_FIRST_SHOW_DETAIL";
constexpr std::string_view KEY_SHOW_TIP = "KEY_SHOW_TIP";

// The room rules that every widget beside the reels keeps; the prize's own follow.
using side::contains;
using side::inset;
using side::kFooterHeight;
using side::kGap;
using side::kHeaderHeight;
using side::kTouch;
using side::paytableTip;

/// How far the panel may stand over a frame's rim or upright, where a neighbour's rim may only touch it.
constexpr double kOverlap = 8;
/// In the right-hand column, where the machine's own icons stand beside it, the panel is smaller.
constexpr double kRightColumnScale = 0.8;
/// Beside reels that leave a narrow column, the panel shrinks to it, but no further than this.
constexpr double kSmallestScale = 0.7;
/// A tablet's side bar takes the right-hand column, so the room beside the last reel may hold a panel a little smaller.
constexpr double kSmallestScaleOnATablet = 0.65;
/// Where the machine's own panels fill its columns, as a round's meters or a row of slots do, the panel shrinks
/// further, to these sizes: below the least of them its labels no longer read.
constexpr std::array kSmallerScales{0.65, 0.6};
/// Left of reels that start early the room ends at their frame's rim, which a frame beside them draws no wider.
constexpr double kSlimRim = 6;
/// A frame's rim or upright is no thicker than this across; a panel, such as a collect meter, is.
constexpr double kRimThickness = 24;

/// The longest that the page which opens by itself waits for the machine's passing tips, and how often it looks again.
constexpr double kPageWaitsAtMost = 10, kPageLooksEvery = 0.25;
/// How long a tap on the face is held for the machine's help panel to be shut.
constexpr double kTapWaitsAtMost = 5;
/// How often a prize that a help bubble keeps from its room looks whether the bubble has gone; the tag of that look.
constexpr double kBubbleLooksEvery = 0.25;
constexpr int kBubbleWatchTag = 0x4850;

/// Where the detail page stands open, in the world.
Rect openPageBox(const HousePrizeIcon& icon) {
    const Rect page = icon.detailBox(icon.opensLeftwards());
    const Vec2 low = icon.toWorld({page.x, page.y}), high = icon.toWorld({page.right(), page.top()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

/// Whether a tip or banner of the machine that its actions fade or take away shows where the page opens, as an entry's
/// tip and a locked tier's banner do for their first seconds.
bool passesOver(const Node& node, const Node& prize, const Rect& page, bool passing = false) {
    if (&node == &prize || !node.isVisible() || side::staysTransparent(node)) return false;
    if (!passing) {
        const std::optional<platform::NodeRest> rest = platform::restOf(node);
        passing = rest && (rest->removed || !rest->visible || rest->opacity == 0);
    }
    if (passing && node.worldBox().intersects(page)) return true;
    return std::ranges::any_of(node.children(),
                               [&](const Ref<Node>& child) { return passesOver(*child, prize, page, passing); });
}

/// The panel that the machine shows for the player to read and shut over the middle of the screen, as a help panel at
/// entry: a close button whose panel covers the screen's middle.
std::optional<Rect> helpPanelAt(Node& node, const Node& prize, Vec2 middle) {
    if (&node == &prize || !node.isVisible()) return std::nullopt;
    for (const Ref<Node>& child : node.children()) {
        if (child->name() == "btn_close" && child->isVisible()) {
            const Rect panel = side::drawnParts(node);
            if (panel.contains(middle)) return panel;
        }
        if (std::optional<Rect> panel = helpPanelAt(*child, prize, middle)) return panel;
    }
    return std::nullopt;
}

bool helpPanelShown(Node& node, const Node& prize, Vec2 middle) {
    return helpPanelAt(node, prize, middle).has_value();
}

Vec2 screenMiddle() {
    return {quor::winSize().width / 2, quor::winSize().height / 2};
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
constexpr int kOpaque = 255;

Rect drawnWithoutPages(HousePrizeIcon& icon) {
    std::vector<Ref<Node>> hidden;
    for (const char* name : {"panel_desc", "node_tip"})
        if (const Ref<Node> page = icon.findControl(name); page && page->isVisible()) {
            page->setVisible(false);
            hidden.push_back(page);
        }
    // The bar's head is transparent until the bar moves, and then reaches past the bar's lower rim: it counts whole, at
    // the bar's foot, which it passes whenever the bar empties, wherever the bar stands now.
    const Ref<Node> head = icon.findControl("progress_head");
    const std::optional<int> faded = head && head->opacity() < kOpaque ? std::optional(head->opacity()) : std::nullopt;
    const std::optional<double> raised = head && head->y() > 0 ? std::optional(head->y()) : std::nullopt;
    if (faded) head->setOpacity(kOpaque);
    if (raised) head->setY(0);
    // The icon fades in as it comes into the machine: it counts as it will show.
    std::vector<std::pair<Ref<Node>, int>> fading;
    for (const Ref<Node>& part : icon.children())
        if (part->opacity() < kOpaque && part->actionCount() > 0) {
            fading.emplace_back(part, part->opacity());
            part->setOpacity(kOpaque);
        }
    const Rect box = drawnBox(icon);
    for (const auto& [part, opacity] : fading)
        part->setOpacity(opacity);
    if (faded) head->setOpacity(*faded);
    if (raised) head->setY(*raised);
    for (const Ref<Node>& page : hidden)
        page->setVisible(true);
    return box;
}

/// The blast node with its tip, which fades in and out where it stands, as beside the node's tab: counted as shown.
void addBlastNodeWithItsTip(const Theme& machine, std::vector<Rect>& boxes) {
    if (!machine.ctl || !machine.ctl->footer) return;
    const Ref<BlastThemeNode> blast = side::findInFooter<BlastThemeNode>(*machine.ctl->footer);
    const Ref<Node> tip = blast && blast->isVisible() ? blast->findControl("tips") : Ref<Node>();
    if (!tip || !tip->isVisible() || tip->opacity() == kOpaque) return;
    const int opacity = tip->opacity();
    tip->setOpacity(kOpaque);
    boxes.push_back(drawnBox(*blast));
    tip->setOpacity(opacity);
}

/// How far below its place the footer waits now, in the world. One that is moving back has its widgets counted at
/// their place already.
double footerDrop(const Theme& machine) {
    if (!machine.ctl || !machine.ctl->footer || !machine.ctl->footer->parent()) return 0;
    const Node& footer = *machine.ctl->footer;
    if (footer.actionCount() > 0) return 0;
    return footer.parent()->toWorld({footer.x(), 0}).y - footer.parent()->toWorld(footer.position()).y;
}

/// A column where the panel may stand, at a scale, looked through from its top down or from the spot up.
struct Column {
    double x, scale;
    bool fromTop;
};

/// Where the panel's lower left corner stands, in the machine's space, at what size, and which way its page opens;
/// as a tab at the screen's edge, how far its page moves along, in the icon's space, to open whole on the screen.
struct Placement {
    Vec2 corner;
    double scale;
    bool leftwards;
    double pageShift = 0;
    /// Whether it stands over what a cell's win shows past the reels, where no place keeps off that.
    bool overReach = false;
};

/// The sizes of the prize's tab at the screen's edge, the largest first: the strip that shows is easier to find.
constexpr std::array kTabScales{1.0, kRightColumnScale, kSmallerScales.back()};

/// The tab stands at the screen's left edge; else at the right-hand one, where the event widgets, their own tabs and
/// the lane of the rank panel, which hold that edge, leave it room.
constexpr std::array kTabSides{side::Column::Left, side::Column::Right};

/// What stands beside the reels as the machine stands now, and the columns where the prize may stand among it.
class PrizeRoom {
public:
    /// Whether the event widgets that stand left of the reels for want of room count, or give way to the prize; or
    /// all the event widgets, wherever they stand, while the blast node in its full form shrinks at its own spot, or
    /// gives way too; or, last, the event widgets with the tournament's rank panel shut to its badge, the blast node
    /// counted.
    enum class LeftEventWidgets { Count, GiveWay, AllGiveWayBlastShrinks, AllGiveWay, AllGiveWayPanelShuts };
    /// The panel's usual sizes in its columns and at the screen's edge, its smaller form anywhere beside the reels, or
    /// a tab at the screen's edge, most of it past the edge, whose strip opens its page; or that tab at its smallest.
    enum class Form { Usual, Smaller, Tab, SmallestTab };
    /// Whether the machine's pictures that play on a loop, as a round's flames beside the reels, count as its panels
    /// or pass under the prize as its backdrop does.
    enum class Loops { Count, PassUnder };

    PrizeRoom(const Theme& machine, HousePrizeIcon& icon, const Node& face,
              LeftEventWidgets widgets = LeftEventWidgets::Count, Form form = Form::Usual, Loops loops = Loops::Count);

    /// The first free place: the machine's own columns, then the screen's edge; above the spot, then below it; clear of
    /// the pay table's tip, then over it.
    std::optional<Placement> find() const;
    std::optional<Rect> reels() const { return reels_; }
    const Rect& pageRoom() const { return pageRoom_; }
    Vec2 faceInIcon() const { return faceInIcon_; }

private:
    void collectTaken();
    void collectMachineTexts();
    void measureScreen();
    void takeTip();
    void measurePanel(const Node& face);
    std::vector<Column> machineColumns() const;
    std::vector<Column> edgeColumns() const;
    std::vector<Column> smallerColumns() const;
    double leftRoomEnd(double rim) const;
    std::optional<Placement> findTab() const;
    std::optional<Placement> findTabAt(side::Column edge) const;
    std::optional<Placement> tabAt(Vec2 world, double scale, const std::vector<Rect>& around) const;

    /// Whether a place keeps off what the cells' animations reach past the reels, or may stand over it.
    enum class Reach { KeepOff, StandOver };
    std::optional<Placement> findIn(const std::vector<Column>& columns, bool belowTheSpot, std::size_t considered,
                                    Reach reach) const;
    Rect worldBoxAt(Vec2 corner, const Rect& box, double scale) const;
    std::vector<double> heights(double scale, bool belowTheSpot) const;
    bool standsFree(Vec2 corner, double scale, std::size_t considered) const;
    bool isFree(const Rect& box, std::size_t considered) const;
    bool clearOfTheFooter(Vec2 corner, double scale) const;
    bool clearOfThePanels(Vec2 corner, double scale) const;
    bool clearOfTheReach(Vec2 corner, double scale) const;
    bool clearOfTheTexts(Vec2 corner, double scale) const;
    bool clearOfWhatIsDrawnOver(Vec2 corner, double scale) const;
    bool clearOnATablet(Vec2 corner, double scale, std::size_t considered) const;
    std::optional<bool> opensLeftwards(Vec2 corner, const Column& column) const;

    const Theme& machine_;
    HousePrizeIcon& icon_;
    LeftEventWidgets widgets_;
    Form form_;
    Loops loops_;
    std::vector<Rect> taken_;
    /// How many of the boxes taken are the machine's own panels, which come first.
    std::size_t panels_ = 0;
    std::vector<Rect> footerWidgets_;
    std::vector<Rect> drawings_;
    /// The machine's panels that start a hair left of the design's edge, as a collect meter does.
    std::vector<Rect> edgePanels_;
    /// What the cells' animations show past the reels' edge, now or before.
    std::vector<Rect> reach_;
    /// The machine's texts, which are read: however thin, none is a rim that the panel may cover.
    std::vector<Rect> texts_;
    /// What the machine's pictures drawn after the prize hide where they would stand over it.
    std::vector<Rect> drawnOver_;
    /// What holds the screen's right-hand edge, but for the widgets that give way.
    std::vector<Rect> rightEdge_;
    std::optional<Rect> reels_;
    Ref<Node> tip_;
    double barLeft_ = 0, top_ = 0;
    Rect pageRoom_;
    Size size_;
    Vec2 faceInIcon_, spot_;
    Rect faceInItsIcon_, drawnInItsIcon_;
};

std::vector<Rect> rightEdgeWidgets(const Theme& machine);

/// The blast node where it stands whole on the screen, in the footer or a column beside the reels, rather than as a tab
/// at the screen's edge.
Ref<BlastThemeNode> blastNodeInFullForm(const Theme& machine) {
    if (!machine.ctl || !machine.ctl->footer) return {};
    const Ref<BlastThemeNode> blast = side::findInFooter<BlastThemeNode>(*machine.ctl->footer);
    if (!blast || !blast->isVisible()) return {};
    const Rect box = drawnBox(*blast);
    return box.x >= 0 && box.right() <= quor::winSize().width ? blast : Ref<BlastThemeNode>();
}

/// The event widgets that give way to the prize: those that stand left of the reels for want of room, or all of them,
/// which have smaller forms and tabs of their own where the prize has none.
std::vector<Ref<Node>> widgetsGivingWay(const Theme& machine, PrizeRoom::LeftEventWidgets widgets) {
    if (widgets == PrizeRoom::LeftEventWidgets::Count) return {};
    if (widgets == PrizeRoom::LeftEventWidgets::GiveWay) return eventWidgetsLeftOfReels(machine);
    std::vector<Ref<Node>> aside;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            aside.push_back(child);
    if (widgets == PrizeRoom::LeftEventWidgets::AllGiveWay)
        if (const Ref<Node> blast = blastNodeInFullForm(machine)) aside.push_back(blast);
    if (widgets == PrizeRoom::LeftEventWidgets::AllGiveWayPanelShuts)
        for (const Ref<Node>& child : machine.children())
            if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>(); panel && panel->isOpen())
                aside.push_back(child);
    return aside;
}

/// The blast node's tab that the prize gave way to, while the node, looking again from its own spot, finds no room
/// there: it comes back to that tab once the prize has found its room.
std::optional<Rect> blastTabStillGivenWay(const Theme& machine) {
    const std::optional<Rect> tab = HousePrizeControl::getInstance().blastTabGivenWay();
    if (!tab || !machine.ctl || !machine.ctl->footer) return std::nullopt;
    const Ref<BlastThemeNode> blast = side::findInFooter<BlastThemeNode>(*machine.ctl->footer);
    return blast && blast->leftOut ? tab : std::nullopt;
}

/// The tournament's rank panels that have shut and still slide or fade away from where they stood open: the room they
/// leave is free, as it is once they have gone.
std::vector<Ref<Node>> rankPanelsOnTheirWayOut(const Theme& machine) {
    std::vector<Ref<Node>> leaving;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>();
            panel && panel->isVisible() && !panel->isOpen())
            leaving.push_back(child);
    return leaving;
}

/// While the prize measures the machine, the blast node in its full form stands at its own spot at its smallest size:
/// the footer carries it from there as it slides away and back, below the prize that stands above it.
class BlastAtItsSmallest {
public:
    explicit BlastAtItsSmallest(const Ref<BlastThemeNode>& blast) : blast_(blast) {
        if (!blast_ || !blast_->home) return;
        was_ = {blast_->position(), blast_->scaleX()};
        blast_->setPosition(blast_->home->position);
        blast_->setScale(blast_->home->scale * side::kBlastSmallestScale);
    }
    BlastAtItsSmallest(const BlastAtItsSmallest&) = delete;
    BlastAtItsSmallest& operator=(const BlastAtItsSmallest&) = delete;
    ~BlastAtItsSmallest() {
        if (!blast_ || !was_) return;
        blast_->setPosition(was_->position);
        blast_->setScale(was_->scale);
    }

private:
    Ref<BlastThemeNode> blast_;
    std::optional<BlastThemeNode::Home> was_;
};

PrizeRoom::PrizeRoom(const Theme& machine, HousePrizeIcon& icon, const Node& face, LeftEventWidgets widgets, Form form,
                     Loops loops)
    : machine_(machine), icon_(icon), widgets_(widgets), form_(form), loops_(loops) {
    // Those that give way look again once it stands.
    std::vector<Ref<Node>> aside = widgetsGivingWay(machine, widgets);
    std::ranges::copy(rankPanelsOnTheirWayOut(machine), std::back_inserter(aside));
    for (const Ref<Node>& widget : aside)
        widget->setVisible(false);
    {
        const BlastAtItsSmallest shrunk(
            widgets == LeftEventWidgets::AllGiveWayBlastShrinks ? blastNodeInFullForm(machine) : Ref<BlastThemeNode>());
        collectTaken();
    }
    measureScreen();
    takeTip();
    measurePanel(face);
    if (form == Form::Tab || form == Form::SmallestTab) rightEdge_ = rightEdgeWidgets(machine);
    for (const Ref<Node>& widget : aside)
        if (widget) widget->setVisible(true);
}

void PrizeRoom::collectTaken() {
    collectMachinePanels(machine_, machine_, icon_, taken_);
    // A meter that starts a hair past the screen's left edge is still the machine's panel under the spot.
    collectLeftEdgePanels(machine_, machine_, icon_, taken_);
    // So is a cover over the reels' roll that a wide screen draws past the design's edge.
    collectReelsPanelsPastTheDesign(machine_, taken_);
    if (loops_ == Loops::PassUnder) passOverLoops(machine_, taken_);
    panels_ = taken_.size();
    collectMachineTexts();
    side::addPicturesDrawnOver(machine_, icon_, drawnOver_);
    addAnimationReach(machine_, machine_, reach_);
    // The footer's widgets over the left-hand column take no overlap, as the reels take none.
    footerWidgets_ = footerWidgetBoxes(machine_);
    // The smaller form stands where the node's tip shows again.
    if (form_ != Form::Usual) addBlastNodeWithItsTip(machine_, footerWidgets_);
    // A footer that has slid away, as beside a bet chooser at entry, comes back with its widgets.
    if (const double drop = footerDrop(machine_); drop > 0)
        for (Rect& box : footerWidgets_)
            box.y += drop;
    // So does the tournament's rank panel, where it comes to stand as it slides open.
    if (widgets_ != LeftEventWidgets::AllGiveWayPanelShuts)
        std::ranges::copy(openRankPanelBoxes(machine_), std::back_inserter(footerWidgets_));
    if (const std::optional<Rect> tab = blastTabStillGivenWay(machine_)) footerWidgets_.push_back(*tab);
    taken_.insert(taken_.end(), footerWidgets_.begin(), footerWidgets_.end());
    // A help bubble that the machine shows at entry and on a tap of its panel is read whole, as the widgets beside it
    // keep off it too.
    side::addTappedTips(machine_, taken_);
    // The box ladder's tower is a widget too, not a frame whose rim the panel may cover: all that it draws keeps off.
    for (const Ref<Node>& child : machine_.children())
        if (child.as<LadderPanel>() && child->isVisible()) footerWidgets_.push_back(drawnBox(*child));
    if (const std::optional<Rect> bar = starterTaskBar()) taken_.push_back(*bar);
    // The reels themselves: a wide machine leaves no room beside its first one. Unlike a frame's rim, they take no
    // overlap.
    if (machine_.spinLayer) {
        reels_ = side::reelsBox(machine_);
        taken_.push_back(*reels_);
    }
}

void PrizeRoom::collectMachineTexts() {
    side::collectPanelsThat(machine_, machine_, &icon_, texts_, side::clipOver(machine_),
                            [&](const Node& next, const Rect& box) {
                                const std::optional<std::string> text = next.describe().text;
                                return text && !text->empty() && side::isMachinePanel(next, box, machine_);
                            });
}

/// Where the tablet's side bar starts at its shown place: after a spin it may be sliding back in, or hidden.
double shownBarLeft(const PadBar& bar) {
    const Ref<Node> space = bar.parent();
    if (!space) return bar.worldBox().x;
    return bar.worldBox().x + space->toWorld({bar.shownX(), 0}).x - space->toWorld({bar.x(), 0}).x;
}

// The design's width as the machine shows it, within the screen and less the tablet's side bar, and the window below
// its header.
void PrizeRoom::measureScreen() {
    const double screenRight = quor::winSize().width;
    const double designRight = std::min(machine_.toWorld({quor::resSize.width, 0}).x, screenRight);
    barLeft_ = std::min(machine_.padBar ? shownBarLeft(*machine_.padBar) : designRight, designRight);
    top_ = quor::winSize().height - kHeaderHeight;
    // The pages open over the reels, but stay whole on the screen and under the header.
    pageRoom_ = Rect{0, 0, screenRight, top_ - kGap};
}

// The pay table's tip points at the settings button: the prize keeps off it where it can, else the tip gives way. It
// is the last box taken.
void PrizeRoom::takeTip() {
    tip_ = paytableTip();
    if (!tip_) return;
    if (reels_) keepTipRightOf(*tip_, *reels_, barLeft_);
    taken_.push_back(tip_->worldBox());
}

// Places are for the panel's lower left corner, in the machine's space.
void PrizeRoom::measurePanel(const Node& face) {
    size_ = face.size();
    faceInIcon_ = icon_.toLocal(face.worldBox().origin());
    spot_ = machine_.toLocal(face.worldBox().origin());
    faceInItsIcon_ = Rect{faceInIcon_.x, faceInIcon_.y, size_.width, size_.height};
    // All that the icon draws, its button below the face too, keeps clear of the footer's widgets.
    const Rect drawn = drawnWithoutPages(icon_);
    const Vec2 drawnLow = icon_.toLocal(drawn.origin()), drawnHigh = icon_.toLocal({drawn.right(), drawn.top()});
    drawnInItsIcon_ = Rect{drawnLow.x, drawnLow.y, drawnHigh.x - drawnLow.x, drawnHigh.y - drawnLow.y};
    // A tablet shows the machine smaller, so a rim that the panel's edge may cover on a phone stands over the panel's
    // texts there: all that the panel draws keeps off the machine's panels but for a touch.
    // On a phone, only the panel's face keeps off the machine's panels, and what it draws below the face off their
    // pictures, texts and buttons: a meter's too that starts a hair left of the design's edge under the spot, which the
    // bar's head reaches whenever the bar empties.
    collectMachineDrawings(machine_, machine_, icon_, drawings_);
    collectLeftEdgePanels(machine_, machine_, icon_, edgePanels_);
    drawings_.insert(drawings_.end(), edgePanels_.begin(), edgePanels_.end());
    if (loops_ == Loops::PassUnder) passOverLoops(machine_, drawings_);
}

// The spot's column, or the narrower room left of reels that start early, from the spot up; the right-hand column,
// smaller, or as narrow as the room right of the last reel, from the top down. Where the spot's column is short of the
// panel's height, the panel may shrink a little to it.
std::vector<Column> PrizeRoom::machineColumns() const {
    std::vector<Column> columns{{spot_.x, 1, false}, {spot_.x, 0.9, false}, {spot_.x, kRightColumnScale, false}};
    const auto rightColumn = [&](double scale) {
        return Column{machine_.toLocal({barLeft_, 0}).x - kGap - size_.width * scale, scale, true};
    };
    const auto fits = [](double scale, double most, double smallest = kSmallestScale) {
        return scale >= smallest && scale < most;
    };
    const double reelsLeft = machine_.spinLayer ? machine_.toLocal(machine_.spinLayer->toWorld({})).x : spot_.x,
                 reelsRight = machine_.spinLayer
                                  ? machine_.toLocal(machine_.spinLayer->toWorld({machine_.getWidth(), 0})).x
                                  : quor::resSize.width;
    const double beside = (reelsLeft - kSlimRim - 2 * kGap) / size_.width;
    if (fits(beside, 1)) columns.push_back({kGap, beside, false});
    columns.push_back(rightColumn(kRightColumnScale));
    if (const double scale = (machine_.toLocal({barLeft_, 0}).x - reelsRight - 2 * kGap) / size_.width;
        fits(scale, kRightColumnScale, quor::padScaleY() ? kSmallestScaleOnATablet : kSmallestScale))
        columns.push_back(rightColumn(scale));
    // A cell's win that reaches farther past the first reel than its rim leaves the narrower room left of it.
    if (const double scale = (leftRoomEnd(reelsLeft - kSlimRim) - 2 * kGap) / size_.width;
        scale < beside && fits(scale, 1))
        columns.push_back({kGap, scale, false});
    return columns;
}

// The room left of the reels ends at their rim, or where a cell's win reaches farther past their edge.
double PrizeRoom::leftRoomEnd(double rim) const {
    double end = rim;
    for (const Rect& reach : reach_)
        if (reels_ && reach.x < reels_->x) end = std::min(end, machine_.toLocal(reach.origin()).x);
    return end;
}

// A machine that a tablet or a wide phone shows smaller than the screen leaves room between the screen's left-hand
// edge and its own: the panel stands there only where the machine's own columns have none.
std::vector<Column> PrizeRoom::edgeColumns() const {
    std::vector<Column> columns;
    const double edge = machine_.toLocal({kGap, 0}).x;
    if (edge >= kGap - 1) return columns;
    const double rim = machine_.spinLayer ? machine_.toLocal({reels_->x, 0}).x - kSlimRim : 0;
    const double room = machine_.spinLayer ? rim - kGap - edge : size_.width;
    const double reachRoom = machine_.spinLayer ? leftRoomEnd(rim) - kGap - edge : size_.width;
    const double smallest = quor::padScaleY() ? kSmallestScaleOnATablet : kSmallestScale;
    for (const double scale :
         {1.0, 0.9, kRightColumnScale, std::min(room / size_.width, 1.0), std::min(reachRoom / size_.width, 1.0)})
        if (scale * size_.width <= room && scale >= smallest &&
            std::ranges::none_of(columns, [&](const Column& other) { return other.scale == scale; }))
            columns.push_back({edge, scale, false});
    return columns;
}

// The smaller form stands anywhere in the room left of the reels, from the screen's edge to the reels' rim, or right
// of them, the smallest sizes last.
std::vector<Column> PrizeRoom::smallerColumns() const {
    std::vector<Column> columns;
    const double edge = std::max(machine_.toLocal({kGap, 0}).x, 0.0), right = machine_.toLocal({barLeft_, 0}).x;
    const double reelsLeft = reels_ ? machine_.toLocal(reels_->origin()).x : spot_.x,
                 reelsRight = reels_ ? machine_.toLocal({reels_->right(), 0}).x : quor::resSize.width;
    for (const double scale : kSmallerScales) {
        const double width = size_.width * scale;
        for (const double x : {spot_.x, edge, (edge + reelsLeft - width) / 2, reelsLeft - kSlimRim - kGap - width})
            if (x >= edge - 1 && x + width <= reelsLeft) columns.push_back({x, scale, false});
        for (const double x : {right - kGap - width, reelsRight + kGap, (reelsRight + right - width) / 2})
            if (x >= reelsRight && x + width <= right) columns.push_back({x, scale, true});
    }
    return columns;
}

// A pad that comes later may fill the column above the spot: only then does the panel stand lower.
// What a cell's win reaches past the reels counts at its most as it plays: where no place keeps off all of it, the
// panel still shows, where it kept off all else.
std::optional<Placement> PrizeRoom::find() const {
    if (form_ == Form::Tab || form_ == Form::SmallestTab) return findTab();
    for (const Reach reach : {Reach::KeepOff, Reach::StandOver})
        for (const std::vector<Column>& pass : form_ == Form::Usual
                                                   ? std::vector<std::vector<Column>>{machineColumns(), edgeColumns()}
                                                   : std::vector<std::vector<Column>>{smallerColumns()})
            for (const bool belowTheSpot : {false, true})
                for (const bool besideTheTip : {true, false}) {
                    if (!besideTheTip && !tip_) break;
                    // The pay table's tip, the last box taken, gives way where nothing else does.
                    const std::size_t considered = besideTheTip ? taken_.size() : taken_.size() - 1;
                    if (const std::optional<Placement> place = findIn(pass, belowTheSpot, considered, reach))
                        return place;
                }
    return std::nullopt;
}

// As the blast node's tab does, the prize's stands where its strip at the screen's edge keeps off all that is taken and
// the machine's passing tips, the largest first. It stands as high as it can: the blast node's tab, which comes after
// it, stands nearest its own spot in the footer.
std::optional<Placement> PrizeRoom::findTab() const {
    if (!reels_) return std::nullopt;
    for (const side::Column edge : kTabSides)
        if (std::optional<Placement> found = findTabAt(edge)) return found;
    return std::nullopt;
}

/// The event widgets that hold the screen's right-hand edge, the lanes that the rank panel and a tablet's side bar
/// slide through to it among them: a tab there keeps off them, which give way to the prize only where it stands whole.
std::vector<Rect> rightEdgeWidgets(const Theme& machine) {
    std::vector<Rect> boxes;
    for (const Ref<Node>& child : machine.children())
        if ((child.as<EventIconVesselInterface>() || child.as<ThemeRankIcon>()) && child->isVisible())
            if (const Rect box = side::iconsBox(*child); box.width > 0 && box.height > 0) boxes.push_back(box);
    if (const Ref<Node> pool = machine.findDescendant<Node>("EventThemePanel0"); pool && pool->isVisibleInTree())
        boxes.push_back(drawnBox(*pool));
    if (const std::optional<Rect> lane = side::rankPanelLane(machine)) boxes.push_back(*lane);
    side::addPadBarLanes(machine, boxes);
    // A tablet's stars stand by the side bar, where they keep their place: the tab keeps off them.
    if (machine.usePadBar && machine.star && machine.star->isVisibleInTree()) boxes.push_back(drawnBox(*machine.star));
    return boxes;
}

std::optional<Placement> PrizeRoom::findTabAt(side::Column edge) const {
    // Its own face, where it stands while it looks, is no one's room.
    const bool shown = icon_.isVisible();
    icon_.setVisible(false);
    std::vector<Rect> around = side::withShownTips(machine_, taken_);
    if (edge == side::Column::Right) std::ranges::copy(rightEdge_, std::back_inserter(around));
    icon_.setVisible(shown);
    const std::array sides{edge};
    // The box ladder's tower, counted with the footer's widgets, is no frame that the tab may cover either.
    side::addLadderTowers(machine_, around);
    std::optional<Placement> found;
    const std::span<const double> tabScales =
        form_ == Form::SmallestTab ? std::span<const double>(kTabScales).last(1) : std::span<const double>(kTabScales);
    for (const double scale : tabScales) {
        const std::array scales{scale};
        Vec2 at;
        const auto sizeTo = [&](double /*shrink*/) { return worldBoxAt(spot_, drawnInItsIcon_, scale); };
        const auto moveTo = [&](Vec2 corner) { at = corner; };
        const auto takes = [&] {
            found = tabAt(at, scale, around);
            return found.has_value();
        };
        if (side::standElsewhere(*reels_, around, top_ - kGap - sizeTo(scale).height, std::nullopt, scales, sides,
                                 sizeTo, moveTo, side::HeaderTip::GivesWayLast, side::kTabShown, takes))
            return found;
    }
    return std::nullopt;
}

// The strip has kept off what stands on the screen; what lies past the edge, as the blast node's tab, keeps off all
// that the prize draws, and so does what the cells' animations reach. Its page opens whole on the screen, moved along
// the edge's way as far as it must.
std::optional<Placement> PrizeRoom::tabAt(Vec2 world, double scale, const std::vector<Rect>& around) const {
    const Vec2 corner = machine_.toLocal(world) - (drawnInItsIcon_.origin() - faceInIcon_) * scale;
    const Rect drawn = worldBoxAt(corner, drawnInItsIcon_, scale);
    const std::optional<Rect> tip = side::paytableTipBox();
    const auto meets = [&](const Rect& other) {
        const bool isTip =
            tip && other.x == tip->x && other.y == tip->y && other.width == tip->width && other.height == tip->height;
        return !isTip && inset(drawn, kTouch).intersects(other);
    };
    if (std::ranges::any_of(around, meets) || std::ranges::any_of(reach_, meets)) return std::nullopt;
    const bool leftwards = drawn.right() > quor::winSize().width;
    Rect page = worldBoxAt(corner, icon_.detailBox(leftwards), scale);
    const double shift =
        std::max(pageRoom_.x + kGap - page.x, 0.0) + std::min(pageRoom_.right() - kGap - page.right(), 0.0);
    page.x += shift;
    if (!contains(pageRoom_, page)) return std::nullopt;
    const double along = (machine_.toLocal({shift, 0}).x - machine_.toLocal({0, 0}).x) / scale;
    return Placement{corner, scale, leftwards, along};
}

std::optional<Placement> PrizeRoom::findIn(const std::vector<Column>& columns, bool belowTheSpot,
                                           std::size_t considered, Reach reach) const {
    for (const Column& column : columns) {
        std::vector<double> ys = heights(column.scale, belowTheSpot);
        if (column.fromTop && !belowTheSpot) std::ranges::reverse(ys);
        for (const double y : ys) {
            const Vec2 corner{column.x, y};
            if (!standsFree(corner, column.scale, considered) ||
                (reach == Reach::KeepOff && !clearOfTheReach(corner, column.scale)))
                continue;
            if (const std::optional<bool> leftwards = opensLeftwards(corner, column))
                return Placement{.corner = corner,
                                 .scale = column.scale,
                                 .leftwards = *leftwards,
                                 .overReach = reach == Reach::StandOver};
        }
    }
    return std::nullopt;
}

Rect PrizeRoom::worldBoxAt(Vec2 corner, const Rect& box, double scale) const {
    const Vec2 low = machine_.toWorld(corner + (box.origin() - faceInIcon_) * scale),
               high = machine_.toWorld(corner + (Vec2{box.right(), box.top()} - faceInIcon_) * scale);
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The heights at which a column may hold the panel: its spot's, on top of or below what stands in it, and the top; or
// else, nearest first, those below its spot down to the footer.
std::vector<double> PrizeRoom::heights(double scale, bool belowTheSpot) const {
    const double height = size_.height * scale, ceiling = machine_.toLocal({0, top_}).y - kGap - height,
                 floor = machine_.toLocal({0, kFooterHeight}).y;
    std::vector<double> ys{spot_.y, ceiling};
    if (belowTheSpot) ys.push_back(floor);
    for (const Rect& other : taken_) {
        ys.push_back(machine_.toLocal({0, other.top()}).y + kGap);
        ys.push_back(machine_.toLocal({0, other.y}).y - kGap - height);
    }
    // On such a meter the bar's head, at the bar's foot below the face, stands on top of it too.
    const double below = std::max(0.0, faceInItsIcon_.y - drawnInItsIcon_.y) * scale;
    for (const Rect& meter : edgePanels_)
        ys.push_back(machine_.toLocal({0, meter.top()}).y + kGap + below);
    std::erase_if(ys, [&](double y) { return belowTheSpot ? y >= spot_.y || y < floor : y < spot_.y || y > ceiling; });
    std::ranges::sort(ys);
    if (belowTheSpot) std::ranges::reverse(ys);
    return ys;
}

bool PrizeRoom::standsFree(Vec2 corner, double scale, std::size_t considered) const {
    return isFree(worldBoxAt(corner, faceInItsIcon_, scale), considered) && clearOfTheFooter(corner, scale) &&
           clearOfThePanels(corner, scale) && clearOnATablet(corner, scale, considered) &&
           clearOfTheTexts(corner, scale) && clearOfWhatIsDrawnOver(corner, scale);
}

// A cell's win drawn past the reels' edge is a thin strip, but no frame's rim that the panel may cover: all that the
// prize draws keeps off it, as off the cells.
bool PrizeRoom::clearOfTheReach(Vec2 corner, double scale) const {
    const Rect box = inset(worldBoxAt(corner, drawnInItsIcon_, scale), kTouch);
    return std::ranges::none_of(reach_, [&](const Rect& other) { return box.intersects(other); });
}

// All that the prize draws keeps off the machine's texts but for a touch, as a thin label is no frame's rim.
bool PrizeRoom::clearOfTheTexts(Vec2 corner, double scale) const {
    const Rect box = inset(worldBoxAt(corner, drawnInItsIcon_, scale), kTouch);
    return std::ranges::none_of(texts_, [&](const Rect& text) { return box.intersects(text); });
}

// A frame's rim or a figure drawn after the prize would cut what it shows: all that the prize draws keeps off it but
// for a touch, as off a text.
bool PrizeRoom::clearOfWhatIsDrawnOver(Vec2 corner, double scale) const {
    const Rect box = inset(worldBoxAt(corner, drawnInItsIcon_, scale), kTouch);
    return std::ranges::none_of(drawnOver_, [&](const Rect& over) { return box.intersects(over); });
}

// On a phone the button below the face, and the bar's head, keep off what the machine draws, as a meter's picture: a
// frame's rim may reach under their edge. A tablet keeps all that the prize draws off it already.
bool PrizeRoom::clearOfThePanels(Vec2 corner, double scale) const {
    const Rect box = worldBoxAt(corner, drawnInItsIcon_, scale);
    if (quor::padScaleY() || box.width <= 0 || box.height <= 0) return true;
    return std::ranges::none_of(drawings_, [&](const Rect& other) {
        const bool rim = other.width <= kRimThickness || other.height <= kRimThickness;
        return inset(box, rim ? kOverlap : kTouch).intersects(other);
    });
}

bool PrizeRoom::isFree(const Rect& box, std::size_t considered) const {
    if (box.x < 0 || box.right() > barLeft_ || box.y < kFooterHeight || box.top() > top_) return false;
    if (reels_ && box.intersects(*reels_)) return false;
    // A frame's rim or corner may reach under the panel's edge; on a phone a panel of the machine's, which holds its
    // own pictures and texts, only touches it. A tablet keeps all that the prize draws off them already.
    const std::span<const Rect> taken = std::span(taken_).first(considered);
    for (std::size_t index = 0; index < taken.size(); ++index) {
        const Rect& other = taken[index];
        const bool rim =
            quor::padScaleY() || index >= panels_ || other.width <= kRimThickness || other.height <= kRimThickness;
        if (inset(box, rim ? kOverlap : kTouch).intersects(other)) return false;
    }
    return true;
}

bool PrizeRoom::clearOfTheFooter(Vec2 corner, double scale) const {
    const Rect box = inset(worldBoxAt(corner, drawnInItsIcon_, scale), kTouch);
    return std::ranges::none_of(footerWidgets_, [&](const Rect& other) { return box.intersects(other); });
}

bool PrizeRoom::clearOnATablet(Vec2 corner, double scale, std::size_t considered) const {
    if (!quor::padScaleY()) return true;
    const Rect box = inset(worldBoxAt(corner, drawnInItsIcon_, scale), kTouch);
    const auto meets = [&](const Rect& other) { return box.intersects(other); };
    // The reels, the footer's widgets, a task bar and the tip count as they do for the face.
    return std::ranges::none_of(drawings_, meets) &&
           std::ranges::none_of(std::span(taken_).first(considered).subspan(panels_), meets);
}

// Right of the spot the detail page opens leftwards, where it has the room; where it opens whole on neither side, the
// place is not taken.
std::optional<bool> PrizeRoom::opensLeftwards(Vec2 corner, const Column& column) const {
    const bool leftwards = column.x > spot_.x;
    const auto opensWhole = [&](bool side) {
        return contains(pageRoom_, worldBoxAt(corner, icon_.detailBox(side), column.scale));
    };
    if (opensWhole(leftwards)) return leftwards;
    if (opensWhole(!leftwards)) return !leftwards;
    return std::nullopt;
}

/// Puts the icon back on its own spot, whole and shown, as the machine stands now: a task bar may have moved it aside.
void standOnTheSpot(HousePrizeIcon& icon, const Theme& machine) {
    icon.setPosition(housePrizePlace(machine.themeid).icon);
    icon.setScale(1);
    icon.setVisible(true);
    icon.setPageShift(0);
    icon.setOpensLeftwards(false);
    icon.setTabFace(false);
}

// The icon is a screen-sized layout that scales about its middle.
void standAt(HousePrizeIcon& icon, const Placement& place, Vec2 faceInIcon, const Rect& pageRoom) {
    const Vec2 pivot{icon.anchor().x * icon.width(), icon.anchor().y * icon.height()};
    icon.setPosition(place.corner - pivot * (1 - place.scale) - faceInIcon * place.scale);
    icon.setScale(place.scale);
    icon.setOpensLeftwards(place.leftwards);
    icon.setPageShift(place.pageShift);
    icon.keepTipWithin(pageRoom);
}

/// Where the prize could only stand over what a cell's win shows past the reels, the star, which finds its room after
/// it, gives way: the prize stands where it keeps off that, and the star finds its room around it. Where the star
/// then finds none, both stand as they stood.
bool takeTheStarsRoom(Theme& machine, HousePrizeIcon& icon, const Node& face) {
    const Ref<Star> star = machine.star;
    if (machine.usePadBar || !star || !star->isVisible()) return false;
    const Vec2 iconAt = icon.position(), starAt = star->position();
    const double iconScale = icon.scaleX(), starScale = star->scaleX();
    const bool leftwards = icon.opensLeftwards();
    star->setVisible(false);
    standOnTheSpot(icon, machine);
    bool stands = false;
    std::optional<Rect> reels;
    for (const PrizeRoom::Form form : {PrizeRoom::Form::Usual, PrizeRoom::Form::Smaller}) {
        const PrizeRoom room(machine, icon, face, PrizeRoom::LeftEventWidgets::Count, form);
        if (const std::optional<Placement> place = room.find(); place && !place->overReach) {
            standAt(icon, *place, room.faceInIcon(), room.pageRoom());
            reels = room.reels();
            stands = true;
            break;
        }
    }
    star->setVisible(true);
    if (stands) {
        keepStarClearOfMachinePanels(machine);
        if (!inset(drawnBox(*star), kTouch).intersects(drawnWithoutPages(icon))) {
            keepTipOff(face.worldBox(), reels);
            return true;
        }
        star->setPosition(starAt);
        star->setScale(starScale);
    }
    icon.setPosition(iconAt);
    icon.setScale(iconScale);
    icon.setOpensLeftwards(leftwards);
    return false;
}

/// Where the rank panel shut to its badge leaves the prize a place beside the reels, it stands there; else as a tab at
/// the screen's edge, where the open panel's lane to that edge held it, as over a tablet's side bar.
bool standWithRankPanelShut(const Theme& machine, HousePrizeIcon& icon, const Node& face) {
    for (const PrizeRoom::Form form : {PrizeRoom::Form::Usual, PrizeRoom::Form::Tab}) {
        standOnTheSpot(icon, machine);
        const PrizeRoom room(machine, icon, face, PrizeRoom::LeftEventWidgets::AllGiveWayPanelShuts, form);
        if (const std::optional<Placement> place = room.find()) {
            standAt(icon, *place, room.faceInIcon(), room.pageRoom());
            keepTipOff(face.worldBox(), room.reels());
            icon.setTabFace(form == PrizeRoom::Form::Tab);
            return true;
        }
    }
    return false;
}

/// Whether the icon stands over what the reels' animation layer shows now past the reels, as a pick's figures held on
/// the first reel until the player taps one.
bool overShownReach(const Theme& machine, HousePrizeIcon& icon) {
    const Rect box = inset(drawnWithoutPages(icon), kTouch);
    return std::ranges::any_of(side::shownReachNow(machine), [&](const Rect& part) { return box.intersects(part); });
}

/// Where the prize found a place only over what the cells' animations show past the reels now, its smaller form or a
/// tab at the screen's edge that keeps off it stands instead; else it stands where it stood.
bool standClearOfShownReach(const Theme& machine, HousePrizeIcon& icon, const Node& face, const Placement& stood) {
    std::optional<Vec2> faceInIcon;
    Rect pageRoom;
    for (const PrizeRoom::Form form : {PrizeRoom::Form::Smaller, PrizeRoom::Form::Tab}) {
        standOnTheSpot(icon, machine);
        const PrizeRoom room(machine, icon, face, PrizeRoom::LeftEventWidgets::Count, form);
        faceInIcon = room.faceInIcon();
        pageRoom = room.pageRoom();
        if (const std::optional<Placement> place = room.find(); place && !place->overReach) {
            standAt(icon, *place, room.faceInIcon(), room.pageRoom());
            keepTipOff(face.worldBox(), room.reels());
            icon.setTabFace(form == PrizeRoom::Form::Tab);
            return true;
        }
    }
    standOnTheSpot(icon, machine);
    if (faceInIcon) standAt(icon, stood, *faceInIcon, pageRoom);
    return false;
}
}

/// Two places are asked of one spot by the machine's own panel (a collect meter stands at (0, 77)) and by the house
/// prize: the prize keeps its spot where it is free, else stands above what holds it, else left of reels that start
/// early at the size that room allows, else in the right-hand column, smaller, from its top down; else in its smaller
/// form, wherever the room beside the reels holds it.
void HousePrizeControl::findRoom(Theme& machine) {
    if (!iconUI_ || iconUI_->parent().get() != &machine) return;
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    if (!face) return;
    standOnTheSpot(icon, machine);
    bool overReach = false;
    std::optional<Placement> stood;
    const auto standsIn = [&](const PrizeRoom& room) {
        const std::optional<Placement> place = room.find();
        if (!place) return false;
        standAt(icon, *place, room.faceInIcon(), room.pageRoom());
        keepTipOff(face->worldBox(), room.reels());
        overReach = place->overReach;
        stood = place;
        return true;
    };
    // The event widgets that stand left of the reels for want of room give way to it where it finds none around them.
    // Where the machine's pictures that play on a loop fill the room, it stands over them, as it does over a round's
    // flames that start while it stands; only then does it take its smaller form, and
    // only then do all the event widgets give way to it at its usual size. A machine that leaves no room even
    // so shows the prize only in its dialogs, as the cup's ball is left out on such machines.
    const auto standsAs = [&](PrizeRoom::Form form, PrizeRoom::Loops loops) {
        makingDo_ = form != PrizeRoom::Form::Usual || loops != PrizeRoom::Loops::Count;
        // Having made do with its smaller form for an event widget, it takes their room in its usual form no more;
        // those that stepped aside for its tab, into the column left of the reels, keep the room they stepped to.
        const bool keepsTheirRoom = (madeDoForEventWidgets_ && form == PrizeRoom::Form::Usual) || tabTookRoom_;
        return standsIn(PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::Count, form, loops)) ||
               (!keepsTheirRoom &&
                standsIn(PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::GiveWay, form, loops)));
    };
    using enum PrizeRoom::Form;
    using enum PrizeRoom::Loops;
    leftOut_ = !standsAs(Usual, Count) && !standsAs(Usual, PassUnder) && !standsAs(Smaller, Count) &&
               !standsAs(Smaller, PassUnder);
    // Else all the event widgets give way, wherever they stand, and take their smaller forms around it.
    const bool othersGiveWay =
        leftOut_ && !giveWay_.yields() &&
        (standsIn(PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::AllGiveWayBlastShrinks)) ||
         standsIn(PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::AllGiveWay)));
    if (othersGiveWay) leftOut_ = makingDo_ = false;
    // While they give way now, an icon that finds no room asks nothing of it: it gives way itself below where one does.
    const bool tookTheirRoom = giveWay_.startLook();
    placed_ = true;
    // Where one of them then finds no form left, they stand as they stood and the prize is left out, as before.
    if (othersGiveWay && !giveWay_.standAroundPrize(machine)) {
        leftOut_ = true;
        icon.setVisible(false);
        // A rank panel that shut for the room opens again.
        keepEventWidgetsBesideGonePanel(machine, {});
    }
    // Else the tournament's rank panel shuts to its badge too, as it does for the widgets of its column.
    const bool panelShuts = leftOut_ && !giveWay_.yields() && shutRankPanelFor(machine);
    // It keeps their room for the visit, through the looks that hide it a moment, until it gives it back.
    giveWay_.endLook(tookTheirRoom || ((othersGiveWay || panelShuts) && !leftOut_));
    // Where no form of it stands beside the reels, it stands as a tab at the screen's edge, whose strip opens its page.
    asTab_ = panelShuts && icon.isTabFace();
    if (leftOut_) {
        standOnTheSpot(icon, machine);
        asTab_ = standsIn(PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::Count, Tab));
        icon.setTabFace(asTab_);
        leftOut_ = !asTab_;
        makingDo_ = true;
    }
    if (leftOut_ && !giveWay_.yields() && standAsTabWithEventWidgetsAside(machine)) giveWay_.endLook(true);
    if (leftOut_) icon.setVisible(false);
    if (!leftOut_ && overReach && takeTheStarsRoom(machine, icon, *face)) {
        makingDo_ = icon.scaleX() < 1;
    } else if (!leftOut_ && overReach && stood && overShownReach(machine, icon) &&
               standClearOfShownReach(machine, icon, *face, *stood)) {
        asTab_ = icon.isTabFace();
        makingDo_ = true;
    }
    lookAgainOnceBubblesGo(machine);
    openDetailOnce();
    // Placed anew, its open page stands as laid out: it keeps off the machine's pictures now, not at its next look.
    icon.keepPageFromUnderPictures();
    shutPageWithoutRoom(icon);
    // The event widgets give way to it where it stands now: those that stand left of the reels for want of room right
    // of them, and the rank panel where it meets it.
    if (machine.sidesStand() && !givingWay_)
        machine.after(0, [this, found = Ref<Theme>(&machine), prize = iconUI_] {
            if (!found) return;
            givingWay_ = true;
            keepEventWidgetsLeftOfReelsClear(*found);
            if (prize && prize->isVisible() && prize->parent().get() == found.get())
                keepEventWidgetsClearOfShownPanel(*found, *prize);
            givingWay_ = false;
        });
}

// Where the event widgets hold the screen's right-hand edge too, they give way to the tab there and find their room
// around it, as around the prize at its usual size; where one of them then finds none, all stand as they stood.
bool HousePrizeControl::standAsTabWithEventWidgetsAside(Theme& machine) {
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    standOnTheSpot(icon, machine);
    const PrizeRoom room(machine, icon, *face, PrizeRoom::LeftEventWidgets::AllGiveWay, PrizeRoom::Form::Tab);
    const std::optional<Placement> place = room.find();
    if (!place) return false;
    standAt(icon, *place, room.faceInIcon(), room.pageRoom());
    keepTipOff(face->worldBox(), room.reels());
    icon.setTabFace(true);
    if (giveWay_.standAroundPrize(machine) && icon.isVisible()) {
        asTab_ = tabTookRoom_ = true;
        leftOut_ = false;
        return true;
    }
    icon.setTabFace(false);
    icon.setVisible(false);
    keepEventWidgetsBesideGonePanel(machine, {});
    return false;
}

bool HousePrizeControl::shutRankPanelFor(Theme& machine) {
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    std::vector<Ref<EventDataPanel>> open;
    for (const Ref<Node>& child : machine.children())
        if (const Ref<EventDataPanel> panel = child.as<EventDataPanel>(); panel && panel->isOpen())
            open.push_back(panel);
    if (open.empty()) return false;
    if (!standWithRankPanelShut(machine, icon, *face)) return false;
    for (const Ref<EventDataPanel>& panel : open)
        panel->shutForRoom();
    // The blast node's tab that gives way may have asked the prize to look again meanwhile, and found it none.
    if (giveWay_.standAroundPrize(machine) && icon.isVisible()) {
        leftOut_ = makingDo_ = false;
        return true;
    }
    icon.setTabFace(false);
    icon.setVisible(false);
    for (const Ref<EventDataPanel>& panel : open)
        panel->standOpenAgain();
    return false;
}

// A help bubble shows for a few seconds at entry: the prize that it leaves only a tab, or no room, gets its place
// beside the reels back as soon as it goes, rather than at the next rest of play.
void HousePrizeControl::lookAgainOnceBubblesGo(Theme& machine) {
    if (!iconUI_) return;
    iconUI_->stopActionsByTag(kBubbleWatchTag);
    if (!asTab_ && !leftOut_) return;
    const std::vector<Ref<Node>> bubbles = side::shownTappedTips(machine);
    if (bubbles.empty()) return;
    iconUI_->after(
        kBubbleLooksEvery,
        [this, found = Ref<Theme>(&machine), bubbles] {
            if (!found) return;
            const bool shows = std::ranges::any_of(
                bubbles, [](const Ref<Node>& bubble) { return bubble && bubble->parent() && bubble->isVisible(); });
            if (shows) return lookAgainOnceBubblesGo(*found);
            lookAgainAtSideWidgets(*found);
        },
        kBubbleWatchTag);
}

void HousePrizeControl::giveWayToEventWidgets(Theme& machine) {
    if (!iconUI_ || !giveWay_.tookRoom() || iconUI_->parent().get() != &machine) return;
    iconUI_->setVisible(false);
    leftOut_ = true;
    // They stand where they stood before it came, and the pass finds it room around them, or leaves it out.
    tabTookRoom_ = false;
    giveWay_.giveBack(machine);
    lookAgainAtSideWidgets(machine, SidesPass::Now);
    keepEventWidgetsBesideGonePanel(machine, {});
    keepEventIconsBesideReels(machine);
}

bool HousePrizeControl::standsAroundEventWidgets(Theme& machine) {
    if (!iconUI_ || iconUI_->parent().get() != &machine) return false;
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    if (!face) return false;
    const Vec2 at = icon.position();
    const double scale = icon.scaleX(), shift = icon.pageShift();
    const bool leftwards = icon.opensLeftwards(), tab = icon.isTabFace(), shown = icon.isVisible();
    using enum PrizeRoom::Form;
    using enum PrizeRoom::Loops;
    bool stands = false;
    for (const PrizeRoom::Form form : {Usual, Smaller, Tab})
        for (const PrizeRoom::Loops loops : {Count, PassUnder}) {
            if (stands) break;
            standOnTheSpot(icon, machine);
            stands =
                PrizeRoom(machine, icon, *face, PrizeRoom::LeftEventWidgets::Count, form, loops).find().has_value();
        }
    icon.setPosition(at);
    icon.setScale(scale);
    icon.setPageShift(shift);
    icon.setOpensLeftwards(leftwards);
    icon.setTabFace(tab);
    icon.setVisible(shown);
    return stands;
}

bool HousePrizeControl::makeDoForEventWidget(Theme& machine) {
    beforeMakingDo_.reset();
    if (!iconUI_ || !placed_ || asTab_ || leftOut_ || makingDo_ || !iconUI_->isVisible() ||
        iconUI_->parent().get() != &machine)
        return false;
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    if (!face) return false;
    const StoodBefore before{icon.position(), icon.scaleX(), icon.opensLeftwards(), makingDo_, madeDoForEventWidgets_};
    standOnTheSpot(icon, machine);
    const PrizeRoom room(machine, icon, *face, PrizeRoom::LeftEventWidgets::Count, PrizeRoom::Form::Smaller);
    const std::optional<Placement> place = room.find();
    if (!place || place->overReach) {
        icon.setPosition(before.position);
        icon.setScale(before.scale);
        icon.setOpensLeftwards(before.leftwards);
        return false;
    }
    standAt(icon, *place, room.faceInIcon(), room.pageRoom());
    keepTipOff(face->worldBox(), room.reels());
    beforeMakingDo_ = before;
    madeDoForEventWidgets_ = makingDo_ = true;
    return true;
}

void HousePrizeControl::standAsBeforeEventWidget() {
    if (!iconUI_ || !beforeMakingDo_) return;
    const StoodBefore before = *std::exchange(beforeMakingDo_, std::nullopt);
    iconUI_->setPosition(before.position);
    iconUI_->setScale(before.scale);
    iconUI_->setOpensLeftwards(before.leftwards);
    makingDo_ = before.makingDo;
    madeDoForEventWidgets_ = before.madeDo;
}

void HousePrizeControl::standAside() {
    if (!iconUI_) return;
    iconUI_->setVisible(false);
    leftOut_ = true;
    asTab_ = false;
}

bool HousePrizeControl::standAsSmallestTab(Theme& machine) {
    if (!iconUI_ || iconUI_->parent().get() != &machine) return false;
    HousePrizeIcon& icon = *iconUI_;
    const Ref<Node> face = icon.findControl("btn_bg");
    if (!face) return false;
    standOnTheSpot(icon, machine);
    const PrizeRoom room(machine, icon, *face, PrizeRoom::LeftEventWidgets::Count, PrizeRoom::Form::SmallestTab);
    const std::optional<Placement> place = room.find();
    asTab_ = place.has_value();
    leftOut_ = !asTab_;
    if (!place) {
        icon.setVisible(false);
        return false;
    }
    standAt(icon, *place, room.faceInIcon(), room.pageRoom());
    keepTipOff(face->worldBox(), room.reels());
    icon.setTabFace(true);
    return true;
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

std::optional<Rect> HousePrizeControl::iconBox() const {
    if (!iconUI_ || !placed_ || !iconUI_->isVisible()) return std::nullopt;
    return drawnWithoutPages(*iconUI_);
}

std::optional<Rect> HousePrizeControl::openPageRest() const {
    if (!iconUI_ || !placed_ || !iconUI_->isVisible()) return std::nullopt;
    return iconUI_->openPageRest();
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
    leftOut_ = false;
    madeDoForEventWidgets_ = false;
    tabTookRoom_ = false;
    blastTab_.reset();
    giveWay_.startVisit();
    openedByItself_ = false;
    pageWaiting_ = false;
    pageWaited_ = 0;
    tapWaiting_ = false;
    ++tapsHeld_;
    iconUI_ = theme.add<HousePrizeIcon>(
        {.position = housePrizePlace(theme.themeid).icon, .z = Theme::kSideWidgetZ, .name = "houseprize"});
    // The machine's own panels that the entry brings are there by the next frame, when the widgets beside the reels
    // find their room around the prize that came.
    lookAgainAtSideWidgets(theme);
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
    if (!firstShowDetail_ || pageWaiting_) return;
    // A page opening under the machine's help panel is one the player never sees: it waits until the panel is shut.
    if (const Ref<Node> machine = iconUI_->parent(); machine && helpPanelShown(*machine, *iconUI_, screenMiddle())) {
        pageWaiting_ = true;
        iconUI_->after(kPageLooksEvery, [this] {
            pageWaiting_ = false;
            openDetailOnce();
        });
        return;
    }
    // The page that opens by itself and the machine's passing tips would lie on one another: it waits for them.
    if (const Ref<Node> machine = iconUI_->parent();
        machine && pageWaited_ < kPageWaitsAtMost && passesOver(*machine, *iconUI_, openPageBox(*iconUI_))) {
        pageWaiting_ = true;
        iconUI_->after(kPageLooksEvery, [this] {
            pageWaiting_ = false;
            pageWaited_ += kPageLooksEvery;
            openDetailOnce();
        });
        return;
    }
    // A board the machine draws over the whole room, as a round restored at the entry, would cover it: it waits.
    if (!iconUI_->pageHasRoom()) return waitForPageRoom();
    // Its opening stores that the player has seen it, as a tap on the face during the waits does.
    iconUI_->showDetailPage();
    openedByItself_ = iconUI_->isDetailOpen();
}

void HousePrizeControl::waitForPageRoom() {
    pageWaiting_ = true;
    iconUI_->after(kPageLooksEvery, [this] {
        pageWaiting_ = false;
        openDetailOnce();
    });
}

// A board that comes over the whole room of the open page hides it where the player reads it: the page shuts, and one
// that opened by itself opens again once there is room.
void HousePrizeControl::shutPageWithoutRoom(HousePrizeIcon& icon) {
    if (!icon.isDetailOpen() || icon.pageHasRoom()) return;
    icon.hideDetailPage();
    if (!std::exchange(openedByItself_, false)) return;
    firstShowDetail_ = true;
    preferences().setInt(KEY_FIRST_SHOW_DETAIL, 1);
    if (!pageWaiting_) waitForPageRoom();
}

void HousePrizeControl::openDetailAtTap() {
    if (!iconUI_ || tapWaiting_) return;
    tapWaited_ = 0;
    openTappedPage();
}

// The help panel is read whole and shut first: a page under it would be cut where the player reads it. So is a board
// drawn over the page's whole room. A tap is held only a short while, so that the page never opens long after it.
void HousePrizeControl::openTappedPage() {
    if (!iconUI_) return;
    if (const Ref<Node> machine = iconUI_->parent();
        machine && (helpPanelShown(*machine, *iconUI_, screenMiddle()) || !iconUI_->pageHasRoom())) {
        if (tapWaited_ >= kTapWaitsAtMost) return;
        tapWaiting_ = true;
        iconUI_->after(kPageLooksEvery, [this, held = tapsHeld_] {
            if (held != tapsHeld_) return;
            tapWaiting_ = false;
            tapWaited_ += kPageLooksEvery;
            openTappedPage();
        });
        return;
    }
    iconUI_->showDetailPage();
}

void HousePrizeControl::touchedWhileTapHeld(Vec2 at) {
    if (!tapWaiting_ || !iconUI_) return;
    if (quor::containsPoint(at, iconUI_->control("btn_bg"))) return;
    const Ref<Node> machine = iconUI_->parent();
    const std::optional<Rect> panel = machine ? helpPanelAt(*machine, *iconUI_, screenMiddle()) : std::nullopt;
    if (panel && panel->contains(at)) return;
    tapWaiting_ = false;
    ++tapsHeld_;
}

void HousePrizeControl::saveTipStatus() {
    tipShown_ = true;
    preferences().setInt(KEY_SHOW_TIP, 1);
}

}
