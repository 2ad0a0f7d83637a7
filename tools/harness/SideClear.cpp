#include "harness/SideClear.h"

#include "Controllers/Events/EventIconControl.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "UI/Ads/AdsTreasureBox.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Events/EventScreens1.h"
#include "UI/Events/EventScreens4.h"
#include "UI/Events/EventScreens7.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Progress/HousePrizeIcon.h"
#include "UI/Quests/BlastThemeNode.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Quests/Event29Room.h"
#include "UI/Quests/QuestPanel.h"
#include "UI/Slot/SideRoom.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/NodeAtRest.h"
#include "UI/common/ShakyNodeAtRest.h"
#include "Utils/Stage.h"
#include "engine/Clipping.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Rest.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace tools {
namespace {

using namespace platform;

/// Below this opacity of its own, a widget's part is a faint sheen that what lies under it shows through.
constexpr int kFaint = 100;
/// A widget's rim may just touch a neighbour's.
constexpr double kTouch = 2;
/// A node's opacity when nothing shows through it.
constexpr int kOpaque = 255;
/// A node that the tablet's side bar covers by less than this share of its box only reaches under the bar by its rim.
constexpr double kMostlyHidden = 0.5;
/// How far short of the reels' edges a frame's upright or rail may end.
constexpr double kRim = 8;
/// A picture that covers this share of the machine's design is a backdrop.
constexpr double kBackdropShare = 0.3;

/// The quest's step dialogs are of its pad's class, but stand over a cover that dims the whole screen: dialogs that
/// the player answers, not a widget beside the reels.
bool isDimmedDialog(const Node& node) {
    return std::ranges::any_of(node.children(), [](const Ref<Node>& child) {
        return child->name() == "mask" && dynamic_cast<const ColorLayer*>(child.get()) && child->isVisible() &&
               child->opacity() > 0;
    });
}

/// What a node's class says of it for the check: the widget it is whatever it holds, and the kinds that the rest of the
/// naming asks about.
struct WidgetClass {
    const char* name = nullptr;
    bool vessel = false;
    bool questPanel = false;
    bool taskPad = false;
    bool missionIcon = false;
};

/// Worked out once for each class: every look asks it of every node, and a cast across the client's libraries compares
/// the names of the classes on its way.
WidgetClass widgetClassOf(const Node& node) {
    thread_local std::unordered_map<const std::type_info*, WidgetClass> known;
    const std::type_info* type = &typeid(node);
    if (const auto found = known.find(type); found != known.end()) return found->second;
    WidgetClass kind;
    if (dynamic_cast<const casino::ThemeRankIcon*>(&node))
        kind.name = "the cup";
    else if (dynamic_cast<const casino::HousePrizeIcon*>(&node))
        kind.name = "the house prize";
    else if (dynamic_cast<const casino::Star*>(&node))
        kind.name = "the stars";
    else if (dynamic_cast<const casino::EventThemePanel0*>(&node))
        kind.name = "the pool box";
    else if (dynamic_cast<const casino::AdsTreasureBox*>(&node))
        kind.name = "the ads box";
    else if (dynamic_cast<const casino::BlastThemeNode*>(&node))
        kind.name = "the blast node";
    else if (dynamic_cast<const casino::DailyMissionIcon*>(&node))
        kind.name = "the mission icon";
    else if (dynamic_cast<const casino::LadderPanel*>(&node))
        kind.name = "the box ladder";
    else if (dynamic_cast<const casino::EventIcon1*>(&node))
        kind.name = "the level challenge's icon";
    else if (dynamic_cast<const casino::EventLobbyIcon4*>(&node))
        kind.name = "the tournament's icon";
    else if (dynamic_cast<const casino::EventLobbyIcon7*>(&node))
        kind.name = "the dated pool's icon";
    else if (dynamic_cast<const casino::EventDataPanel*>(&node))
        kind.name = "the rank panel";
    kind.vessel = dynamic_cast<const casino::EventIconVesselInterface*>(&node) != nullptr;
    kind.questPanel = dynamic_cast<const casino::quest_panel::QuestPanel*>(&node) != nullptr;
    kind.taskPad = dynamic_cast<const casino::Event29TaskPad*>(&node) != nullptr;
    kind.missionIcon = dynamic_cast<const casino::DailyMissionIcon*>(&node) != nullptr;
    return known.emplace(type, kind).first->second;
}

/// What the widget is, or nothing for the machine's own nodes.
const char* sideWidgetName(const Node& node) {
    const WidgetClass kind = widgetClassOf(node);
    if (kind.name) return kind.name;
    const Node* parent = node.parent().get();
    // Any other event's icon takes its turn in a holder.
    if (parent && widgetClassOf(*parent).vessel) return "an event's icon";
    if (kind.questPanel && !isDimmedDialog(node)) return "the quest's pad";
    if (kind.taskPad) return "the new player's pad";
    // The mission's hint stands in the column above its icon, apart from it.
    if (node.name() == "hint" && parent && widgetClassOf(*parent).missionIcon) return "the mission's hint";
    return nullptr;
}

bool isSideWidget(const Node& node) {
    return sideWidgetName(node) != nullptr;
}

/// Lights, which add to what is under them, hide nothing.
bool isShowing(const Node& node) {
    return node.isVisible() && node.opacity() > 0 && node.blend() != Blend::Additive;
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    const double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

/// Below this alpha a pixel is taken as clear.
constexpr int kClearAlpha = 8;

/// What a picture's pixels say of it, found in one decoding: the share of its width and height, from its left and its
/// foot, that its opaque pixels cover (nothing for a file that does not decode or a sheet's frame), and whether every
/// pixel is clear.
struct PixelLook {
    std::optional<Rect> share;
    bool blank = false;
};

PixelLook pixelLook(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, PixelLook, std::less<>> known;
    if (name.empty() || name.front() == '#') return {};
    const std::lock_guard lock(guard);
    if (const auto found = known.find(name); found != known.end()) return found->second;
    PixelLook look;
    if (const std::optional<std::string> bytes = files().read(name))
        if (const std::optional<Image> image = Image::decode(*bytes); image && !image->empty()) {
            int left = image->width(), right = -1, top = image->height(), bottom = -1;
            look.blank = true;
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x) {
                    const int alpha = image->at(x, y).a;
                    if (alpha != 0) look.blank = false;
                    if (alpha > kClearAlpha) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
                }
            const double width = image->width(), height = image->height();
            // Rows run down from the top, as the world's y runs up.
            if (right >= 0)
                look.share = Rect{left / width, (height - 1 - bottom) / height, (right + 1 - left) / width,
                                  (bottom + 1 - top) / height};
            else
                look.share = Rect{};
        }
    known.emplace(name, look);
    return look;
}

std::optional<Rect> opaqueShare(const std::string& name) {
    return pixelLook(name).share;
}

/// The part of a node's world box that it draws: for a picture, what its opaque pixels cover, as its clear margins
/// show nothing. A button takes taps over its whole box, unless only what it shows is asked for.
Rect drawnBox(const Node& node, bool buttonsWhole = true) {
    const NodeInfo info = node.describe();
    if (info.picture.empty() || (info.text && !info.text->empty()) ||
        (buttonsWhole && dynamic_cast<const Button*>(&node)))
        return node.worldBox();
    std::optional<Rect> share = opaqueShare(info.picture);
    if (!share) return node.worldBox();
    if (share->width <= 0 || share->height <= 0) return {};
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->isFlippedX()) share->x = 1 - share->right();
        if (sprite->isFlippedY()) share->y = 1 - share->top();
    }
    const Rect local = node.localBox();
    return node.toWorldTransform().apply(Rect{local.x + share->x * local.width, local.y + share->y * local.height,
                                              share->width * local.width, share->height * local.height});
}

