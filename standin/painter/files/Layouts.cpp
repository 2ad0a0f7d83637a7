/*
 * Turns a recipe entry into the JSON of a layout or a clip, together with the pictures, fonts and
 * particles its nodes refer to. Both painters arrange the entry into a tree of elements, and a
 * NodeWriter walks that tree, writing nodes and painting what they show. On the way it collects
 * moving nodes and events, from which the timelines are made, so children must run before
 * timeline. finish comes last, since it moves the painted files out. The writer keeps pointers to
 * lines in the tree and a reference to the entry's style, so both must outlive it.
 */
#include "painter/files/Files.h"
#include "painter/files/Json.h"
#include "painter/files/Tracks.h"
#include "painter/kit/Flatten.h"
#include "painter/recipe/Words.h"

#include <fmt/core.h>

namespace standin::paint {
namespace {

using platform::Value;
using Kind = Element::Kind;

/// Moving brushes in a clip or a timeline are this many pictures.
constexpr int kLoopPictures = 10, kOncePictures = 14;

// The listed kinds are buttons by themselves, and `still` makes them plain pictures even where
// `tap` is set too. Other kinds are buttons only with `tap`.
bool isButton(const Line& line) {
    for (auto kind : {"button", "close", "plus", "minus", "tick", "arrow"})
        if (line.kind == kind) return !line.has("still");
    return line.has("tap");
}

/// An element without a name adds no step to the paths of its children, unless they must move or hide with it.
bool isTransparent(const Element& element) {
    const Line& line = element.line;
    if (!line.name.empty() || Motions::anyOn(line) || isButton(line)) return false;
    // Children lifted out of their parent would no longer follow these settings, so a parent that
    // has one keeps them in a node of its own.
    for (auto key : {"hidden", "opacity", "rotate", "mirror", "z", "tag", "touch"})
        if (line.has(key)) return false;
    return element.kind == Kind::Group || element.kind == Kind::Picture || element.kind == Kind::Shade;
}

// Looks through the whole subtree, so that the timeline of a layout is long enough for its deepest
// motion.
int lastFrame(const Element& element) {
    int last = Motions::lastFrame(element.line);
    for (const Element& child : element.children)
        last = std::max(last, lastFrame(child));
    return last;
}

/// Writes the nodes of a layout or a clip, and paints what they show into a folder beside it.
class NodeWriter {
public:
    NodeWriter(const Entry& entry, double scale, bool brushesMove)
        : style_(entry.style), path_(entry.paths.front()), scale_(scale), brushesMove_(brushesMove) {}

    // Starts a new frame: positions count from the middle of the parent's content and the zoom
    // begins at 1. With the empty path, the names of the root's children are the first step of
    // their paths.
    Value children(const Element& parent, const std::string& path = {}) {
        Value list = Value::list();
        addChildren(parent, {path, parent.content.middle()}, list);
        return list;
    }

    /// The timeline, or one animation of a clip.
    Value timeline(const Span& span) const {
        Value events = Value::list();
        // The map is ordered by frame, so events come out in order of time, and those of one frame
        // in the order of the tree. An event without `in` goes into every animation, one with `in`
        // just into the animation of that name.
        for (const auto& [frame, line] : events_)
            if (line->word("in", span.name) == span.name) events.push(Value::list({frame, line->text()}));
        return Value::map({{"frames", span.frames}, {"tracks", tracksOf(movers_, span)}, {"events", events}});
    }

    Painted finish(const Value& json) {
        files_[path_] = json.toJson();
        return std::move(files_);
    }

private:
    /// Where an element's children land: in which node, and where the element's middle is in it.
    struct Frame {
        std::string path;
        Point middle;
        // Grows through transparent parents only. A parent with a node of its own carries its zoom
        // in that node's scale, and its children start again at 1.
        double zoom = 1;
    };

