/*
 * Turns the JSON bytes of a layout or clip into a LayoutData: a tree of node specs that keep their
 * raw fields, a timeline, named animations and a setup pose. The node tree is read first, because
 * tracks name their nodes by path and are resolved to indices in the finished tree. Faults of
 * structure, such as an unknown kind or a track for an unknown node, throw Damaged and cost the
 * whole file. A value of the wrong type only falls back to a default, and an unknown property is
 * skipped.
 */
#include "engine/layout/LayoutData.h"

#include "core/Runtime.h"
#include "engine/layout/Fields.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

// Carries the reason for giving up on a file from any depth of the recursive reading up to
// `readLayout`, which catches it.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing kind means a plain node, so the file's top object, which is read as the root node, can
// do without one.
NodeKind readKind(const Value& kind) {
    if (kind.isAbsent()) return NodeKind::Node;
    const auto known = fields::choice<NodeKind>(kind, {{"node", NodeKind::Node},
                                                       {"picture", NodeKind::Picture},
                                                       {"text", NodeKind::Text},
                                                       {"button", NodeKind::Button},
                                                       {"panel", NodeKind::Panel},
                                                       {"loadingBar", NodeKind::LoadingBar},
                                                       {"scrollView", NodeKind::ScrollView},
                                                       {"pageView", NodeKind::PageView},
                                                       {"slider", NodeKind::Slider},
                                                       {"checkBox", NodeKind::CheckBox},
                                                       {"textField", NodeKind::TextField},
                                                       {"layout", NodeKind::Layout},
                                                       {"clip", NodeKind::Clip},
                                                       {"particles", NodeKind::Particles}});
    if (!known) throw Damaged(fmt::format("unknown kind \"{}\"", kind.asText()));
    return *known;
}

std::optional<Property> readProperty(const Value& name) {
    return fields::choice<Property>(name, {{"position", Property::Position},
                                           {"scale", Property::Scale},
                                           {"rotation", Property::Rotation},
                                           {"opacity", Property::Opacity},
                                           {"color", Property::Color},
                                           {"percent", Property::Percent},
                                           {"visible", Property::Visible},
                                           {"picture", Property::Picture}});
}

// An unknown name ends up linear. So does "step", which `readTrack` looks for itself.
Easing readEasing(const Value& name) {
    return fields::choice<Easing>(name, {{"sineIn", ease::sineIn},
                                         {"sineOut", ease::sineOut},
                                         {"sineInOut", ease::sineInOut},
                                         {"quadIn", ease::in(2)},
                                         {"quadOut", ease::powerOut(2)},
                                         {"quadInOut", ease::inOut(2)},
                                         {"backIn", ease::backIn},
                                         {"backOut", ease::backOut},
                                         {"bounceOut", ease::bounceOut},
                                         {"elasticOut", ease::elasticOut()}})
        .value_or(ease::linear);
}

/// A key with the value, or with the property's default in place of a value of the wrong type.
KeyFrame readKeyValue(Property property, const Value& value, std::string_view path) {
    // Position and scale fill two numbers, the single-valued properties one and a color three,
    // whatever the file holds, so how many numbers a key has follows from its property alone.
    const auto ofPair = [](Vec2 pair) { return KeyFrame{.numbers = {pair.x, pair.y}}; };
    const auto ofNumber = [&](double fallback) {
        return KeyFrame{.numbers = {fields::number(value).value_or(fallback)}};
    };
    switch (property) {
    case Property::Position: return ofPair(fields::pair(value).value_or(Vec2()));
    case Property::Scale: return ofPair(fields::numberOrPair(value).value_or(Vec2(1, 1)));
    case Property::Rotation: return ofNumber(0);
    case Property::Opacity: return ofNumber(255);
    case Property::Percent: return ofNumber(100);
    // A flag is stored as 1 or 0 to fit among the numbers. It steps, as does a picture, because
    // there is nothing between two such values to blend.
    case Property::Visible: return {.numbers = {fields::flag(value).value_or(true) ? 1.0 : 0.0}, .steps = true};
    case Property::Picture: return {.picture = fields::file(value, path), .steps = true};
    case Property::Color: break;
    }
    const Color color = fields::color(value).value_or(Color::white());
    return {.numbers = {double(color.r), double(color.g), double(color.b)}};
}

// Fills one LayoutData in place. `nodeCount` serves as the running index while nodes are read, so
// a reader is meant for data that is still empty.
class Reader {
public:
    explicit Reader(LayoutData& data) : data_(data) {}

