/*
 * Works out the size and place of each line of a recipe and returns a tree of elements. `arrange`
 * makes the root, and `build` calls itself for what lies below: it finds the kind, measures
 * writing, builds the children, takes a missing size from them, and only then places them. Sizes
 * therefore come up from the leaves, while a centre is set by the parent once its own size is
 * known. `Cells` places the children of rows, columns and grids; the others go by their written
 * place.
 */
#include "painter/kit/Element.h"

#include "painter/kit/Motion.h"
#include "painter/recipe/Words.h"

#include <cmath>
#include <fmt/core.h>

namespace standin::paint {
namespace {

using Kind = Element::Kind;

constexpr std::string_view kCommonWords = "hidden z tag opacity rotate zoom anchor additive mirror tap touch still "
                                          "pressed disabled row column cols gap pad each";
constexpr double kWidestText = 480;

struct Widget {
    std::string_view name;
    Kind kind;
    Extent usualSize{};
    std::string_view vocabulary{};
};

constexpr Widget kWidgets[] = {
    {"node", Kind::Group},
    {"row", Kind::Group},
    {"column", Kind::Group},
    {"grid", Kind::Group},
    {"gap", Kind::Gap, {12, 12}},
    {"text", Kind::Text, {}, "left right wrap font flat"},
    {"amount", Kind::Amount, {}, "left right font plain outlined signs"},
    {"box", Kind::Box, kScreen, "clip"},
    {"shade", Kind::Shade, {1400, 900}},
    {"scroll", Kind::Scroll, {400, 240}, "inner"},
    {"pages", Kind::Pages, {400, 240}},
    {"slider", Kind::Slider, {220, 16}, "percent"},
    {"check", Kind::Check, {32, 32}, "on"},
    {"field", Kind::Field, {240, 34}, "limit"},
    {"image", Kind::Image, {}, "file"},
    {"layout", Kind::Layout, {}, "file play"},
    {"clip", Kind::Clip, {}, "file play"},
    {"particles", Kind::Particles, {}, "file sparkle coins confetti fire trail snow bubbles explode count seconds"},
    {"event", Kind::Event, {}, "at in"},
};

enum class Flow { None, Row, Column, Grid };

// The order settles conflicts: `cols` beats `row`, which beats `column`. Dialogs and scroll views
// stack their children unless the line says otherwise.
Flow flowOf(const Line& line) {
    if (line.has("cols") || line.kind == "grid") return Flow::Grid;
    if (line.has("row") || line.kind == "row") return Flow::Row;
    return line.has("column") || line.kind == "column" || line.kind == "dialog" || line.kind == "scroll" ? Flow::Column
                                                                                                         : Flow::None;
}

/// A close button without a place goes to the corner, except in a row.
bool isCornered(const Element& child, const Line& parent) {
    return child.line.kind == "close" && child.line.place.empty() && flowOf(parent) != Flow::Row &&
           !parent.kind.starts_with('.');
}

// A child that is refused here takes up no cell, so a shade behind a column does not push its
// neighbours apart.
bool flows(const Element& child, const Line& parent) {
    const bool isScenery = child.kind == Kind::Shade || child.kind == Kind::Event || child.kind == Kind::Particles;
    return flowOf(parent) != Flow::None && child.line.place.empty() && !isScenery && !isCornered(child, parent);
}

struct Padding {
    double side = 0;
    double top = 0;
    double bottom = 0;
};

Padding paddingOf(const Element& element) {
    const Line& line = element.line;
    if (line.has("pad")) return {line.pair("pad", {}).x, line.pair("pad", {}).y, line.pair("pad", {}).y};
    if (line.kind == "dialog") return {34, line.texts.empty() ? 26.0 : 62.0, 26};
    return element.brush ? Padding{12, 6, 6} : Padding{};
}

/// The children that take their places from a row, a column or a grid.
class Cells {
public:
    // Keeps pointers into `parent.children`, so that vector must not grow while this object is in
    // use.
    explicit Cells(Element& parent) : flow_(flowOf(parent.line)), spread_(!parent.line.has("gap")) {
        for (Element& child : parent.children)
            if (flows(child, parent.line)) cells_.push_back(&child);
        // At least 1, so that `widths_` is never empty and can be divided by. Five cells in a grid
        // without `cols` give ceil(sqrt(5)) = 3 columns and (5 + 3 - 1) / 3 = 2 rows.
        const double count = std::max<double>(1, cells_.size());
        const double cols = flow_ == Flow::Row      ? count
                            : flow_ == Flow::Column ? 1
                                                    : parent.line.value("cols", std::ceil(std::sqrt(count)));
        widths_.resize(static_cast<std::size_t>(std::clamp(cols, 1.0, count)));
        heights_.resize((cells_.size() + widths_.size() - 1) / widths_.size());
        gap_ = parent.line.pair("gap", {flow_ == Flow::Row ? 16.0 : 10.0, 10});
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            double &width = widths_[i % widths_.size()], &height = heights_[i / widths_.size()];
            const Extent size = cells_[i]->footprint();
            width = std::max(width, size.w);
            height = std::max(height, size.h);
        }
    }