/// A plain holder, or a button with neither picture nor title that only takes taps, shows nothing of its own: only its
/// children are seen. A sweep of light laid faintly over a widget leaves what is under it in sight too.
bool drawsOwnBox(const Node& node) {
    // A layout names its file, but only holds what it lays out.
    if (typeid(node) == typeid(Node) || dynamic_cast<const Layout*>(&node) || node.opacity() < kFaint) return false;
    const NodeInfo info = node.describe();
    return !info.picture.empty() || (info.text && !info.text->empty());
}

/// What the widget draws: the union of its shown parts that have a size.
void drawn(const Node& node, Rect& box, bool whole = false, bool buttonsWhole = true) {
    for (const Ref<Node>& child : node.children()) {
        if (!isShowing(*child) || isSideWidget(*child)) continue;
        if (child->width() > 0 && child->height() > 0 && drawsOwnBox(*child))
            if (const Rect part = whole ? child->worldBox() : drawnBox(*child, buttonsWhole);
                part.width > 0 && part.height > 0)
                box = unite(box, part);
        drawn(*child, box, whole, buttonsWhole);
    }
}

/// A node that plays by itself without end, as a sparkle on a loop does: one whose actions end comes to rest, and is
/// measured there.
bool loops(const Node& node) {
    return node.actionCount() > 0 && !restOf(node);
}

/// The cup's ball stands over a picture that plays from the entry on, as over the backdrop: the game's own rule, for
/// pictures only, and only while the picture plays on. A text or a button under it is still read or tapped.
bool passesUnder(const Node& widget, const Node& mine) {
    const NodeInfo info = mine.describe();
    const bool picture = !info.picture.empty() && !(info.text && !info.text->empty());
    return dynamic_cast<const casino::ThemeRankIcon*>(&widget) && picture && casino::passesUnderTheCup(mine) &&
           loops(mine);
}

/// Where each shown node of the scene stands in drawing order. A look asks it of few nodes but walks thousands, so
/// they are kept in one list sorted by node rather than one allocation each.
class DrawingOrder {
public:
    using Entry = std::pair<const Node*, size_t>;

    explicit DrawingOrder(Node& scene) {
        scene.walk([this](const Node& node) { entries_.emplace_back(&node, entries_.size()); });
        std::ranges::sort(entries_, {}, &Entry::first);
    }

    /// The node's entry, or `end()` for one not shown.
    const Entry* find(const Node* node) const {
        const auto found = std::ranges::lower_bound(entries_, node, {}, &Entry::first);
        return found != entries_.end() && found->first == node ? &*found : end();
    }
    const Entry* end() const { return nullptr; }

private:
    std::vector<Entry> entries_;
};

bool covers(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.origin()) && outer.contains({inner.right(), inner.top()});
}

/// A machine's dialog stretches its shadow over the whole screen: a widget drawn under that shadow is dimmed with the
/// rest of the machine, and the dialog's page over it hides nothing of the machine's.
bool underDialogsShadow(const Node& widget, const Rect& box, const Node& mine, const DrawingOrder& order) {
    const auto at = [&order](const Node& node) {
        const auto found = order.find(&node);
        return found == order.end() ? std::optional<size_t>() : found->second;
    };
    const std::optional<size_t> widgetAt = at(widget);
    if (!widgetAt) return false;
    for (const Node* up = &mine; up; up = up->parent().get())
        for (const Ref<Node>& child : up->children())
            if (child->name() == "shadow" && child->isVisibleInTree() && child->opacity() > 0 &&
                covers(child->worldBox(), box) && at(*child) > widgetAt)
                return true;
    return false;
}

class Drawing;