    void addChildren(const Element& parent, const Frame& frame, Value& list) {
        for (const Element& child : parent.children) {
            if (child.kind == Kind::Gap) continue;
            if (child.kind == Kind::Event) {
                if (child.line.texts.empty()) child.line.origin.fail("an event reads: event \"name\" at=FRAME");
                // An event gets no node. Its frame is `at`, or else the number on the line, or
                // else 0.
                events_.emplace(child.line.value("at", child.line.number.value_or(0)), &child.line);
                continue;
            }
            const bool transparent = isTransparent(child);
            // A transparent group vanishes. A transparent picture or shade still gets a node, but
            // its children follow it in the same list instead of going inside it.
            if (!transparent || child.kind != Kind::Group) list.push(node(child, frame, !transparent));
            // The children move up into this frame. With the middle at 100, a centre of 20 and a
            // frame zoom of 2, their middle lies at 140, and a child zoom of 0.5 brings their zoom
            // to 1.
            if (transparent)
                addChildren(child, {frame.path, frame.middle + child.centre * frame.zoom, frame.zoom * child.zoom},
                            list);
        }
    }

    // A node that moves or holds children but has no name is called _1, _2 and so on, because its
    // name becomes a step in the paths by which tracks reach it and its subtree.
    Value node(const Element& element, const Frame& frame, bool withChildren) {
        const Line& line = element.line;
        // Without brushesMove_ even a living brush is painted as one still picture.
        const bool changesPicture = brushesMove_ && element.brush && element.brush->life != Brush::Life::Still;
        const bool moves = Motions::anyOn(line) || changesPicture;
        // Tracks find their nodes by name.
        const std::string name = line.name.empty() && (moves || (withChildren && !element.children.empty()))
                                     ? fmt::format("_{}", ++unnamed_)
                                     : line.name;
        const double zoom = frame.zoom * element.zoom;
        // The position is that of the pivot, so the pivot is zoomed along with the element. With
        // middle 100, centre 20, pivot 5, element zoom 2, frame zoom 1 and scale 2, it is (100 +
        // 20 + 10) / 2 = 65. A mirror is a negative x scale.
        Mover mover{frame.path + name,
                    &line,
                    (frame.middle + (element.centre + element.pivot() * element.zoom) * frame.zoom) * (1 / scale_),
                    {line.has("mirror") ? -zoom : zoom, zoom},
                    frame.zoom / scale_};

        Value json = Value::map({{"position", toJson(mover.position)}, {"anchor", toJson(element.anchor)}});
        if (!name.empty()) json.set("name", name);
        if (mover.scale != Point{1, 1}) json.set("scale", toJson(mover.scale));
        if (line.has("hidden")) json.set("visible", false);
        if (line.has("additive")) json.set("additive", true);
        for (const auto& [setting, field] : {std::pair{"z", "z"},
                                             {"tag", "tag"},
                                             {"opacity", "opacity"},
                                             {"rotate", "rotation"},
                                             {"percent", "percent"}})
            if (line.has(setting)) json.set(field, line.value(setting, 0));
        // Must run before gleam, which reads the owner's picture out of this JSON.
        describe(element, json);

        Value list = withChildren ? children(element, mover.path + '/') : Value::list();
        if (line.has("shine") && element.brush) list.insert(1, gleam(element, json, mover.path));
        if (!list.empty()) json.set("children", list);
        // Must come before the push below, which moves the mover's contents away.
        if (changesPicture) addPictures(element, mover);
        if (moves) movers_.push_back(std::move(mover));
        return json;
    }

    // A second, additive copy of the owner's picture over its middle, invisible at first. It has a
    // mover of its own, marked isGleam, that takes its settings from the owner's line. A button
    // lends its `normal` picture.
    Value gleam(const Element& element, const Value& owner, const std::string& path) {
        movers_.push_back({.path = path + "/_gleam", .line = &element.line, .isGleam = true});
        return Value::map({{"kind", "picture"},
                           {"name", "_gleam"},
                           {"picture", owner[owner.has("normal") ? "normal" : "picture"]},
                           {"additive", true},
                           {"opacity", 0},
                           {"position", toJson(element.size.middle() * (1 / scale_))}});
    }

    // A loop is sampled at 0, 0.1 and so on to 0.9, leaving out 1, where it starts over. A brush
    // that runs once is sampled from 1/14 to 14/14, so its last picture is the finished one.
    void addPictures(const Element& element, Mover& mover) {
        mover.loops = element.brush->life == Brush::Life::Loop;
        const int count = mover.loops ? kLoopPictures : kOncePictures;
        for (int i = 0; i < count; ++i)
            mover.pictures.push_back(
                keep(element.brush->picture({element.line, style_, double(i + !mover.loops) / count}, element.size)));
    }

