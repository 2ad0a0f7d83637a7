/*
 * Gives the wheel and its panels a shared way to pop in and out, and the stored big win they start
 * from. Both movements act on root, which a derived class must have set before showAction.
 */
#include "UI/Bonus/BigWinLayer.h"

#include "Controllers/Bonus/BigWinMultiControl.h"
#include "UI/Screen.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr int kLayerZ = 10;
constexpr int kDimmed = 150;
constexpr Coins kDefaultBigWin = 100'000;

// A missing layout becomes an empty path, which leaves the layer without a node to show.
std::string layoutOrBlank(std::string_view file) {
    const std::string path = fmt::format("bigwinMultiply/{}", file);
    return LayoutNode::hasLayout(path) ? path : "";
}

}

BigWinLayer::BigWinLayer(std::string_view file) : LayoutNode(layoutOrBlank(file)) {}

Coins BigWinLayer::bigWin() {
    return preferences().getInt64(BIGWINBASECOINS, kDefaultBigWin);
}

void BigWinLayer::showAction() {
    // Without cascading, the fade would touch root alone and not its children.
    quor::setEnableRecursiveCascading(*root, true);
    root->setOpacity(0);
    root->setScale(0.5);
    addToScene(kLayerZ);
    showMask(0.2, kDimmed);
    root->run(act::sequence(act::spawn(act::scaleTo(0.15, 1.1), act::fadeIn(0.15)), act::scaleTo(0.05, 1)));
}

void BigWinLayer::closeAction(bool withSound) {
    if (!beginHiding()) return;
    if (withSound) quor::playClickSound();
    hideMask(0.2);
    // Closing may begin during the opening, whose actions would otherwise fight over scale and
    // opacity.
    root->stopAllActions();
    // The opening in reverse: 0.05 and 0.15 seconds add up to the mask's 0.2, and the layer goes
    // after that.
    root->run(act::sequence(act::scaleTo(0.05, 1.1), act::spawn(act::scaleTo(0.15, 0.5), act::fadeOut(0.15)),
                            call([this] { LayoutNode::hide(); })));
}

}
