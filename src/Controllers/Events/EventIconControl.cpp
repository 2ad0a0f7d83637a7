#include "Controllers/Events/EventIconControl.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Stage.h"
#include "Utils/Timers.h"
#include "engine/Actions.h"
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

constexpr double kFade = 0.3;
constexpr double kAttachDelay = 0.1;
constexpr int kVesselZ = 7;
constexpr int kTurnTag = 7301;
// The icons run timers of their own, which a turn leaves alone.
constexpr int kFadeTag = 7302;
const std::map<int, Vec2> kSlotPositions{{1, {752, 115}}, {2, {752, 230}}};
/// Below this share of their full size the icons' texts are no longer read, as a countdown's digits.
constexpr double kReadableText = 0.8;
/// The least size, in the design's points, at which an icon's text is read, as a dated event's countdown: the size
/// its icon shows it at in a holder at full size.
constexpr double kLeastTextPoints = 8;
/// The screen's pixels to each of the design's points on the phone that the layouts were drawn for: its 1280 pixels
/// across 800 points.
constexpr double kPhonePixelsPerPoint = 1.6;
/// The share of its face, across and up, that a text's line may fill as it grows.
constexpr double kTextRoom = 0.9;
/// Pictures wider than this share of the face are its backdrop, not a part of a text's line.
constexpr double kLinePictureShare = 0.5;

using MakeVessel = Owned<EventIconVesselInterface> (*)(EventIconControl&, int slot, Vec2 position);

template <class T>
Owned<EventIconVesselInterface> makeVessel(EventIconControl& control, int slot, Vec2 position) {
    return create<T>(control, slot, position);
}

/// The holder class of each slot.
const std::map<int, MakeVessel> ICONVESSEL{{1, &makeVessel<EventIconVessel1>}, {2, &makeVessel<EventIconVessel1>}};

}

// Holder

EventIconVesselInterface::EventIconVesselInterface(EventIconControl&, int slot, Vec2 position)
    : id(slot), pos(position) {}

void EventIconVesselInterface::init() {
    setName(fmt::format("EventIconVessel{}", id));
    setPosition(pos);
    beginShow();
    // Whoever gives the holder its size, its texts follow it in the same frame's drawing.
    setUpdate(call([this](double) { keepTextsReadable(); }));
}

void EventIconVesselInterface::show() {
    setVisible(true);
    isShow = true;
}

void EventIconVesselInterface::hide() {
    stopAllActions();
    setVisible(false);
    isShow = false;
}

void EventIconVesselInterface::removeSelf() {
    for (const auto& [index, icon] : iconList_)
        if (icon) icon->removeFromParent();
    iconList_.clear();
    curIndex.reset();
}

Ref<Node> EventIconVesselInterface::getIcon(std::string_view name) const {
    const std::optional<int> index = indexOf(name);
    if (!index) return {};
    const auto found = iconList_.find(*index);
    return found == iconList_.end() ? Ref<Node>() : found->second;
}

void EventIconVesselInterface::removeIcon(std::string_view name) {
    if (const std::optional<int> index = indexOf(name)) removeIconWithIndex(*index);
}

void EventIconVesselInterface::removeIconWithIndex(int index) {
    const auto found = iconList_.find(index);
    if (found == iconList_.end()) return;
    const Ref<Node> icon = found->second;
    iconList_.erase(found);
    if (icon) icon->removeFromParent();
    // The turn goes on from the removed index.
    if (curIndex == index) swicthNextIcon(0);
}

void EventIconVesselInterface::setIconToList(std::string_view name, Owned<Node> icon) {
    const std::optional<int> index = indexOf(name);
    if (!icon || !index) return;
    removeIconWithIndex(*index);
    icon->setCascadeOpacity(true);
    icon->setOpacity(0);
    setTouch(*icon, false);
    iconList_[*index] = addChild(std::move(icon));
    if (!curIndex) swicthNextIcon(0);
    keepClearInMachine();
}

void EventIconVesselInterface::keepClearInMachine() {
    // In a machine the holders find their room in the column beside the reels, by the next frame, when the icon
    // that came has its place.
    const Ref<Theme> machine = parent() ? parent().as<Theme>() : Ref<Theme>();
    if (!machine) return;
    after(0, [machine] {
        if (machine) keepEventIconsBesideReels(*machine);
    });
}