    // Adds the kind and the fields that depend on it. What all kinds have in common is already in
    // the JSON when this is called.
    void describe(const Element& element, Value& json) {
        const Line& line = element.line;
        auto widget = [&](std::string_view kind) -> Value& {
            // Returns the JSON itself, so that callers can chain further fields.
            return json.set("kind", kind).set("size", toJson(element.size * (1 / scale_)));
        };
        auto part = [&](const std::string& text) { return keep(paintLine(text, line.origin, style_)); };
        switch (element.kind) {
        case Kind::Picture: return describePicture(element, json);
        case Kind::Text:
        case Kind::Amount: return describeText(element, json);
        case Kind::Group:
            // A group with neither `tap`, `touch` nor content is left without a kind and a size.
            if (line.has("tap") || line.has("touch"))
                widget(line.has("tap") ? "button" : "panel").set("touch", true);
            else if (element.content.most() > 0)
                widget("node");
            return;
        case Kind::Box:
        case Kind::Shade:
            widget(line.has("tap") ? "button" : "panel")
                .set("touch", line.has("touch") || line.has("tap"))
                .set("clip", line.has("clip"));
            // A shade is always filled, with black at 0.7 if the line gives no ink. A box without
            // an ink gets no fill.
            if (element.kind == Kind::Shade || !line.inks.empty())
                json.set("fill", toJson(line.ink(ink::black.alpha(0.7))));
            return;
        case Kind::Scroll:
            widget("scrollView").set("innerSize", toJson(element.content * (1 / scale_))).set("bounce", true);
            json.set("direction", line.has("row") ? "horizontal" : "vertical");
            return;
        case Kind::Pages: widget("pageView"); return;
        case Kind::Slider:
            // Sliders and check boxes are written without a size: they refer to parts that are
            // painted from lines of their own.
            json.set("kind", "slider")
                .set("track", part(trackLine(element)))
                .set("bar", part(barLine(element)))
                .set("thumb", part(thumbLine(element)));
            return;
        case Kind::Check:
            json.set("kind", "checkBox")
                .set("box", part(checkLine(element, false)))
                .set("mark", part(checkLine(element, true)))
                .set("selected", line.has("on"));
            return;
        case Kind::Field:
            widget("textField")
                .set("placeholder", line.text())
                .set("fontSize", toJson(element.fontSize() / scale_))
                .set("textColor", toJson(line.ink(ink::white)));
            if (line.has("limit")) json.set("maxLength", line.value("limit", 0));
            return;
        default: return describeReference(element, json);
        }
    }

    void describePicture(const Element& element, Value& json) {
        const Line& line = element.line;
        const Image image = element.brush->picture({line, style_}, element.size);
        const std::string picture = keep(image);
        if (!isButton(line)) {
            json.set("kind", line.kind == "bar" && !line.has("still") ? "loadingBar"
                             : line.has("touch")                      ? "panel"
                                                                      : "picture")
                .set("picture", picture);
            if (line.has("touch")) json.set("touch", true).set("size", toJson(element.size * (1 / scale_)));
            return;
        }
        // Greying works in place, so it is done on a redrawn copy and the normal picture keeps its
        // colours.
        Canvas grey(image.size(), image.density());
        grey.draw(image, grey.box());
        Image disabled = grey.image();
        disabled.desaturate();
        json.set("kind", "button").set("normal", picture).set("disabled", keep(disabled));
        // Only with `live` is the text left to the client, at 0.46 of the button's height: a
        // height of 100 at scale 2 gives a font size of 23.
        if (!line.has("live")) return;
        json.set("text", line.text()).set("fontSize", toJson(element.size.h * 0.46 / scale_));
        json.set("outline", toJson(line.ink(ink::green).darker(0.62))).set("outlineWidth", toJson(1.6 / scale_));
    }

