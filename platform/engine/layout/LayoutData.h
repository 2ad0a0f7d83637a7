#pragma once

#include "core/Object.h"
#include "core/Value.h"
#include "engine/layout/Animation.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NodeKind {
    Node,
    Picture,
    Text,
    Button,
    Panel,
    LoadingBar,
    ScrollView,
    PageView,
    Slider,
    CheckBox,
    TextField,
    Layout,
    Clip,
    Particles,
};

struct NodeSpec {
    NodeKind kind = NodeKind::Node;
    /// Its place when the file is read from top to bottom; the root is 0.
    int index = 0;
    /// The node's JSON object.
    Value fields;
    std::vector<NodeSpec> children;
};

/// A layout or clip file after reading (docs/layout-format.md), shared by all nodes built from it.
struct LayoutData : Object {
    std::string path;
    std::vector<std::string> sheets;
    NodeSpec root;
    int nodeCount = 0;
    Animation timeline;
    std::map<std::string, Animation, std::less<>> animations;
    /// Puts back everything that the animations change.
    Animation setupPose;
};

/// Reads the bytes of a layout or a clip; `path` is for the names that are relative to it, and no file is opened.
/// Damaged bytes give none, with a log line.
Owned<LayoutData> readLayout(std::string_view bytes, std::string_view path);

}
