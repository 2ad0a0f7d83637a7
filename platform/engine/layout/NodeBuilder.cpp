/*
 * Builds live nodes from the specs of a LayoutData. For each child spec, `make` creates the node
 * with the fields special to its kind, `fill` applies the fields that all kinds share and goes on
 * into the children, and `adopt` hangs the finished child under its parent. Each node is also put
 * into the slot of its index, by which key frames address it. The kind travels along with the node
 * because several steps cast by it without a check.
 */
#include "engine/layout/NodeBuilder.h"

#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "engine/layout/Fields.h"
#include "engine/layout/LayoutData.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kDefaultFontSize = 20;
// A file can't ask for more than these two limits; larger values are cut down to them and not
// refused.
constexpr double kMaxFontSize = 400;
constexpr double kMaxOutlineWidth = 20;

// A single number counts for all four sides, so 12 gives 12, 12, 12, 12. Otherwise entries 1 to 4
// are taken in the order of the fields of `Insets`. A side that is negative or not a number
// becomes 0.
Insets readInsets(const Value& slice) {
    const auto side = [&](int index) {
        return std::max(0.0, fields::number(slice.isNumber() ? slice : slice[index]).value_or(0));
    };
    return {side(1), side(2), side(3), side(4)};
}

// The fallback also stands in for a value that can't be read as a flag.
bool isOn(const Value& flag, bool fallback = false) {
    return fields::flag(flag).value_or(fallback);
}

/// Only what the file names is set, so each kind of node keeps its own defaults.
void applyCommonFields(Node& node, const Value& spec) {
    if (spec.has("name")) node.setName(spec["name"].asText());
    if (const auto tag = fields::whole(spec["tag"])) node.setTag(*tag);
    if (const auto position = fields::pair(spec["position"])) node.setPosition(*position);
    if (const auto anchor = fields::pair(spec["anchor"])) node.setAnchor(*anchor);
    if (const auto scale = fields::numberOrPair(spec["scale"])) node.setScale(scale->x, scale->y);
    if (const auto rotation = fields::number(spec["rotation"])) node.setRotation(*rotation);
    if (const auto z = fields::whole(spec["z"])) node.setZOrder(*z);
    if (const auto visible = fields::flag(spec["visible"])) node.setVisible(*visible);
    // Values out of range are clamped, so 300 becomes 255.
    if (const auto opacity = fields::whole(spec["opacity"])) node.setOpacity(std::clamp(*opacity, 0, 255));
    if (const auto color = fields::color(spec["color"])) node.setColor(*color);
    // Only switches additive blending on; a false flag leaves the blend as the node has it.
    if (isOn(spec["additive"])) node.setBlend(Blend::Additive);
    // Only controls take touches. The current state is the fallback, so a file that doesn't name
    // "touch" leaves it alone.
    if (auto* control = dynamic_cast<Control*>(&node))
        control->setTouchEnabled(isOn(spec["touch"], control->isTouchEnabled()));
    // Unlike the fields above, these two are set whatever the file names.
    node.setCascadeOpacity(true);
    node.setCascadeColor(true);
}

// `kind` must be the one that the node was made with, since a cast to the wrong class is undefined
// behaviour. Kinds that need no setter of their own take the plain size.
void applySize(Node& node, NodeKind kind, Size size) {
    switch (kind) {
    case NodeKind::Picture: return static_cast<Sprite&>(node).setFixedSize(size);
    case NodeKind::Button: return static_cast<Button&>(node).setFixedSize(size);
    case NodeKind::Text: return static_cast<Label&>(node).setDimensions(size);
    default: return node.setSize(size);
    }
}

// The color decides whether there is an outline: without it the width is ignored. With it the
// width is 1 unless named, and is held between 0 and 20.
void applyOutline(Label& label, const Value& spec) {
    if (const auto color = fields::color(spec["outline"]))
        label.setOutline(*color, std::clamp(fields::number(spec["outlineWidth"]).value_or(1), 0.0, kMaxOutlineWidth));
}

// Lives for one build. It refers to the data and the budget without holding them, so both must
// outlast it.
class Builder {
public:
    Builder(const LayoutData& data, BuildBudget& budget) : data_(data), budget_(budget), nodes_(data.nodeCount) {}