    void describeText(const Element& element, Value& json) {
        const Line& line = element.line;
        json.set("kind", "text")
            .set("align", line.has("left")    ? "left"
                          : line.has("right") ? "right"
                                              : "center")
            .set("valign", "center");
        if (line.has("font")) json.set("font", line.word("font"));
        // An amount takes its look from a bitmap font, so no size, ink or outline is written. If
        // the line names no font, one is painted for it.
        if (element.kind == Kind::Amount) {
            json.set("text", element.text.front());
            if (!line.has("font")) json.set("font", keepFont(element));
            return;
        }
        json.set("text", line.text())
            .set("fontSize", toJson(element.fontSize() / scale_))
            .set("color", toJson(line.ink(ink::white)));
        // The outline is 0.07 of the font size, but at least 1 before scaling: size 10 gives 1,
        // and size 40 gives 2.8, which is 1.4 at scale 2.
        if (const auto edge = textEdge(line))
            json.set("outline", toJson(*edge))
                .set("outlineWidth", toJson(std::max(1.0, element.fontSize() * 0.07) / scale_));
        // Text that wraps has a fixed width. Its height is 0 if the line gives no size.
        if (element.wrap > 0)
            json.set("size", toJson(Extent{element.wrap, line.size ? line.size->h : 0} * (1 / scale_)));
    }

    // Particles and images can do without `file`: particles are then painted from the line, and an
    // image is written without a picture. Other kinds fail.
    void describeReference(const Element& element, Value& json) {
        const Line& line = element.line;
        std::string file = line.word("file");
        if (file.empty() && element.kind == Kind::Particles) file = keepParticles(line);
        if (element.kind == Kind::Image) {
            json.set("kind", line.has("tap") ? "button" : "picture");
            if (!file.empty()) json.set(line.has("tap") ? "normal" : "picture", file);
            if (line.size) json.set("size", toJson(*line.size * (1 / scale_)));
            return;
        }
        if (file.empty()) line.origin.fail(line.kind + " needs file=PATH");
        json.set("kind", line.kind).set("file", file).erase("anchor");
        // `play=3-9` gives a range of frames and `play=idle` the name of an animation. The
        // fallback is the name that animationsOf gives to the one animation of a clip that lists
        // none.
        if (const auto range = toPair(line.word("play"), '-'))
            json.set("play", toJson(Point{range->first, range->second}));
        else if (line.has("play"))
            json.set("animation", line.word("play", "animation"));
    }

    /// Parts are named by their content, so that layouts in one folder share them.
    std::string partPath(std::string_view content, std::string_view ending) const {
        // For `a/b.json` this is `a/parts/` followed by twelve characters of the hash. A path
        // without a slash works as well: npos + 1 is 0, so the folder is empty.
        return fmt::format("{}parts/{}{}", path_.substr(0, path_.rfind('/') + 1), md5(content).substr(0, 12), ending);
    }
    static std::string reference(const std::string& partPath) { return "./parts/" + fileName(partPath); }

    // The hash is taken from the encoded bytes, so a picture kept twice ends up as one file. The
    // density is among those bytes, so equal pixels at another density get another name.
    std::string keep(const Image& image) {
        std::string bytes = encodePng(image, scale_);
        const std::string path = partPath(bytes, ".png");
        files_[path] = std::move(bytes);
        return reference(path);
    }

    /// The line with no other settings than those in `kept`, and a text that tells it from others.
    std::pair<Line, std::string> essence(Line line, std::string_view kept) const {
        // The search is for the key with a space on both sides, so that `sign` does not match
        // `signs`. `kept` must therefore begin and end with a space.
        std::erase_if(line.settings, [&](const Line::Setting& setting) {
            return kept.find(' ' + setting.key + ' ') == std::string_view::npos;
        });
        // Two lines with the same identity share one part. Whatever else changes the look of a
        // part must be added by the caller, as keepParticles does with the size.
        std::string text = fmt::format("{} {} {}", scale_, line.number.value_or(0), line.icon());
        for (const auto& [key, value] : line.settings)
            text.append(" ").append(key).append("=").append(value);
        for (const Ink ink : line.inks)
            text += toJson(ink).toJson();
        return {std::move(line), std::move(text)};
    }

    std::string keepFont(const Element& amount) {
        auto [font, identity] = essence(amount.line, " plain outlined signs ");
        font.number = amount.fontSize();
        const std::string path = partPath(identity, ".fnt");
        // Amounts of one identity share a font, which is painted for the first of them. merge
        // brings in its page as well.
        if (!files_.contains(path)) files_.merge(paintBitmapFont(path, font, scale_));
        return reference(path);
    }