struct Found {
    Ref<Node> node;
    Rect box;
    /// The widget that holds this one, whose part it may touch.
    const Node* holder = nullptr;
    /// What a widget shows, its buttons' clear margins left out: over the machine's pictures and texts they hide
    /// nothing, and take no tap that those would.
    Rect seen{};
    /// Shown by the reels' animation layer over the cells: a win's animation, a text on a cell.
    bool overCells = false;
    /// Such a picture's pixels where it rests: a round glow's clear corners past the reels show nothing.
    std::shared_ptr<const Drawing> drawing;
    /// Shown for a while before it takes itself away, as a tip or a burst of light is.
    bool passing = false;
};

/// A tablet's side bar draws its picture over the machine beside the last reel, where a wild held there reaches past
/// its cell: what the bar covers of that rim is hidden, and a widget on the bar meets nothing of it there. A button
/// under the bar still loses its taps, and a panel that stands mostly under the bar is itself hidden, so both count.
bool underSideBar(const casino::Theme& machine, const Rect& meeting, const Found& mine, const DrawingOrder& order) {
    const Ref<casino::PadBar> bar = machine.padBar;
    if (!bar || !bar->isVisibleInTree() || bar->opacity() < kOpaque) return false;
    if (dynamic_cast<const Button*>(mine.node.get())) return false;
    const auto barAt = order.find(bar.get()), mineAt = order.find(mine.node.get());
    if (barAt == order.end() || mineAt == order.end() || barAt->second < mineAt->second) return false;
    const Rect barBox = drawnBox(static_cast<const Node&>(*bar));
    const Rect hidden = intersection(barBox, mine.box);
    const bool rimOnly = hidden.width * hidden.height < kMostlyHidden * mine.box.width * mine.box.height;
    return rimOnly && covers(barBox, meeting);
}

/// A rank panel that the player shut slides out of sight past whatever stands in its way: it no longer stands
/// anywhere.
bool isLeaving(const Node& node) {
    const auto* panel = dynamic_cast<const casino::EventDataPanel*>(&node);
    return panel && !panel->isOpen();
}

/// Whether the node or one that holds it is on its way to another place or size.
bool isMoving(const Node& node) {
    for (const Node* up = &node; up; up = up->parent().get())
        if (const std::optional<NodeRest> rest = restOf(*up);
            rest && (rest->position != up->position() || rest->scale != Vec2{up->scaleX(), up->scaleY()}))
            return true;
    return false;
}

/// Whether the widget is on its way out of sight with what holds it, as the footer's are when a round hides the footer:
/// it passes over what lies on its way, and stands nowhere.
bool slidesOutOfSight(Node& widget) {
    for (Ref<Node> up(&widget); up; up = up->parent())
        if (const std::optional<NodeRest> rest = restOf(*up); rest && rest->position != up->position()) {
            const casino::NodeAtRest still(*up, rest);
            Rect box = widget.children().empty() ? drawnBox(widget) : Rect{};
            drawn(widget, box);
            const Size screen = casino::quor::winSize();
            return box.width > 0 && !box.intersects({0, 0, screen.width, screen.height});
        }
    return false;
}

/// With `steady`, a widget on its way elsewhere, as a panel sliding open is, is passed over: between the looks at
/// rest it stands nowhere yet.
void findWidgets(const Node& node, std::vector<Found>& widgets, const Node* holder = nullptr, bool steady = false) {
    for (const Ref<Node>& child : node.children()) {
        if (!isShowing(*child)) continue;
        if (!isSideWidget(*child)) {
            findWidgets(*child, widgets, holder, steady);
            continue;
        }
        if (isLeaving(*child) || (steady && isMoving(*child)) || slidesOutOfSight(*child)) continue;
        // A picture alone, as a hint is, draws itself.
        Rect box = child->children().empty() ? drawnBox(*child) : Rect{};
        Rect seen = child->children().empty() ? drawnBox(*child, false) : Rect{};
        drawn(*child, box);
        drawn(*child, seen, false, false);
        if (box.width > 0 && box.height > 0) widgets.push_back({child, box, holder, seen});
        findWidgets(*child, widgets, child.get(), steady);
    }
}

/// What the widgets may stand on, by what the machine draws rather than by where the widgets are placed: the
/// backdrop and the reels' frame, which lie under the reels (a picture that reaches over the middle of the shown
/// reels), the frame's uprights and rails that run along the reels' whole height or width, bands across the whole
/// screen, pictures that cover a good share of it, and the side pictures. What
/// the machine writes is always read.
/// `looping`: the node plays by itself without end.
bool isScenery(const Node& node, bool looping, const Rect& box, const Rect& reels, double designWidth) {
    const NodeInfo info = node.describe();
    if (info.text && !info.text->empty()) return false;
    const std::string& picture = info.picture;
    if (picture.ends_with("back_left.png") || picture.ends_with("back_right.png")) return true;
    // A picture that plays by itself on a loop, as a flash of light does, and a figure that moves on and on are the
    // machine's backdrop coming alive.
    if (looping && !dynamic_cast<const Button*>(&node)) return true;
    for (const Node* up = &node; up; up = up->parent().get())
        if (const auto* clip = dynamic_cast<const Clip*>(up); clip && !clip->animation().empty()) return true;
    // A backdrop's band runs across the machine's whole design, as wide as a phone shows it; a feature's backdrop may
    // stand in halves, each a good share of the screen. Neither needs the reels to show, as while their cells have
    // rolled out of the window.
    const bool band = box.width >= designWidth - kRim;
    const double design = designWidth * designWidth * casino::quor::resSize.height / casino::quor::resSize.width;
    const bool backdrop = box.width * box.height >= design * kBackdropShare;
    if (band || backdrop) return true;
    if (reels.width <= 0 || reels.height <= 0) return false;
    const Vec2 middle{reels.x + reels.width / 2, reels.y + reels.height / 2};
    const bool under = box.x <= middle.x && box.right() >= middle.x && box.y <= middle.y && box.top() >= middle.y;
    const bool upright = box.y <= reels.y + kRim && box.top() >= reels.top() - kRim && box.width < reels.width / 2;
    const bool rail = box.x <= reels.x + kRim && box.right() >= reels.right() - kRim && box.height < reels.height / 2;
    return under || upright || rail;
}

