#include "Model/Theme/SpinLayer.h"

#include "Model/Theme/Theme.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"

namespace casino {
namespace {

/// How much of the design's height a phone's footer and header hide.
constexpr double kPhoneFooter = 75, kPhoneHeader = 44;

/// On a tablet the machine shows at about its phone size, and the taller screen would show the spare cells that a
/// phone's header and footer hide: the reels show only in the band that a phone shows between the two.
class PhoneBand final : public Node {
public:
    explicit PhoneBand(const Theme& theme) : theme_(theme) {}

    std::optional<Rect> clipArea() const override {
        constexpr double kFar = 1e5;
        const double low = quor::winFixY() + kPhoneFooter, high = quor::winFixY() + quor::resSize.height - kPhoneHeader;
        const double bottom = toLocal(theme_->toWorld({0, low})).y, top = toLocal(theme_->toWorld({0, high})).y;
        return Rect{-kFar, bottom, 2 * kFar, top - bottom};
    }

private:
    Ref<const Theme> theme_;
};

}

SpinLayer::SpinLayer(Theme& theme) : theme_(theme) {}

void SpinLayer::init() {
    Theme& theme = *theme_;
    theme.spinLayer = this;
    setName("reels");
    if (theme.isAdjustScale) node_rb = add<Node>({.z = kColumnsZ});
    Node& floor = node_rb ? *node_rb : *this;
    node = theme.usePadBar ? add<PhoneBand>({.z = kColumnsZ}, theme) : add<Node>({.z = kColumnsZ});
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
