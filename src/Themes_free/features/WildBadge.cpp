#include "Themes_free/features/WildBadge.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr int kBadgeZ = 20;
constexpr int kLastFrame = 180;

}

void addWildBadge(Theme& theme, CellPos pos, const WildBadge& badge) {
    const std::string name = fmt::format("wildBadge_{}_{}", pos.col, pos.row);
    if (badge.replaces) theme.animateNode().removeChildByName(name);

    const LayoutAnimation animation{.file = theme.getPic("multiple/multiple.csb"),
                                    .position = badge.corner.value_or(theme.getCellPos(pos.row - 0.5, pos.col - 0.5)),
                                    .lastFrame = kLastFrame,
                                    .speed = 1,
                                    .keep = true,
                                    .loop = badge.loops};
    Layout& layout = *addLayoutAnimation(theme.animateNode(), animation).node;
    if (badge.replaces) layout.setName(name);
    layout.setZOrder(kBadgeZ);
    const Ref<Sprite> back = layout.descendant<Sprite>("bg");
    back->setPicture(theme.getPic("multiple/di.png"));
    back->setVisible(true);
    layout.descendant<Sprite>("multiple")->setPicture(theme.getPic(fmt::format("multiple/x{}.png", badge.multiple)));
}

}
