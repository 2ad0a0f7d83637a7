/*
 * Ties a root node to one layout or clip file: the parsed data comes from the engine's cache, the
 * nodes are built within the budget, and `pose` moves them by their order in `nodes_`.
 */
#include "engine/layout/Rig.h"

#include "core/Runtime.h"
#include "engine/Engine.h"
#include "engine/TextureCache.h"
#include "engine/layout/LayoutCache.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/NodeBuilder.h"

#include <fmt/core.h>

namespace platform {

void Rig::load(Node& root, std::string_view file, BuildBudget& budget) {
    root.setSourceFile(file);
    root.setCascadeOpacity(true);
    root.setCascadeColor(true);

    Owned<LayoutData> data = engine().layouts().load(file);
    if (!data) return;
    // Refused before `data_` is set, so `data()` stays null.
    if (budget.depth == 0 || data->nodeCount > budget.nodes)
        return logLine(LogLevel::Error, fmt::format("{} is left out: too many or too deeply nested nodes", file));

    data_ = std::move(data);
    for (const std::string& sheet : data_->sheets)
        engine().textures().loadSheet(sheet);
    budget.nodes -= data_->nodeCount;
    // Depth is given back after building; spent nodes are not.
    --budget.depth;
    nodes_ = buildNodes(root, *data_, budget);
    ++budget.depth;
}

void Rig::pose(const Animation& animation, double frame) const {
    animation.apply(nodes_, frame);
}

}