    std::string keepParticles(const Line& line) {
        const auto [emitter, identity] =
            essence(line, " sparkle trail explode fire coins confetti snow bubbles count seconds ");
        // The size sets the area of the emitter but is not in the text from essence, so emitters
        // that differ in nothing else would otherwise share a file.
        const std::string path = partPath(identity + toJson(line.size.value_or(Extent{})).toJson(), ".plist");
        files_.merge(paintParticles(path, emitter, style_, scale_));
        return reference(path);
    }

    const Style& style_;
    std::string path_;
    double scale_;
    bool brushesMove_;
    int unnamed_ = 0;
    Painted files_;
    std::vector<Mover> movers_;
    std::multimap<double, const Line*> events_;
};

/// On a clip's line every setting but `scale` is an animation and its seconds.
std::vector<Span> animationsOf(const Line& head) {
    std::vector<Span> spans;
    for (const auto& [key, value] : head.settings) {
        // A new setting for the clip's line has to be skipped here too, or it turns into an
        // animation.
        if (key == "scale" || key == "centered") continue;
        const double seconds = head.value(key, 1);
        if (seconds <= 0 || seconds > 600)
            head.origin.fail(fmt::format("the animation '{}' needs a length in seconds", key));
        // Lengths become whole frames, and one too short to round to a frame still gets one.
        spans.push_back({std::max(1, int(std::lround(seconds * kFramesPerSecond))), key});
    }
    // A clip that lists no animations gets a single one, as long as the number on its line says,
    // up to 600 seconds, or one second without a number.
    if (spans.empty())
        spans.push_back(
            {std::max(1, int(std::lround(std::min(head.number.value_or(1), 600.0) * kFramesPerSecond))), "animation"});
    return spans;
}

// Fails on the first motion in the tree that names an animation the clip does not have.
void checkAnimationNames(const Element& element, const std::vector<Span>& spans) {
    for (const auto& setting : element.line.settings) {
        // anyOn takes a line, so a line holding just this setting tells whether the setting is a
        // motion. In `idle,3-9` only `idle` is looked up, since ranges and empty pieces pass.
        Line alone;
        alone.settings = {setting};
        if (!Motions::anyOn(alone)) continue;
        for (const auto& piece : split(setting.value, ','))
            if (!piece.empty() && !toPair(piece, '-') &&
                std::none_of(spans.begin(), spans.end(), [&](const Span& span) { return span.name == piece; }))
                element.line.origin.fail(fmt::format("the clip has no animation '{}'", piece));
    }
    for (const Element& child : element.children)
        checkAnimationNames(child, spans);
}

}

Painted paintLayout(const Entry& entry, double scale) {
    const Line head(entry.item);
    head.allowOnly({"scale centered frames row column cols gap pad"});
    const Element root = arrange(entry.item, entry.style, kScreen, head.has("centered"));
    // Brushes move in a layout only if its line has `frames`.
    NodeWriter writer(entry, scale, head.has("frames"));
    Value json = Value::map({{"size", toJson(root.content * (1 / scale))}, {"children", writer.children(root)}});
    // The timeline runs to the last motion or to `frames`, whichever is later, and lasts one
    // second if both are 0. `frames` is clamped before the cast, so the int cannot overflow.
    const int written = std::max(lastFrame(root), int(std::clamp(head.value("frames", 0), 0.0, 100'000.0)));
    return writer.finish(json.set("timeline", writer.timeline({written > 0 ? written : kFramesPerSecond})));
}

Painted paintClip(const Entry& entry, double scale) {
    const Element root = arrange(entry.item, entry.style, kScreen, true);
    const auto spans = animationsOf(root.line);
    // Comes before the writer, so that a wrong name fails before anything is painted.
    checkAnimationNames(root, spans);
    NodeWriter writer(entry, scale, true);
    Value json = Value::map({{"children", writer.children(root)}});
    // The nodes are written once, and each animation reads the same movers and events again with
    // its own span.
    for (const Span& span : spans)
        json.table("animations").set(span.name, writer.timeline(span));
    Painted files = writer.finish(json);
    // The client preloads, and tests for, the page and the atlas that go with a clip.
    files[withEnding(entry.paths.front(), ".png")] = encodePng(Image(1, 1, 1));
    files[withEnding(entry.paths.front(), ".atlas")] = "1";
    return files;
}

}