namespace {

Rect united(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    const double left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.right(), b.right()) - left, std::max(a.top(), b.top()) - bottom};
}

/// A text of an icon with the pictures in its line, as a number's suffix, in the face that holds them.
struct TextLine {
    Ref<Node> face;
    std::vector<Ref<Node>> parts;
    Rect box;
};

std::vector<Ref<Node>> lineOf(const Ref<Node>& text, const Rect& face) {
    std::vector<Ref<Node>> parts{text};
    const Rect band = text->worldBox();
    for (const Ref<Node>& sibling : text->parent()->children()) {
        if (sibling == text || !sibling->isVisible() || sibling->describe().text) continue;
        const Rect box = sibling->worldBox();
        const double middle = box.y + box.height / 2;
        if (box.width > 0 && box.height > 0 && box.width < face.width * kLinePictureShare && middle >= band.y &&
            middle <= band.top())
            parts.push_back(sibling);
    }
    return parts;
}

void findTextLines(const Node& node, std::vector<TextLine>& lines) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible()) continue;
        const std::optional<std::string> text = child->describe().text;
        const Ref<Node> face = child->parent();
        if (text && !text->empty() && face && face->width() > 0 && face->height() > 0) {
            TextLine line{.face = face, .parts = lineOf(child, face->worldBox())};
            for (const Ref<Node>& part : line.parts)
                line.box = united(line.box, part->worldBox());
            if (line.box.width > 0 && line.box.height > 0) lines.push_back(std::move(line));
        }
        findTextLines(*child, lines);
    }
}

/// The least size at which a text is read on this screen: `kLeastTextPoints`, and on a screen that gives the design
/// fewer pixels to the point than the phone does, as a 1024 x 768 tablet, as many pixels as those points take there.
double leastTextPoints() {
    const double across = quor::winSize().width;
    const double pixels = across > 0 ? quor::originalSize().width / across : 0;
    if (pixels <= 0) return kLeastTextPoints;
    return kLeastTextPoints * std::max(1.0, kPhonePixelsPerPoint / pixels);
}

/// How much a line grows to be read where its holder stands smaller: to the share of its full size that is read, and
/// its text to the least size that is read.
double growthToRead(const TextLine& line, double shrink) {
    double grow = kReadableText / shrink;
    const double least = leastTextPoints();
    for (const Ref<Node>& part : line.parts)
        if (const Ref<Label> text = part.as<Label>(); text && text->height() > 0 && text->font().size > 0) {
            const double points = text->font().size * text->worldBox().height / text->height();
            if (points > 0) grow = std::max(grow, least / points);
        }
    return grow;
}

/// Where a line may grow: within its face, or the room around the holder that is free.
Rect growthBounds(const TextLine& line, const std::optional<Rect>& free) {
    const Rect face = line.face->worldBox();
    const double marginX = face.width * (1 - kTextRoom) / 2, marginY = face.height * (1 - kTextRoom) / 2;
    const Rect bounds{face.x + marginX, face.y + marginY, face.width - 2 * marginX, face.height - 2 * marginY};
    return free ? united(bounds, *free) : bounds;
}

/// How much a line may grow and still stand within `bounds`, clear of the face's other lines: up and down about its
/// middle, across by as much as the bounds hold, since it may move along from an edge it would pass.
double roomToGrow(const TextLine& line, const std::vector<TextLine>& lines, const Rect& bounds) {
    const Rect& box = line.box;
    const double middleY = box.y + box.height / 2;
    double most = std::min({bounds.width / box.width, (middleY - bounds.y) / (box.height / 2),
                            (bounds.top() - middleY) / (box.height / 2)});
    for (const TextLine& other : lines) {
        if (&other == &line || other.face != line.face) continue;
        const double apartY = std::abs(other.box.y + other.box.height / 2 - middleY);
        const bool across = other.box.x < box.right() && box.x < other.box.right();
        if (across && apartY > 0) most = std::min(most, apartY / ((box.height + other.box.height) / 2));
    }
    return most;
}

/// The middle of the line grown by `grow`: its own, moved along only as far as it keeps within `bounds`.
Vec2 grownMiddle(const Rect& box, double grow, const Rect& bounds) {
    const double half = box.width * grow / 2;
    const double middleX = box.x + box.width / 2;
    const double lowest = bounds.x + half, highest = bounds.right() - half;
    return {lowest <= highest ? std::clamp(middleX, lowest, highest) : middleX, box.y + box.height / 2};
}

}

