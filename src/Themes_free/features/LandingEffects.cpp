/*
 * Adds an animate node at the cell, plays either the key's own layout or the shared notify effect
 * there, and returns HideSelf in both cases.
 */
#include "Themes_free/features/LandingEffects.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/Theme.h"

namespace casino {

std::optional<HideSelf> LandingEffects::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) {
    const Ref<Node> node = theme.addAnimateNode(theme.retCell(pos));
    if (const auto own = rules_.layouts.find(key); own != rules_.layouts.end()) {
        const OwnLayout& layout = own->second;
        addLayoutAnimation(
            node, {.file = theme.getPic(layout.file), .position = layout.offset, .lastFrame = layout.lastFrame});
        return HideSelf{};
    }
    node->setScale(rules_.pictureScale);
    const auto notify = playLayoutNotify(node, theme.getPic(fmt::format("i_{}.png", key.text())));
    // Undoes the node's scale for the glow: with a pictureScale of 0.8 it gets 1.25, and 0.8 x
    // 1.25 = 1.
    if (notify.glow.node) notify.glow.node->setScale(1 / rules_.pictureScale);
    return HideSelf{};
}

}