    // Gives its list of nodes away, so it can be called only on a builder that is about to go. The
    // root passes as a plain node whatever kind the file states, because the caller made it and
    // `make` did not; a cast by the stated kind could hit the wrong class.
    std::vector<Ref<Node>> build(Node& root) && {
        fill(root, NodeKind::Node, data_.root);
        return std::move(nodes_);
    }

private:
    void fill(Node& node, NodeKind kind, const NodeSpec& spec) {
        nodes_[spec.index] = node;
        // Scroll views and text fields are created with an empty size and get their real one here.
        if (const auto size = fields::size(spec.fields["size"])) applySize(node, kind, *size);
        applyCommonFields(node, spec.fields);
        for (const NodeSpec& childSpec : spec.children) {
            // The local hold keeps the child alive until its parent takes it. The child's own
            // subtree is complete by then.
            const Owned<Node> child = make(childSpec.kind, childSpec.fields);
            fill(*child, childSpec.kind, childSpec);
            adopt(node, kind, *child);
        }
    }

    // Pages and scrolled content don't become direct children through `addChild` on the parent.
    // Track paths still follow the nesting in the file, as they were resolved on the specs and not
    // on these nodes.
    static void adopt(Node& parent, NodeKind kind, Node& child) {
        switch (kind) {
        case NodeKind::PageView: return static_cast<PageView&>(parent).addPage(child);
        case NodeKind::ScrollView: return static_cast<ScrollView&>(parent).content().addChild(child);
        default: return parent.addChild(child);
        }
    }

    // Without a default case a compiler can warn when a new kind is not handled here. A plain node
    // leaves the switch and is created at the end.
    Owned<Node> make(NodeKind kind, const Value& spec) const {
        switch (kind) {
        case NodeKind::Node: break;
        case NodeKind::Picture: return picture(spec);
        case NodeKind::Text: return text(spec);
        case NodeKind::Button: return button(spec);
        case NodeKind::Panel: return withBackground(create<Panel>(), spec);
        case NodeKind::LoadingBar: return loadingBar(spec);
        case NodeKind::ScrollView: return scrollView(spec);
        case NodeKind::PageView: return withBackground(create<PageView>(), spec);
        case NodeKind::Slider: return slider(spec);
        case NodeKind::CheckBox: return checkBox(spec);
        case NodeKind::TextField: return textField(spec);
        case NodeKind::Layout: return layout(spec);
        case NodeKind::Clip: return clip(spec);
        case NodeKind::Particles: return create<Particles>(file(spec["file"]));
        }
        return create<Node>();
    }

    std::string file(const Value& name) const { return fields::file(name, data_.path); }

    // A missing size gives 20; a size of 0 is raised to 1 and one of 1000 cut to 400.
    Font font(const Value& spec) const {
        const double size = fields::number(spec["fontSize"]).value_or(kDefaultFontSize);
        return {file(spec["font"]), std::clamp(size, 1.0, kMaxFontSize)};
    }

    Owned<Node> picture(const Value& spec) const {
        auto sprite = create<Sprite>(file(spec["picture"]));
        sprite->setInsets(readInsets(spec["slice"]));
        sprite->setFlippedX(isOn(spec["flipX"]));
        sprite->setFlippedY(isOn(spec["flipY"]));
        return sprite;
    }

    Owned<Node> text(const Value& spec) const {
        auto label = create<Label>(spec["text"].asText(), font(spec));
        // Only the names that differ from the default are listed, so "left" and an unknown word
        // both end at the left; "top" works the same way below.
        const auto align =
            fields::choice<TextAlign>(spec["align"], {{"center", TextAlign::Center}, {"right", TextAlign::Right}});
        const auto valign = fields::choice<VerticalAlign>(
            spec["valign"], {{"center", VerticalAlign::Center}, {"bottom", VerticalAlign::Bottom}});
        label->setAlignment(align.value_or(TextAlign::Left), valign.value_or(VerticalAlign::Top));
        applyOutline(*label, spec);
        return label;
    }