/// A picture's pixels, decoded once; nothing for a sheet's frame or a file that does not decode.
const Image* pictureOf(const std::string& name) {
    static std::mutex guard;
    static std::map<std::string, std::optional<Image>, std::less<>> known;
    if (name.empty() || name.front() == '#') return nullptr;
    const std::lock_guard lock(guard);
    auto found = known.find(name);
    if (found == known.end()) {
        std::optional<Image> image;
        if (const std::optional<std::string> bytes = files().read(name)) image = Image::decode(*bytes);
        if (image && image->empty()) image.reset();
        found = known.emplace(name, std::move(image)).first;
    }
    return found->second ? &*found->second : nullptr;
}

/// What a shown part draws at each point of the world: a text its whole box, a picture its pixels.
class Drawing {
public:
    explicit Drawing(const Node& node)
        : node_(node), image_(pictureOf(node.describe().picture)), fromWorld_(node.toWorldTransform().inverse()) {
        const NodeInfo info = node.describe();
        if (info.text && !info.text->empty()) image_ = nullptr;
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
            flipped_ = {sprite->isFlippedX(), sprite->isFlippedY()};
    }

    /// 0 to 255, the part's own opacity taken in; a part whose pixels are not known draws its whole box.
    int alphaAt(Vec2 point) const { return pixelAt(point) * node_.opacity() / kOpaque; }

    /// Whether its picture shows at a point, however far it has faded in: a part that fades in is met where it rests.
    bool showsAt(Vec2 point) const { return pixelAt(point) > kClearAlpha; }

private:
    int pixelAt(Vec2 point) const {
        if (!fromWorld_) return 0;
        const Vec2 local = fromWorld_->apply(point);
        const Rect box = node_.localBox();
        if (!box.contains(local) || box.width <= 0 || box.height <= 0) return 0;
        if (!image_) return kOpaque;
        double across = local.x / box.width, up = local.y / box.height;
        if (flipped_.first) across = 1 - across;
        if (flipped_.second) up = 1 - up;
        // Rows run down from the top, as the world's y runs up.
        const int x = std::clamp(static_cast<int>(across * image_->width()), 0, image_->width() - 1);
        const int y = std::clamp(static_cast<int>((1 - up) * image_->height()), 0, image_->height() - 1);
        return image_->at(x, y).a;
    }

    const Node& node_;
    const Image* image_;
    std::optional<Transform> fromWorld_;
    std::pair<bool, bool> flipped_{};
};

/// Whether a part shows anything within `area` of the world, sampled a point apart, a sliver at its middle.
bool showsWithin(const Drawing& part, const Rect& area) {
    const double fromX = area.x + std::min(0.5, area.width / 2), fromY = area.y + std::min(0.5, area.height / 2);
    for (double y = fromY; y < area.top(); ++y)
        for (double x = fromX; x < area.right(); ++x)
            if (part.showsAt({x, y})) return true;
    return false;
}

/// A picture drawn over a widget hides what it covers where its pixels are at least this opaque; a widget's faint halo
/// under it is no part that a player misses.
constexpr int kHides = 128;

/// The part of `part` that the scenery's picture `cover`, drawn after it, hides: the box of the points where both
/// draw, sampled a point apart.
Rect hiddenBy(const Node& part, const Rect& partBox, const Found& cover) {
    const Rect both = intersection(partBox, cover.box);
    if (both.width <= kTouch || both.height <= kTouch) return {};
    const Drawing under(part), over(*cover.node);
    Rect hidden;
    for (double y = std::floor(both.y) + 0.5; y < both.top(); ++y)
        for (double x = std::floor(both.x) + 0.5; x < both.right(); ++x)
            if (const Vec2 point{x, y};
                both.contains(point) && under.alphaAt(point) >= kHides && over.alphaAt(point) >= kHides)
                hidden = unite(hidden, Rect{x - 0.5, y - 0.5, 1, 1});
    return hidden;
}

/// The shown parts of a widget that draw, as `drawn` takes them, each with the box of what it draws.
void drawnParts(const Node& node, std::vector<std::pair<const Node*, Rect>>& parts) {
    for (const Ref<Node>& child : node.children()) {
        if (!isShowing(*child) || isSideWidget(*child)) continue;
        if (child->width() > 0 && child->height() > 0 && drawsOwnBox(*child))
            if (const Rect box = drawnBox(*child, false); box.width > 0 && box.height > 0)
                parts.emplace_back(child.get(), box);
        drawnParts(*child, parts);
    }
}

/// A picture whose every pixel is clear, as a machine's blank stand-in for art that its stage has painted in, draws
/// nothing. Sheet frames are taken as drawn.
bool isBlankPicture(const std::string& name) {
    return pixelLook(name).blank;
}