    bool empty() const { return cells_.empty(); }
    Extent extent() const { return {length(widths_, gap_.x), length(heights_, gap_.y)}; }

    /// Spare room widens the gaps; too little room closes them, and then shrinks everything.
    void place(Extent room, Point middle, bool roomIsGiven) {
        if (roomIsGiven) gap_ = {fittedGap(widths_, room.w, gap_.x), fittedGap(heights_, room.h, gap_.y)};
        const Extent whole = extent();
        // Two cells 300 wide in a room of 400 get a gap of 2, come to 602 and shrink to about
        // 0.66. Below the floor of 0.2 the cells run over the room.
        const double shrink =
            roomIsGiven
                ? std::clamp(std::min(room.w / std::max(whole.w, 1.0), room.h / std::max(whole.h, 1.0)), 0.2, 1.0)
                : 1;
        Point corner{0, whole.h / 2};
        for (std::size_t row = 0; row < heights_.size(); ++row) {
            const std::size_t first = row * widths_.size(), count = std::min(widths_.size(), cells_.size() - first);
            // Only the cells of this row are counted, so a last row that is not full is centred by
            // itself.
            corner.x = -length({widths_.begin(), widths_.begin() + std::ptrdiff_t(count)}, gap_.x) / 2;
            for (std::size_t col = 0; col < count; ++col) {
                Element& cell = *cells_[first + col];
                const double slack = (widths_[col] - cell.footprint().w) * (isText(cell) ? cell.anchor.x : 0.5);
                // The footprint has to be read before `zoom` changes on the next line, or the
                // shrinking would count twice.
                cell.centre = middle + (corner + Point{slack + cell.footprint().w / 2, -heights_[row] / 2}) * shrink;
                cell.zoom *= shrink;
                corner.x += widths_[col] + gap_.x;
            }
            corner.y -= heights_[row] + gap_.y;
        }
    }

private:
    static bool isText(const Element& cell) { return cell.kind == Kind::Text || cell.kind == Kind::Amount; }

    static double length(const std::vector<double>& sizes, double gap) {
        double sum = -gap;
        for (double size : sizes)
            sum += size + gap;
        return std::max(sum, 0.0);
    }

    // Without a written gap, spare room is shared between the gaps and both ends: two cells of 100
    // in a room of 400 leave 200, so the gap becomes 200 / 3. A written gap is not widened, but
    // either kind closes to fit the room, down to 2.
    double fittedGap(const std::vector<double>& sizes, double room, double gap) const {
        const double spare = room - length(sizes, 0), count = static_cast<double>(sizes.size());
        const double most = std::max(2.0, spare / std::max(1.0, count - 1));
        return std::min(most, spread_ ? std::max(gap, spare / (count + 1)) : gap);
    }