    Owned<Node> button(const Value& spec) const {
        auto button = create<Button>(file(spec["normal"]), file(spec["pressed"]), file(spec["disabled"]));
        button->setInsets(readInsets(spec["slice"]));
        // Without "text" the title isn't touched, so "textColor", "outline" and the font fields
        // then have no effect.
        if (spec.has("text")) {
            Label& title = button->title();
            title.setFont(font(spec));
            title.setText(spec["text"].asText());
            title.setColor(fields::color(spec["textColor"]).value_or(Color::white()));
            applyOutline(title, spec);
        }
        return button;
    }

    // Shared by panels, page views and scroll views, which all pass as a Panel. Fill and clipping
    // keep the node's defaults unless named, whereas the background is set every time.
    Owned<Node> withBackground(Owned<Panel> panel, const Value& spec) const {
        if (const auto fill = fields::color(spec["fill"])) panel->setFill(*fill);
        if (const auto clip = fields::flag(spec["clip"])) panel->setClipping(*clip);
        panel->setBackground(file(spec["picture"]), readInsets(spec["slice"]));
        return panel;
    }

    Owned<Node> loadingBar(const Value& spec) const {
        using enum Progress::Sweep;
        // A bar that names no percent starts full, whereas a slider starts at 0.
        auto bar = create<LoadingBar>(file(spec["picture"]), fields::number(spec["percent"]).value_or(100));
        // The file names the side towards which the bar grows, so "left" sweeps from right to
        // left. "right" isn't listed and gets the default.
        const auto sweep = fields::choice<Progress::Sweep>(
            spec["direction"], {{"left", RightToLeft}, {"up", BottomToTop}, {"down", TopToBottom}});
        bar->setSweep(sweep.value_or(LeftToRight));
        return bar;
    }

    Owned<Node> scrollView(const Value& spec) const {
        using enum ScrollDirection;
        const auto direction =
            fields::choice<ScrollDirection>(spec["direction"], {{"horizontal", Horizontal}, {"both", Both}});
        auto view = create<ScrollView>(Size(), direction.value_or(Vertical));
        view->setContentSize(fields::size(spec["innerSize"]).value_or(Size()));
        view->setBounce(isOn(spec["bounce"]));
        return withBackground(std::move(view), spec);
    }

    Owned<Node> slider(const Value& spec) const {
        auto slider = create<SliderBar>(file(spec["track"]), file(spec["bar"]), file(spec["thumb"]));
        slider->setPercent(fields::number(spec["percent"]).value_or(0));
        return slider;
    }

    Owned<Node> checkBox(const Value& spec) const {
        auto box = create<CheckBox>(file(spec["box"]), file(spec["mark"]));
        box->setSelected(isOn(spec["selected"]));
        return box;
    }

    Owned<Node> textField(const Value& spec) const {
        auto field = create<TextField>(Size(), font(spec));
        field->setText(spec["text"].asText());
        field->setPlaceholder(spec["placeholder"].asText());
        field->setTextColor(fields::color(spec["textColor"]).value_or(Color::white()));
        field->setMaxLength(fields::whole(spec["maxLength"]).value_or(0));
        return field;
    }

    // The nested layout receives the very budget this build works with, by reference, so what it
    // uses up is missing for the nodes that come after it. A pair in "play" is the first and the
    // last frame of a loop: 0 and 60 repeat that range.
    Owned<Node> layout(const Value& spec) const {
        auto nested = create<Layout>(file(spec["file"]), budget_);
        if (const auto frames = fields::pair(spec["play"])) nested->play(frames->x, frames->y, true);
        return nested;
    }

    // Takes the same shared budget as a nested layout. A named animation loops; without one
    // nothing is started here.
    Owned<Node> clip(const Value& spec) const {
        auto clip = create<Clip>(file(spec["file"]), budget_);
        if (spec.has("animation")) clip->play(spec["animation"].asText(), true);
        return clip;
    }

    const LayoutData& data_;
    BuildBudget& budget_;
    // Has its full length from the start, so `fill` can write to any index at once.
    std::vector<Ref<Node>> nodes_;
};

}

std::vector<Ref<Node>> buildNodes(Node& root, const LayoutData& data, BuildBudget& budget) {
    return Builder(data, budget).build(root);
}

}