/// A node's clip area in the world, for its children. A stencil shows them only where it is drawn (no machine turns
/// one inside out).
std::optional<Rect> worldClip(const Node& node) {
    if (const auto* stencil = dynamic_cast<const ClipStencil*>(&node); stencil && stencil->stencil()) {
        Rect shape = stencil->stencil()->worldBox();
        drawn(*stencil->stencil(), shape, true);
        return shape;
    }
    const std::optional<Rect> area = node.clipArea();
    if (!area) return std::nullopt;
    const Vec2 low = node.toWorld(area->origin()), high = node.toWorld({area->right(), area->top()});
    return Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

/// The machine's own pictures, texts and buttons, outside its cells, its side widgets and the tablet's bar. What a clip
/// cuts off is not drawn.
double designWidth(const casino::Theme& machine) {
    return machine.toWorld({casino::quor::resSize.width, 0}).x - machine.toWorld({}).x;
}

/// What the machine shows: what the widgets meet, and the scenery's pictures, which hide a widget drawn under them.
struct MachineParts {
    std::vector<Found> own;
    std::vector<Found> scenery;
};

/// A node that takes itself away once its actions end, but stands where it is until then, as a tip that shows for a
/// few seconds and fades: not one that slides, grows or turns away.
bool showsUntilItGoes(const Node& node, const NodeRest& rest) {
    return rest.removed && rest.position == node.position() && rest.scale == Vec2{node.scaleX(), node.scaleY()} &&
           rest.rotation == node.rotation();
}

/// Which of the machine's nodes a walk keeps, by what passes.
enum class Passing : unsigned char {
    /// All of them.
    Any,
    /// Only what takes itself away after a while, and what it holds.
    Only,
    /// All, within a node that passes so.
    Within,
};

/// With `overCells`, the nodes lie on the reels' animation layer: what they show over the cells counts as the reels
/// do, never as scenery.
void findOwn(const Node& node, const casino::Theme& machine, const Rect& reels, MachineParts& parts,
             std::optional<Rect> clip = std::nullopt, bool overCells = false, Passing passing = Passing::Any) {
    for (const Ref<Node>& child : node.children()) {
        Node& next = *child;
        // A panel that slides, fades or grows in is measured where it comes to rest; one that moves away and takes
        // itself out at the end stands nowhere, and one that shows a while before it goes stands where it is.
        const std::optional<NodeRest> rest = restOf(next);
        const bool goes = rest && showsUntilItGoes(next, *rest);
        if (rest && rest->removed && !goes) continue;
        const casino::NodeAtRest still(next, goes ? std::nullopt : rest);
        const bool cells = machine.spinLayer && &next == machine.spinLayer->node.get();
        const bool animation = machine.spinLayer && &next == machine.spinLayer->animateNode.get();
        // The box ladder's game is laid on the machine while it is played, but it is the event's, not the machine's.
        const bool ladderGame = dynamic_cast<const casino::LadderGame*>(&next) != nullptr;
        if (!isShowing(next) || cells || ladderGame || isSideWidget(next) ||
            &next == static_cast<const Node*>(machine.padBar.get()))
            continue;
        const NodeInfo info = next.describe();
        const bool layout = dynamic_cast<const Layout*>(&next) != nullptr;
        const bool drawsItself =
            (info.text && !info.text->empty()) || (!layout && !info.picture.empty() && !isBlankPicture(info.picture));
        const bool button = dynamic_cast<const Button*>(&next) != nullptr;
        std::optional<Rect> inner = worldClip(next);
        if (inner && clip) inner = intersection(*inner, *clip);
        if (!inner) inner = clip;
        // What the machine lays under the reels is known by its whole box; what it draws meets the widgets.
        const Rect whole = inner ? intersection(next.worldBox(), *inner) : next.worldBox();
        const Rect box = inner ? intersection(drawnBox(next), *inner) : drawnBox(next);
        const bool passes = goes || passing == Passing::Within;
        if ((drawsItself || button) && box.width > 0 && box.height > 0 && (passing != Passing::Only || goes)) {
            const bool scenery =
                !overCells && isScenery(next, next.actionCount() > 0 && !rest, whole, reels, designWidth(machine));
            // A button on the layer takes taps over its whole box.
            const auto drawing = overCells && !button ? std::make_shared<const Drawing>(next) : nullptr;
            (scenery ? parts.scenery : parts.own)
                .push_back({.node = child, .box = box, .overCells = overCells, .drawing = drawing, .passing = passes});
        }
        findOwn(next, machine, reels, parts, inner, overCells || animation, passes ? Passing::Within : passing);
    }
}

Rect inset(const Rect& box, double by) {
    return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by};
}

/// What the reels' animation layer draws, part by part.
void figuresDrawn(const Node& node, std::vector<Rect>& boxes) {
    for (const Ref<Node>& child : node.children()) {
        if (!isShowing(*child)) continue;
        if (drawsOwnBox(*child))
            if (const Rect part = drawnBox(*child); part.width > 0 && part.height > 0) boxes.push_back(part);
        figuresDrawn(*child, boxes);
    }
}