    Flow flow_;
    bool spread_;
    Point gap_;
    std::vector<Element*> cells_;
    std::vector<double> widths_, heights_;
};

Point namedPlace(const Element& child, Extent room, double margin) {
    const std::string& place = child.line.place;
    const bool top = place.starts_with("top"), bottom = place.starts_with("bottom");
    const std::string side = place.substr(top ? 3 : bottom ? 6 : 0);
    if (side != "left" && side != "right" && side != "center" && !side.empty())
        child.line.origin.fail(
            fmt::format("'@{}' is no place: write @x,y or @50%,80% or @center, @top, @bottomleft and so on", place));
    const Extent size = child.footprint();
    // A `topleft` child of 100x50 in a room of 400x300 with a margin of 8 lands at (-142, 117).
    // `center` and a missing side both give 0 across.
    return {((room.w - size.w) / 2 - margin) * ((side == "right") - (side == "left")),
            ((room.h - size.h) / 2 - margin) * (top - bottom)};
}

// In a width of 400, `80%` means 120 right of the middle. A plain number counts from the bottom
// left corner of `content`, so 50 becomes -150, or from the middle when `content` is empty. The
// pivot is taken off so that the child's anchor lands on the spot; named places skip this and line
// up the edges.
Point writtenPlace(const Element& child, const Element& parent) {
    const auto parts = split(child.line.place, ',');
    const Extent room = parent.content.most() > 0 ? parent.content : parent.size;
    if (parts.size() != 2) return namedPlace(child, room, parent.line.kind == "dialog" ? 26 : parent.brush ? 8 : 0);
    auto fromMiddle = [&](const std::string& part, double length, double origin) {
        const bool isShare = part.ends_with('%');
        const auto number = toNumber(part.substr(0, part.size() - isShare));
        if (!number) child.line.origin.fail(fmt::format("'@{}' should read @x,y", child.line.place));
        return isShare ? (*number / 100 - 0.5) * length : *number - origin;
    };
    return Point{fromMiddle(parts[0], room.w, parent.content.w / 2),
                 fromMiddle(parts[1], room.h, parent.content.h / 2)} -
           child.pivot() * child.zoom;
}

// Must run once for each parent, as a second pass would multiply the cells' zoom again. A child
// that neither flows nor has a place keeps the centre it had, and the nudge is added last to
// whatever was chosen.
void placeChildren(Element& parent, bool roomIsGiven) {
    const Padding padding = paddingOf(parent);
    const Extent box = parent.content.most() > 0 ? parent.content : parent.size;
    Cells cells(parent);
    // Lifts the cells of a scroll view to the top of its box: 200 of cells in a height of 240 go
    // up by 20. A row ignores this and stays in the middle.
    const double sag = parent.kind == Kind::Scroll && !roomIsGiven ? (box.h - cells.extent().h) / 2 : 0;
    cells.place({box.w - 2 * padding.side, box.h - padding.top - padding.bottom},
                {0, (padding.bottom - padding.top) / 2 + (flowOf(parent.line) == Flow::Row ? 0 : sag)}, roomIsGiven);
    for (Element& child : parent.children) {
        if (!child.line.place.empty()) child.centre = writtenPlace(child, parent);
        if (isCornered(child, parent.line)) {
            const bool underTitle = parent.line.kind == "dialog" && !parent.line.texts.empty();
            child.centre = parent.size.middle() - Point{20, underTitle ? 38.0 : 20.0};
        }
        child.centre = child.centre + child.line.nudge;
    }
}

void measureWriting(Element& element, double room) {
    const Line& line = element.line;
    element.anchor.x = line.has("left") ? 0 : line.has("right") ? 1 : 0.5;
    const std::string text = line.texts.empty() && element.kind == Kind::Amount ? "0" : line.text();
    if (element.kind == Kind::Amount) {
        element.text = {text};
        element.size = line.size.value_or(
            Extent{measureLetters(text, element.fontSize(), lettersOf(line)).w, element.fontSize() * kLineHeight});
        return;
    }
    element.wrap = line.size ? line.size->w : line.value("wrap", 0);
    // Without a written width, text stays on its own lines until the widest one exceeds the room.
    if (element.wrap == 0 && measureText(split(text, '\n'), element.fontSize()).w > room) element.wrap = room;
    element.text = wrapText(text, element.fontSize(), element.wrap);
    element.size = line.size.value_or(measureText(element.text, element.fontSize()));
    // The full wrap width is kept even if the wrapped lines are shorter, since `left` and `right`
    // align within it.
    if (element.wrap > 0) element.size.w = element.wrap;
}

Extent largestChild(const Element& parent) {
    Extent largest;
    for (const Element& child : parent.children) {
        if (child.kind == Kind::Shade) continue;
        // The group stays centred on its own middle, so a nudge of 10 needs 10 more on both sides:
        // a child 100 wide counts as 120.
        largest.w = std::max(largest.w, child.footprint().w + 2 * std::abs(child.line.nudge.x));
        largest.h = std::max(largest.h, child.footprint().h + 2 * std::abs(child.line.nudge.y));
    }
    return largest;
}

/// Gives an element without a written size the size of what flows in it.
void wrapChildren(Element& element) {
    const Cells cells(element);
    if (cells.empty()) {
        if (element.kind == Kind::Group) element.size = largestChild(element);
        return;
    }
    const Padding padding = paddingOf(element);
    const double air = element.line.kind == "dialog" ? 20 : element.brush ? 8 : 0;
    // A dialog with a title round one cell of 300x100 comes to 300 + 2 * 34 + 20 = 388 by 100 + 62
    // + 26 + 20 = 208 when no `pad` is written.
    element.size = {std::ceil(cells.extent().w + 2 * padding.side + air),
                    std::ceil(cells.extent().h + padding.top + padding.bottom + air)};
    if (element.line.kind == "dialog")
        element.size.w = std::max({element.size.w, 340.0, measureLetters(element.line.text(), 28, carved()).w + 180});
}

// Brushes are looked up first, so a brush hides a widget of the same name. `known` is filled while
// searching and is complete only when no widget matched, which is when the message needs it.
void identify(Element& element, const Style& style) {
    const Line& line = element.line;
    element.brush = findBrush(line.kind);
    if (element.brush) {
        line.allowOnly({element.brush->vocabulary, kCommonWords, kMotionWords});
        element.kind = Kind::Picture;
        element.size = element.brush->sizeFor({line, style});
        return;
    }
    std::vector<std::string> known = brushNames();
    for (const Widget& widget : kWidgets) {
        known.emplace_back(widget.name);
        if (widget.name != line.kind) continue;
        line.allowOnly({widget.vocabulary, kCommonWords, kMotionWords});
        element.kind = widget.kind;
        // A single number makes a square. For writing it is the font size instead, and
        // `measureWriting` replaces the size set here.
        element.size = line.size.value_or(line.number ? Extent{*line.number, *line.number} : widget.usualSize);
        return;
    }
    line.origin.fail(fmt::format("there is no '{}'. A line starts with one of: {}", line.kind, join(known, " ")));
}

Element build(const Item& item, const Style& style, double room) {
    Element element{Line(item)};
    const Line& line = element.line;
    identify(element, style);
    if (element.kind == Kind::Text || element.kind == Kind::Amount) measureWriting(element, room);
    element.anchor = line.pair("anchor", element.anchor);
    element.zoom = line.value("zoom", 1);

    const bool sized = line.size || line.number;
    if (sized)
        room = std::max(40.0, element.size.w - 2 * paddingOf(element).side);
    else if (line.kind == "dialog")
        room = kWidestText;
    for (const Item& child : item.children)
        element.children.push_back(build(child, style, room));
    if (!sized && element.kind != Kind::Scroll) wrapChildren(element);

    // Relies on the order of `Element::Kind`: `Layout` and the kinds after it get an empty
    // `content`, as does a group without a size.
    const bool isPoint = (element.kind == Kind::Group && !sized) || element.kind >= Kind::Layout;
    element.content = isPoint ? Extent{} : element.size;
    if (element.kind == Kind::Scroll) {
        const Extent flowing = Cells(element).extent();
        const Point inner = line.pair("inner", {flowing.w, flowing.h});
        element.content = {std::max(element.size.w, inner.x), std::max(element.size.h, inner.y)};
    }
    // A scroll view never passes its room as given, so its content may run over instead of being
    // shrunk to fit.
    placeChildren(element, sized && element.kind != Kind::Scroll);
    return element;
}

}

