#include "Themes_free/features/WildBadge.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBadgeZ = 20;
constexpr int kOnCellZ = 2;

}

void addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge) {
    const std::string name = fmt::format("wildBadge_{}_{}", pos.col, pos.row);
    if (!badge.onCellAt) theme.animateNode().removeChildByName(name);
    Node& parent = badge.onCellAt ? *theme.addAnimateNode(theme.retCell(pos), kOnCellZ) : theme.animateNode();

    const LayoutAnimation animation{.file = theme.getPic(badge.layout),
                                    .position = badge.onCellAt.value_or(theme.getCellPos(pos.row - 0.5, pos.col - 0.5)),
                                    .lastFrame = badge.lastFrame,
                                    .speed = 1,
                                    .keep = true,
                                    .loop = badge.loops};
    Layout& layout = *addLayoutAnimation(parent, animation).node;
    layout.setName(name);
    if (!badge.onCellAt) layout.setZOrder(kBadgeZ);
    if (!badge.background.empty()) layout.descendant<Sprite>("bg")->setPicture(theme.getPic(badge.background));
    layout.descendant<Sprite>("multiple")
        ->setPicture(theme.getPic(fmt::format(fmt::runtime(badge.picture), badge.multiple)));
}

}