/// A cell's place in its column, in the world.
Rect cellPlace(const casino::Theme& machine, const casino::ReelCell& cell) {
    const Vec2 middle = cell.position(), half{machine.getColWidth() / 2, machine.getColHeight() / 2};
    const Vec2 low = cell.parent()->toWorld(middle - half), high = cell.parent()->toWorld(middle + half);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// What a shown cell takes of the reels. It counts whole: the next symbol to land in it may fill what this one leaves
/// clear. A win's figure that plays where the machine hid the cell's symbol is what the player sees of the reels there:
/// the cell counts by its place.
Rect cellShown(const casino::Theme& machine, const casino::ReelCell& cell, const std::vector<Rect>& figures) {
    Rect box = cell.worldBox();
    drawn(cell, box, true);
    if (box.width > 0 && box.height > 0) return box;
    const Rect place = cellPlace(machine, cell);
    const bool played =
        std::ranges::any_of(figures, [&](const Rect& figure) { return inset(place, kTouch).intersects(figure); });
    return played ? place : box;
}

/// Where the reels show: the shown cells, within the window that the reels' grid takes.
Rect reelsShown(const casino::Theme& machine) {
    Rect shown;
    if (!machine.spinLayer || !isShowing(*machine.spinLayer)) return shown;
    const casino::SpinLayer& layer = *machine.spinLayer;
    const Vec2 low = layer.toWorld({}), high = layer.toWorld({machine.getWidth(), machine.getHeight()});
    const Rect window{low.x, low.y, high.x - low.x, high.y - low.y};
    std::vector<Rect> figures;
    if (layer.animateNode && isShowing(*layer.animateNode)) figuresDrawn(*layer.animateNode, figures);
    for (const Ref<casino::ReelColumn>& column : layer.spins) {
        if (!column || !column->isVisibleInTree()) continue;
        for (const Ref<casino::ReelCell>& cell : column->cells) {
            if (!cell || !cell->isVisibleInTree()) continue;
            const Rect box = cellShown(machine, *cell, figures);
            if (box.width > 0 && box.height > 0 && box.intersects(window))
                shown = unite(shown, intersection(box, window));
        }
    }
    return shown;
}

std::string pathOf(const Node& node, const Node& top) {
    std::string path = node.name().empty() ? std::string(node.describe().kind) : node.name();
    for (Ref<Node> up = node.parent(); up && up.get() != &top; up = up->parent())
        if (!up->name().empty()) path.insert(0, "/").insert(0, up->name());
    return path;
}

std::string text(const Rect& box) {
    return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", box.x, box.y, box.width, box.height);
}

/// The parts of a widget that draw, each with the box of what it draws.
std::vector<std::pair<const Node*, Rect>> partsOf(const Found& widget) {
    std::vector<std::pair<const Node*, Rect>> parts;
    if (widget.node->children().empty()) parts.emplace_back(widget.node.get(), drawnBox(*widget.node, false));
    drawnParts(*widget.node, parts);
    return parts;
}

/// A burst of light or a tip that passes is round or rimmed: it meets a widget only where both draw.
bool drawsOver(const Found& widget, const Found& mine) {
    for (const auto& [part, box] : partsOf(widget))
        if (const Rect both = hiddenBy(*part, box, mine); both.width > kTouch && both.height > kTouch) return true;
    return false;
}

/// What a picture of the machine's, drawn after the widget's `parts`, hides of them; nothing for a text or a dialog's
/// page over its shadow, which covers the widget as it dims the rest of the machine.
Rect hiddenUnderPicture(const Found& widget, const std::vector<std::pair<const Node*, Rect>>& parts, const Found& cover,
                        const DrawingOrder& order) {
    const auto coverAt = order.find(cover.node.get());
    const NodeInfo info = cover.node->describe();
    if (coverAt == order.end() || info.picture.empty() || (info.text && !info.text->empty()) ||
        underDialogsShadow(*widget.node, widget.box, *cover.node, order))
        return {};
    Rect hidden;
    for (const auto& [part, box] : parts)
        if (const auto partAt = order.find(part); partAt != order.end() && partAt->second < coverAt->second)
            if (const Rect under = hiddenBy(*part, box, cover); under.width > 0 && under.height > 0)
                hidden = unite(hidden, under);
    return hidden;
}

/// Where the machine's scenery, drawn after a widget, covers it: the reels' frame laid over the widget's edge hides
/// what stands under its rim, though the widget stands clear of what the machine writes.
std::vector<std::string> coveredWidgets(const std::vector<Found>& widgets, const std::vector<Found>& scenery,
                                        const casino::Theme& machine, const DrawingOrder& order) {
    std::vector<std::string> meetings;
    for (const Found& widget : widgets) {
        const std::vector<std::pair<const Node*, Rect>> parts = partsOf(widget);
        for (const Found& cover : scenery)
            if (const Rect hidden = hiddenUnderPicture(widget, parts, cover, order);
                hidden.width > kTouch && hidden.height > kTouch)
                meetings.push_back(fmt::format(
                    "{} {} meets {} \"\" {} drawn over it ({})", sideWidgetName(*widget.node), text(widget.box),
                    pathOf(*cover.node, machine), text(hidden), cover.node->describe().picture));
    }
    return meetings;
}

using Cuts = std::vector<std::pair<const Node*, Rect>>;

void addCut(Cuts& cuts, const Node& cover, const Rect& cut) {
    auto found = std::ranges::find(cuts, &cover, &Cuts::value_type::first);
    if (found == cuts.end()) found = cuts.insert(cuts.end(), {&cover, Rect{}});
    found->second = unite(found->second, cut);
}

/// What the parts of a figure, as they stand now, hide of the page's `parts`, drawn before them; a faint part hides
/// nothing.
void figureCuts(const Node& figure, const Found& prize, const Cuts& parts, const DrawingOrder& order, Cuts& cuts) {
    for (const Ref<Node>& child : figure.children()) {
        if (!isShowing(*child) || child->displayedOpacity() < kHides) continue;
        if (drawsOwnBox(*child))
            if (const Rect box = drawnBox(*child, false); box.width > 0 && box.height > 0)
                if (const Rect cut = hiddenUnderPicture(prize, parts, {.node = child, .box = box}, order);
                    cut.width > kTouch && cut.height > kTouch)
                    addCut(cuts, *child, cut);
        figureCuts(*child, prize, parts, order, cuts);
    }
}

/// The figures of the machine's that play in once and then stay, each as its last frame leaves it: one that plays and
/// goes passes over the page, but one that stays cuts what the player reads there from then on. Looked at apart from
/// the page's own placing, which must count them too.
void addStayingFigures(Node& node, const Found& prize, const Cuts& parts, const DrawingOrder& order, Cuts& cuts) {
    for (const Ref<Node>& child : node.children()) {
        if (!isShowing(*child) || isSideWidget(*child)) continue;
        const auto* figure = dynamic_cast<const Clip*>(child.get());
        const std::optional<NodeRest> rest = restOf(*child);
        if (!figure || !figure->playsToAnEnd()) {
            addStayingFigures(*child, prize, parts, order, cuts);
            continue;
        }
        if (figure->goesWhenPlayed() || (rest && rest->removed)) continue;
        const casino::NodeAtRest still(*child, rest);
        figure->poseAtTheEnd();
        figureCuts(*child, prize, parts, order, cuts);
        figure->poseAsItPlays();
    }
}

/// Whether the picture is part of a figure that plays once and takes itself away, as a burst where a symbol lands: it
/// passes over the page as over the rest of the machine, the way the page's own placing takes it.
bool inPassingFigure(const Node& picture) {
    for (const Node* node = &picture; node; node = node->parent().get()) {
        const auto* figure = dynamic_cast<const Clip*>(node);
        if (figure && figure->playsToAnEnd() && figure->goesWhenPlayed()) return true;
    }
    return false;
}

/// What the machine's pictures that this look found, drawn after the page's `parts`, hide of the page at `box`; a
/// faint or passing one hides nothing.
void addMachinePicturesOver(const Found& prize, const Cuts& parts, const Rect& box, const MachineParts& machineParts,
                            const DrawingOrder& order, Cuts& cuts) {
    for (const std::vector<Found>* covers : {&machineParts.own, &machineParts.scenery})
        for (const Found& cover : *covers) {
            if (cover.node->displayedOpacity() < kHides || inPassingFigure(*cover.node)) continue;
            const Rect cut = intersection(hiddenUnderPicture(prize, parts, cover, order), box);
            if (cut.width > kTouch && cut.height > kTouch) addCut(cuts, *cover.node, cut);
        }
}

/// The house prize's page lies over whatever stands where it opens, as a dialog does: a picture of the machine's drawn
/// after it, as a jackpot bar at a higher z, cuts what the player reads on it. The page is judged where it comes to
/// rest, sliding open too, against what the page's own placing keeps it off, against the machine's pictures that this
/// look finds drawn over it by its own walk, so that one the placing passes over is still seen, and against the
/// figures that stay.
std::vector<std::string> pageUnderPictures(const std::vector<Found>& widgets, casino::Theme& machine,
                                           const MachineParts& machineParts, const DrawingOrder& order) {
    std::vector<std::string> lines;
    for (const Found& widget : widgets) {
        const auto* prize = dynamic_cast<const casino::HousePrizeIcon*>(widget.node.get());
        // One sliding shut goes back behind the icon's face.
        if (!prize || !prize->isDetailOpen()) continue;
        const Ref<Node> page = widget.node->findDescendant("panel_desc");
        if (!page || !page->isVisibleInTree()) continue;
        const casino::NodeAtRest still(*page, restOf(*page));
        const Rect box = casino::side::drawnParts(*page);
        Cuts hidden;
        for (const casino::side::HidingPart& part : casino::side::picturesOverPage(machine, *widget.node, box))
            addCut(hidden, *part.picture, intersection(part.box, box));
        Cuts parts;
        drawnParts(*page, parts);
        addMachinePicturesOver(widget, parts, box, machineParts, order, hidden);
        addStayingFigures(machine, widget, parts, order, hidden);
        for (const auto& [cover, cut] : hidden)
            // Named apart from the page that slides over the machine, which a layout asks for.
            lines.push_back(fmt::format("the house prize's open page {} meets {} \"\" {} drawn over it ({})", text(box),
                                        pathOf(*cover, machine), text(cut), cover->describe().picture));
    }
    return lines;
}

/// The open page lies over the widgets beside it as over the machine: one drawn after it, as an event icon in the
/// column it opens over, hides what the player reads or the page's close button.
std::vector<std::string> pageUnderWidgets(const std::vector<Found>& widgets, const DrawingOrder& order) {
    std::vector<std::string> lines;
    for (const Found& widget : widgets) {
        const auto* prize = dynamic_cast<const casino::HousePrizeIcon*>(widget.node.get());
        if (!prize || !prize->isDetailOpen()) continue;
        const Ref<Node> page = widget.node->findDescendant("panel_desc");
        const auto prizeAt = order.find(widget.node.get());
        if (!page || !page->isVisibleInTree() || prizeAt == order.end()) continue;
        const casino::NodeAtRest still(*page, restOf(*page));
        const Rect box = casino::side::drawnParts(*page);
        for (const Found& other : widgets) {
            const auto otherAt = order.find(other.node.get());
            if (other.node == widget.node || other.holder == widget.node.get() || otherAt == order.end() ||
                otherAt->second < prizeAt->second || !inset(box, kTouch).intersects(other.box))
                continue;
            lines.push_back(fmt::format("the house prize's open page {} meets {} {} drawn over it", text(box),
                                        sideWidgetName(*other.node), text(other.box)));
        }
    }
    return lines;
}

template <class T>
const T* firstOf(const platform::Node& node) {
    for (const platform::Ref<platform::Node>& child : node.children()) {
        if (const auto* found = dynamic_cast<const T*>(child.get())) return found;
        if (const T* below = firstOf<T>(*child)) return below;
    }
    return nullptr;
}

/// Whether `over` is the house prize with its page shown, drawn after `under`: the page lies over it.
bool pageDrawnOver(const Found& over, const Found& under, const DrawingOrder& order) {
    const auto* prize = dynamic_cast<const casino::HousePrizeIcon*>(over.node.get());
    const Ref<Node> page = prize ? prize->findDescendant("panel_desc") : Ref<Node>();
    const auto overAt = order.find(over.node.get()), underAt = order.find(under.node.get());
    return page && page->isVisibleInTree() && overAt != order.end() && underAt != order.end() &&
           overAt->second > underAt->second;
}

/// The widgets that meet the reels, and those over each other.
void meetingsBesideTheReels(const std::vector<Found>& widgets, const Rect& reels, const DrawingOrder& order,
                            std::vector<std::string>& meetings) {
    for (const Found& widget : widgets)
        if (reels.width > 0 && reels.height > 0 && inset(widget.box, kTouch).intersects(reels))
            meetings.push_back(
                fmt::format("{} {} meets the reels {}", sideWidgetName(*widget.node), text(widget.box), text(reels)));
    // Two widgets over each other cover one another as surely as a widget covers a text.
    for (size_t first = 0; first < widgets.size(); ++first)
        for (size_t second = first + 1; second < widgets.size(); ++second)
            if (widgets[first].holder != widgets[second].node.get() &&
                widgets[second].holder != widgets[first].node.get() &&
                inset(widgets[first].box, kTouch).intersects(widgets[second].box)) {
                // The page drawn over a widget is named first, as it lies over whatever stands where it opens.
                const bool swap = pageDrawnOver(widgets[second], widgets[first], order);
                const Found& one = swap ? widgets[second] : widgets[first];
                const Found& other = swap ? widgets[first] : widgets[second];
                meetings.push_back(fmt::format("{} {} meets {} {}", sideWidgetName(*one.node), text(one.box),
                                               sideWidgetName(*other.node), text(other.box)));
            }
}

/// The house prize's detail page opens by itself over the machine once, and whenever the player taps the prize; its
/// first-level-up tip shows once, at a level gained: the check names them apart from the prize's bar beside the reels.
std::string naming(std::string line) {
    const platform::Ref<platform::Node> scene = platform::engine().runningScene();
    const auto* prize = scene ? firstOf<casino::HousePrizeIcon>(*scene) : nullptr;
    if (!prize) return line;
    // The page shows while it opens, stands open and slides shut.
    const platform::Ref<platform::Node> page = prize->findDescendant("panel_desc");
    const platform::Ref<platform::Node> tip = prize->findDescendant("node_tip");
    const char* part = page && page->isVisibleInTree() ? "'s page" : tip && tip->isVisibleInTree() ? "'s tip" : nullptr;
    if (!part) return line;
    for (const std::string_view name : {"the house prize (", " meets the house prize ("})
        if (const auto at = line.find(name); at != std::string::npos && (at == 0) == (name.front() == 't'))
            line.insert(at + name.size() - 2, part);
    return line;
}

}