double Element::fontSize() const {
    return line.number.value_or(kind == Kind::Amount ? 32 : 20);
}

// An anchor of (0, 1) on a box of 100x40 gives (-50, 20). With an empty `content` the anchor has
// no effect.
Point Element::pivot() const {
    const Extent box = content.most() > 0 ? size : Extent{};
    return {(anchor.x - 0.5) * box.w, (anchor.y - 0.5) * box.h};
}

Element arrange(const Item& file, const Style& style, std::optional<Extent> usualSize, bool centred) {
    Element root{Line(file)};
    const std::optional<Extent> given = root.line.size ? root.line.size : usualSize;
    for (const Item& child : file.children)
        root.children.push_back(build(child, style, given.value_or(kScreen).w - 20));
    if (given)
        root.size = *given;
    else
        wrapChildren(root);
    root.content = centred ? Extent{} : root.size;
    // Only a size on the file's own line makes the cells fit the room. `usualSize` sets the size
    // of the root but leaves gaps and zoom alone.
    placeChildren(root, root.line.size.has_value());
    return root;
}

// `text` has to name a brush, since a widget would leave `element.brush` null.
Image paintLine(const std::string& text, const Origin& origin, const Style& style) {
    const Element element = build({text, {}, origin}, style, kScreen.w);
    return element.brush->picture({element.line, style}, element.size);
}

}
