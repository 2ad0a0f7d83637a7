#include "Themes_free/features/FixedWilds.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "engine/Actions.h"

namespace casino {
namespace {

constexpr double kFadeTime = 0.2;
constexpr int kRowsZ = 10;

}

Ref<Sprite> FixedWilds::fixedAt(CellPos pos) const {
    const auto found = fixed_list.find(pos);
    return found != fixed_list.end() ? found->second : Ref<Sprite>();
}

void FixedWilds::enterFreeSpin() {
    if (fixed_layer) return;
    // Over the reels, and under their effects.
    fixed_layer = theme.spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1, .name = "fixedWilds"});
}

void FixedWilds::onReelStop(int reel) {
    if (!theme.inFreeSpins() || !fixed_layer) return;
    for (int row : range(1, theme.row)) {
        const CellPos pos{reel, row};
        if (theme.retSymbol(pos) != "w" || fixedAt(pos)) continue;
        const Ref<Sprite> wild = fixed_layer->add<Sprite>(
            {.position = theme.getCellPos(pos), .z = kRowsZ - row, .name = "fixedWild"}, theme.pictureOf("w"));
        wild->setOpacity(0);
        wild->run(act::fadeIn(kFadeTime));
        fixed_list[pos] = wild;
    }
}

Symbol FixedWilds::filterKey(Symbol key, const CellSlot& slot) {
    if (key != "w" || !fixed_layer || !slot.free || !slot.isResult() || slot.matrix) return key;
    return fixedAt({slot.col, slot.index}) ? theme.getNormalKey(slot.col) : key;
}

void FixedWilds::hideFreeSpinNode() {
    if (fixed_layer) fixed_layer->removeFromParent();
    fixed_list.clear();
}

}