EventIconVesselInterface::TextPart& EventIconVesselInterface::textPart(Node& node) {
    const auto found = std::ranges::find_if(textParts_, [&](const TextPart& part) { return part.node.get() == &node; });
    if (found != textParts_.end()) return *found;
    return textParts_.emplace_back(TextPart{Ref<Node>(&node), node.position(), node.scaleX()});
}

void EventIconVesselInterface::setTextRoom(std::optional<Rect> room) {
    textRoom_.reset();
    if (room) textRoom_ = TextRoom{*room, position(), scaleX()};
}

std::optional<Rect> EventIconVesselInterface::textRoom() const {
    if (!textRoom_ || textRoom_->position != position() || textRoom_->scale != scaleX()) return std::nullopt;
    return textRoom_->room;
}

void EventIconVesselInterface::restTexts() {
    for (const TextPart& part : textParts_)
        if (part.node) {
            part.node->setPosition(part.position);
            part.node->setScale(part.scale);
        }
    textParts_.clear();
}

void EventIconVesselInterface::keepTextsReadable() {
    std::erase_if(textParts_, [](const TextPart& part) { return !part.node; });
    const double shrink = scaleX();
    if (textRoom_ && (textRoom_->position != position() || textRoom_->scale != shrink)) textRoom_.reset();
    const std::optional<Rect> free = textRoom_ ? std::optional(textRoom_->room) : std::nullopt;
    if (textParts_.empty() && shrink >= kReadableText) return;
    for (const TextPart& part : textParts_) {
        part.node->setPosition(part.position);
        part.node->setScale(part.scale);
    }
    if (shrink >= kReadableText || shrink <= 0) {
        textParts_.clear();
        return;
    }
    std::vector<TextLine> lines;
    findTextLines(*this, lines);
    for (const TextLine& line : lines) {
        const Rect bounds = growthBounds(line, free);
        const double grow = std::min(growthToRead(line, shrink), roomToGrow(line, lines, bounds));
        if (grow <= 1) continue;
        const Vec2 middle{line.box.x + line.box.width / 2, line.box.y + line.box.height / 2};
        const Vec2 grown = grownMiddle(line.box, grow, bounds);
        for (const Ref<Node>& found : line.parts) {
            Node& part = *found;
            const TextPart& base = textPart(part);
            const Node& space = *part.parent();
            const Vec2 at = space.toWorld(base.position);
            part.setPosition(space.toLocal(grown + (at - middle) * grow));
            part.setScale(base.scale * grow);
        }
    }
}

void keepHolderTextsReadable(Node& icon) {
    if (const Ref<EventIconVesselInterface> holder = icon.parent().as<EventIconVesselInterface>())
        holder->keepTextsReadable();
}

void EventIconVesselInterface::setTouch(Node& icon, bool on) {
    if (!icon.isInScene()) return;
    if (auto* toggle = dynamic_cast<SelfTouchToggle*>(&icon)) toggle->setSelfTouchEnable(on);
}

std::optional<int> EventIconVesselInterface::findNextIconIndex(std::optional<int> current) const {
    if (iconList_.empty()) return std::nullopt;
    if (current)
        if (const auto next = iconList_.upper_bound(*current); next != iconList_.end()) return next->first;
    return iconList_.begin()->first;
}

void EventIconVesselInterface::swicthNextIcon(std::optional<double> fadeOut, std::optional<double> fadeIn) {
    const double out = fadeOut.value_or(kFade);
    const double in = fadeIn.value_or(kFade);
    const std::optional<int> next = findNextIconIndex(curIndex);
    if (!next) {
        curIndex.reset();
        return;
    }
    const Ref<Node> coming = iconList_.at(*next);
    if (next == curIndex) {
        coming->stopActionsByTag(kFadeTag);
        coming->setOpacity(255);
        setTouch(*coming, true);
        return;
    }
    double wait = 0;
    if (curIndex && iconList_.contains(*curIndex)) {
        const Ref<Node> going = iconList_.at(*curIndex);
        going->stopActionsByTag(kFadeTag);
        going->run(act::sequence(act::fadeOut(out), going->call([going] { setTouch(*going, false); })), kFadeTag);
        wait = out;
    }
    coming->stopActionsByTag(kFadeTag);
    coming->run(act::sequence(act::delay(wait), coming->call([coming] { setTouch(*coming, true); }), act::fadeIn(in)),
                kFadeTag);
    curIndex = next;
}