std::vector<std::string> sideWidgetMeetings(SideLook look) {
    const Ref<Node> scene = engine().runningScene();
    const Ref<casino::Theme> machine = scene ? scene->findDescendant<casino::Theme>("theme") : Ref<casino::Theme>();
    if (!machine || !machine->isVisibleInTree()) return {};
    // A win's celebration shakes the reels and the machine's panels with them, a few points each way, under its own
    // layer: the widgets beside them are measured against where they rest.
    const casino::ShakyNodeAtRest still(machine->shakyNode);
    const Rect reels = reelsShown(*machine);
    MachineParts parts;
    findOwn(*machine, *machine, reels, parts, std::nullopt, false,
            look == SideLook::Passing ? Passing::Only : Passing::Any);
    const std::vector<Found>& own = parts.own;
    // A look at what passes by meets nothing while nothing passes, as in most of its looks.
    if (look == SideLook::Passing && own.empty()) return {};
    std::vector<Found> widgets;
    // The footer holds some of them, beside the machine rather than in it.
    findWidgets(*scene, widgets, nullptr, look == SideLook::Passing);
    const DrawingOrder order(*scene);
    // What passes by meets the widgets; they meet the reels and each other, and lie under what is drawn over them, at
    // every look at rest. A picture that passes over them, as a collect's banner flying by, is no place of theirs.
    std::vector<std::string> meetings;
    if (look == SideLook::All) {
        meetings = coveredWidgets(widgets, parts.scenery, *machine, order);
        std::ranges::copy(pageUnderPictures(widgets, *machine, parts, order), std::back_inserter(meetings));
        std::ranges::copy(pageUnderWidgets(widgets, order), std::back_inserter(meetings));
        meetingsBesideTheReels(widgets, reels, order, meetings);
    }
    // What the reels' animation layer shows over the cells is met as the reels are, by the widget's whole box, where
    // the layer's pictures show under it: a round glow's clear corner beside the reels shows nothing there. A widget
    // that meets the reels themselves is listed once. A celebration over the whole machine, as a big win's, is no
    // cell's reach: no widget beside the reels could keep off it. A glow on the last reel that reaches under the
    // tablet's side bar is hidden there, as the machine's own rim is.
    for (const Found& widget : widgets) {
        const bool meetsReels = reels.width > 0 && reels.height > 0 && inset(widget.box, kTouch).intersects(reels);
        for (const Found& mine : own)
            if (mine.overCells && !meetsReels && inset(widget.box, kTouch).intersects(mine.box) &&
                (!mine.drawing || showsWithin(*mine.drawing, intersection(inset(widget.box, kTouch), mine.box))) &&
                !casino::isMachineScenery(*mine.node, *machine, mine.box) &&
                !underSideBar(*machine, intersection(inset(widget.box, kTouch), mine.box), mine, order))
                meetings.push_back(fmt::format("{} {} meets the reels {} where their animation shows {} \"{}\"",
                                               sideWidgetName(*widget.node), text(widget.box), text(mine.box),
                                               pathOf(*mine.node, *machine), mine.node->describe().text.value_or("")));
    }
    for (const Found& widget : widgets)
        for (const Found& mine : own)
            if (const Rect& reach = dynamic_cast<const Button*>(mine.node.get()) ? widget.box : widget.seen;
                !mine.overCells && inset(reach, kTouch).intersects(mine.box) &&
                (!mine.passing || drawsOver(widget, mine)) && !passesUnder(*widget.node, *mine.node) &&
                !underDialogsShadow(*widget.node, widget.box, *mine.node, order) &&
                !underSideBar(*machine, intersection(inset(reach, kTouch), mine.box), mine, order))
                meetings.push_back(fmt::format("{} {} meets {} \"{}\" {}", sideWidgetName(*widget.node),
                                               text(widget.box), pathOf(*mine.node, *machine),
                                               mine.node->describe().text.value_or(""), text(mine.box)));
    for (std::string& meeting : meetings)
        meeting = naming(std::move(meeting));
    return meetings;
}

}
