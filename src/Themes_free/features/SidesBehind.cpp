/*
 * Sends the outer side pictures behind at init, and adds the inner pair to the spin layer once the
 * controls are set.
 */
#include "Themes_free/features/SidesBehind.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"

namespace casino {

SidesBehind::SidesBehind(Theme& owner) : SidesBehind(owner, {}) {}

SidesBehind::SidesBehind(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(rules) {}

// The reel layer has the same order and is added later.
void SidesBehind::onInit() {
    for (const auto& side : {theme.left, theme.right}) {
        side->setZOrder(-1);
        side->setVisible(!rules_.hidesOuterPair);
    }
}

void SidesBehind::onSetControl() {
    // Without `innerPair` nothing is added, so `hidesOuterPair` alone would leave no sides
    // showing.
    if (rules_.innerPair)
        theme.addSidePictures(*theme.spinLayer, theme.spinLayer->position(), SpinLayer::kColumnsZ - 1,
                              rules_.innerPair);
}

}