void EventIconVesselInterface::beginShow() {
    if (isShow) return;
    show();
    refreshTimer(0);
}

void EventIconVesselInterface::refreshTimer(std::optional<double> delay) {
    swicthNextIcon();
    double wait = defTime;
    if (curIndex)
        if (const std::optional<IconConfig> config = configOf(*curIndex); config && config->time > 0)
            wait = config->time;
    if (delay) wait = *delay;
    stopActionsByTag(kTurnTag);
    after(
        wait, [this] { refreshTimer(); }, kTurnTag);
}

const std::map<std::string, int, std::less<>> EventIconVessel1::EventIconIndex{
    {"EventIcon1", 1}, {"EventIcon0", 2}, {"HappyHourIcon", 3}, {"EventIcon4", 4}, {"EventIcon7", 7}};

const std::map<int, EventIconVesselInterface::IconConfig> EventIconVessel1::IconConfigList{
    {1, {20}}, {2, {20}}, {3, {20}}, {4, {20}}, {7, {20}}};

std::optional<int> EventIconVessel1::indexOf(std::string_view name) const {
    const auto found = EventIconIndex.find(name);
    return found == EventIconIndex.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<EventIconVesselInterface::IconConfig> EventIconVessel1::configOf(int index) const {
    const auto found = IconConfigList.find(index);
    return found == IconConfigList.end() ? std::nullopt : std::optional<IconConfig>(found->second);
}

// Control

Ref<EventIconVesselInterface> EventIconControl::getVessel(int slot) {
    const auto position = kSlotPositions.find(slot);
    if (position == kSlotPositions.end()) return {};
    if (const auto found = iconVesselList_.find(slot); found != iconVesselList_.end() && !found->second.node)
        iconVesselList_.erase(found);

    if (!iconVesselList_.contains(slot)) {
        const auto make = ICONVESSEL.find(slot);
        if (make == ICONVESSEL.end()) return {};
        Vec2 at = position->second;
        if (quor::padScaleY()) at.y -= quor::winFixY();
        Owned<EventIconVesselInterface> vessel = make->second(*this, slot, at);
        const Ref<EventIconVesselInterface> node = vessel.ref();
        iconVesselList_[slot] = {node, std::move(vessel)};
    }
    if (iconVesselList_[slot].detached) attachLater(slot);
    return iconVesselList_[slot].node;
}

Ref<Node> EventIconControl::currentParent() {
    const EventControl& events = EventControl::getInstance();
    Ref<Node> parent;
    if (events.themeCtl)
        parent = events.themeCtl->theme;
    else if (const auto footer = LobbyFooterControl::getInstance().ui)
        parent = footer;
    if (!parent || !parent->parent() || !parent->isInScene()) return {};
    return parent;
}

void EventIconControl::attachLater(int slot) {
    const Ref<Node> scene = quor::scene();
    if (!scene) return;
    scene->after(kAttachDelay, call([this, slot] { attach(slot); }));
}

void EventIconControl::attach(int slot) {
    const auto found = iconVesselList_.find(slot);
    if (found == iconVesselList_.end() || !found->second.detached) return;
    const Ref<Node> parent = currentParent();
    if (!parent) return;
    parent->addChild(std::move(found->second.detached), kVesselZ)->keepClearInMachine();
}

void EventIconControl::attachPending() {
    for (const auto& [slot, vessel] : iconVesselList_)
        if (vessel.detached) attachLater(slot);
}

void EventIconControl::removeVessel(int slot) {
    const auto found = iconVesselList_.find(slot);
    if (found == iconVesselList_.end()) return;
    if (const Ref<EventIconVesselInterface> vessel = found->second.node) {
        vessel->removeSelf();
        vessel->removeFromParent();
    }
    iconVesselList_.erase(found);
}

void EventIconControl::removeAllVessel() {
    while (!iconVesselList_.empty())
        removeVessel(iconVesselList_.begin()->first);
}

void EventIconControl::onEnterLobby() {
    attachPending();
}

void EventIconControl::onExitLobby() {
    removeAllVessel();
}

void EventIconControl::onEnterTheme() {
    attachPending();
}

void EventIconControl::onExitTheme() {
    removeAllVessel();
}

}
