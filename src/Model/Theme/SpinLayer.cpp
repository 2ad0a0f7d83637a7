#include "Model/Theme/SpinLayer.h"

#include "Model/Theme/Theme.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"

namespace casino {
namespace {

/// How much of the design's height a phone's footer and header hide.
constexpr double kPhoneFooter = 75, kPhoneHeader = 44;

/// Whether a picture drawn after `cells` covers the whole of the window: a frame over the reels. Visits the visible
/// nodes in drawing order.
bool framedAfter(const Node& node, const Node& cells, const Rect& window, bool& passed) {
    if (!node.isVisible() || node.opacity() == 0) return false;
    const auto visitSelf = [&] {
        if (!passed || !dynamic_cast<const Sprite*>(&node)) return false;
        constexpr double kSlack = 1;
        const Rect box = node.worldBox();
        return box.x <= window.x + kSlack && box.y <= window.y + kSlack && box.right() >= window.right() - kSlack &&
               box.top() >= window.top() - kSlack;
    };
    bool selfDone = false;
    for (const Ref<Node>& child : node.children()) {
        if (!selfDone && child->zOrder() >= 0) {
            selfDone = true;
            if (visitSelf()) return true;
        }
        // The cells themselves are no frame.
        if (child.get() == &cells) {
            passed = true;
            continue;
        }
        if (framedAfter(*child, cells, window, passed)) return true;
    }
    return !selfDone && visitSelf();
}

/// The cells show only through the window of a frame drawn over them, since the spare cells above and below it would
/// show wherever the frame is shorter than the screen. On a tablet the machine shows at about its phone size, and the
/// taller screen would show the spare cells that a phone's header and footer hide: there the reels show only in the
/// band that a phone shows between the two.
class CellBand final : public Node {
public:
    CellBand(const SpinLayer& layer, const Theme& theme)
        : layer_(layer), theme_(theme), window_{theme.getWidth(), theme.getHeight()} {}

    std::optional<Rect> clipArea() const override {
        constexpr double kFar = 1e5;
        double bottom = -kFar, top = kFar;
        if (theme_->usePadBar) {
            const double low = quor::winFixY() + kPhoneFooter,
                         high = quor::winFixY() + quor::resSize.height - kPhoneHeader;
            bottom = toLocal(theme_->toWorld({0, low})).y;
            top = toLocal(theme_->toWorld({0, high})).y;
        }
        if (isFramed()) {
            bottom = std::max(bottom, toLocal(layer_->toWorld({})).y);
            top = std::min(top, toLocal(layer_->toWorld({0, window_.height})).y);
        }
        if (bottom == -kFar && top == kFar) return std::nullopt;
        return Rect{-kFar, bottom, 2 * kFar, top - bottom};
    }

private:
    /// Asked once, at the first look, when the machine has put up its frame.
    bool isFramed() const {
        if (!framed_) {
            const Vec2 low = layer_->toWorld({}), high = layer_->toWorld({window_.width, window_.height});
            bool passed = false;
            framed_ = framedAfter(*theme_, *this, {low.x, low.y, high.x - low.x, high.y - low.y}, passed);
        }
        return *framed_;
    }

    Ref<const SpinLayer> layer_;
    Ref<const Theme> theme_;
    Size window_;
    mutable std::optional<bool> framed_;
};

}

SpinLayer::SpinLayer(Theme& theme) : theme_(theme) {}

void SpinLayer::init() {
    Theme& theme = *theme_;
    theme.spinLayer = this;
    setName("reels");
    if (theme.isAdjustScale) node_rb = add<Node>({.z = kColumnsZ});
    Node& floor = node_rb ? *node_rb : *this;
    node = add<CellBand>({.z = kColumnsZ}, *this, theme);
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
