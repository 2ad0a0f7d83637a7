#include "Model/Theme/SpinLayer.h"

#include "Model/Theme/Theme.h"
#include "Utils/Nodes.h"

namespace casino {

SpinLayer::SpinLayer(Theme& theme) : theme_(theme) {}

void SpinLayer::init() {
    Theme& theme = *theme_;
    theme.spinLayer = this;
    setName("reels");
    if (theme.isAdjustScale) node_rb = add<Node>({.z = kColumnsZ});
    Node& floor = node_rb ? *node_rb : *this;
    node = add<Node>({.z = kColumnsZ});
    animateNode = add<Node>({.z = kEffectsZ, .name = "effects"});

    for (int reel : range(1, theme.col)) {
        reelBack.push(floor.addChild(theme.colBackgroundSprite(reel, false)));
        Owned<Sprite> separator = reel > 1 ? theme.sepSprite(reel) : nullptr;
        sepLines.push(separator ? floor.addChild(std::move(separator)) : nullptr);

        const std::string name = fmt::format("col_{}", reel);
        const Placement place{.position = {theme.getColWidth() * (reel - 1), 0}, .name = name};
        if (theme.newSpinCol)
            spins.push(node->add<SpinColNew>(place, reel, theme));
        else
            spins.push(node->add<SpinCol>(place, reel, theme));
    }
}

void SpinLayer::stopChildActions() {
    stopChildActions2();
    for (const auto& column : spins)
        for (const auto& cell : column->cells) {
            cell->setScale(1);
            cell->setRotation(0);
            cell->sprite->setScale(1);
        }
}

void SpinLayer::stopChildActions2() {
    for (const auto& column : spins)
        for (const auto& cell : column->cells) {
            quor::stopAllActions(*cell);
            cell->setOpacity(255);
            cell->setFlip(0);
            cell->sprite->setFlip(0);
        }
}

void SpinLayer::updateFreeBack(bool free) {
    for (int reel : reelBack.indices())
        if (reelBack[reel]) theme_->updateReelFreeBack(*reelBack[reel], free, reel);
}

}
