/*
 * Builds a multiplier badge from a layout and places it either in the shared reel layer or on an
 * effect node of the cell. The placement also decides whether the badge can be replaced, how deep
 * it lies and which node the caller gets back.
 */
#include "Themes_free/features/WildBadge.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBadgeZ = 20;

}

Ref<Node> addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge) {
    const std::string name = fmt::format("wildBadge_{}_{}", pos.col, pos.row);
    const bool inReelLayer = !badge.onCellAt;
    const bool named = inReelLayer && badge.replaces;
    // The name holds column and row, as in wildBadge_3_2, so this finds the cell's earlier badge.
    // One added with `replaces` off has no name and stays.
    if (named) theme.animateNode().removeChildByName(name);
    Node& parent = inReelLayer ? theme.animateNode() : *theme.addAnimateNode(theme.retCell(pos), badge.onCellZ);

    const Vec2 position =
        badge.onCellAt ? *badge.onCellAt : badge.corner.value_or(theme.getCellPos(pos.row - 0.5, pos.col - 0.5));
    const LayoutAnimation animation{.file = theme.getPic(badge.layout),
                                    .position = position,
                                    .lastFrame = badge.lastFrame,
                                    .speed = 1,
                                    .keep = true,
                                    .loop = badge.loops};
    Layout& layout = *addLayoutAnimation(parent, animation).node;
    if (named) layout.setName(name);
    if (inReelLayer) layout.setZOrder(kBadgeZ);
    if (!badge.background.empty()) {
        const Ref<Sprite> back = layout.descendant<Sprite>("bg");
        back->setPicture(theme.getPic(badge.background));
        back->setVisible(true);
    }
    layout.descendant<Sprite>("multiple")
        ->setPicture(theme.getPic(fmt::format(fmt::runtime(badge.picture), badge.multiple)));
    // On a cell the effect node is returned, so removing it takes the badge along.
    return inReelLayer ? Ref<Node>(&layout) : Ref<Node>(&parent);
}

}