    void read(const Value& file) {
        for (const Value& sheet : file["sheets"])
            data_.sheets.push_back(fields::file(sheet, data_.path));
        // This has to come before any track is read, since `nodeAt` searches `data_.root`, which
        // has no children until this assignment.
        data_.root = readNode(file);
        data_.timeline = readAnimation(file["timeline"]);
        for (const auto& [name, animation] : file["animations"].entries()) {
            data_.animations.emplace(name, readAnimation(animation));
            // Each animation adds the rest values of what it moves, so the one setup pose undoes
            // all of them.
            extendSetupPose(animation);
        }
    }

private:
    // Numbers a node before its children, so a root with children A and B, where A has a child C,
    // gives root 0, A 1, C 2 and B 3, and `nodeCount` ends at 4. The builder uses the index as a
    // slot in a vector of `nodeCount` entries, so the numbers must stay without gaps or repeats.
    NodeSpec readNode(const Value& node) {
        if (!node.isMap()) throw Damaged("a node is not an object");
        NodeSpec spec{.kind = readKind(node["kind"]), .index = data_.nodeCount++, .fields = node};
        for (const Value& child : node["children"])
            spec.children.push_back(readNode(child));
        return spec;
    }

    // Follows a path of names from the root, which itself has the empty path. For "panel/title"
    // the first round cuts out "panel" and sets `start` to 6; the second finds no further slash,
    // takes "title" up to the size of 11 and sets `start` to 12, which ends the loop. Among
    // siblings of the same name the first one is found. The result points into `data_.root`.
    const NodeSpec& nodeAt(const std::string& path) const {
        const NodeSpec* node = &data_.root;
        for (std::size_t start = 0; start < path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            const auto child = std::ranges::find_if(
                node->children, [&](const NodeSpec& spec) { return spec.fields["name"].asText() == name; });
            if (child == node->children.end())
                throw Damaged(fmt::format("a track moves the unknown node \"{}\"", path));
            node = &*child;
            start = end + 1;
        }
        return *node;
    }

    // Entries 1, 2 and 3 of a row hold the frame, the value and the easing.
    Track readTrack(int node, Property property, const Value& keys) const {
        Track track{node, property, {}};
        for (const Value& row : keys) {
            KeyFrame key = readKeyValue(property, row[2], data_.path);
            key.frame = fields::number(row[1]).value_or(0);
            key.easing = readEasing(row[3]);
            // A key steps if its property demands it or the row asks for it; the row can't switch
            // it off.
            key.steps = key.steps || row[3].asText() == "step";
            track.keys.push_back(std::move(key));
        }
        // The rows may stand in any order in the file, but `readAnimation` takes the last key as
        // the latest. Keys on the same frame keep their order in the file.
        std::ranges::stable_sort(track.keys, {}, &KeyFrame::frame);
        return track;
    }

    Animation readAnimation(const Value& source) const {
        Animation animation;
        for (const auto& [path, properties] : source["tracks"].entries()) {
            const int node = nodeAt(path).index;
            for (const auto& [name, keys] : properties.entries()) {
                const auto property = readProperty(name);
                // Skipping empty lists keeps the rule that every track here has at least one key,
                // which the call of `back()` on its keys below needs.
                if (!property || !keys.isList() || keys.empty()) continue;
                animation.tracks.push_back(readTrack(node, *property, keys));
                animation.frames = std::max(animation.frames, animation.tracks.back().keys.back().frame);
            }
        }
        // A length given in the file wins over the last key: with keys up to 90 and "frames" at 60
        // the animation has 60 frames, and without "frames" it has 90. A negative length becomes
        // 0.
        animation.frames = std::max(0.0, fields::number(source["frames"]).value_or(animation.frames));
        for (const Value& event : source["events"])
            animation.events.push_back({fields::number(event[1]).value_or(0), event[2].asText()});
        // `Timeline::raiseEvents` stops at the first event that lies ahead of the play head, so a
        // later frame must not come before an earlier one.
        std::ranges::stable_sort(animation.events, {}, &FrameEvent::frame);
        return animation;
    }

    /// A property has the same name as the field that holds its value at rest.
    void extendSetupPose(const Value& animation) {
        // Adds a track with a single key for each property named, its value taken from the node's
        // own fields, or the property's default if the node doesn't have the field, such as 1, 1
        // for scale. Two animations that move the same property add the same track twice, which
        // changes nothing, as both hold the same value.
        for (const auto& [path, properties] : animation["tracks"].entries()) {
            const NodeSpec& node = nodeAt(path);
            for (const auto& [name, keys] : properties.entries())
                if (const auto property = readProperty(name))
                    data_.setupPose.tracks.push_back(
                        {node.index, *property, {readKeyValue(*property, node.fields[name], data_.path)}});
        }
    }

    LayoutData& data_;
};

}

Owned<LayoutData> readLayout(std::string_view bytes, std::string_view path) {
    Owned<LayoutData> data = create<LayoutData>();
    data->path = path;
    try {
        const auto file = Value::fromJson(bytes);
        if (!file) throw Damaged("not JSON");
        Reader(*data).read(*file);
        return data;
    } catch (const Damaged& damage) {
        // The half-filled data goes with the failure, so a caller gets either a file read to its
        // end or none.
        logLine(LogLevel::Error, fmt::format("{} is damaged: {}", path, damage.what()));
        return nullptr;
    }
}

}
