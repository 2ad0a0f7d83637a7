/*
 * Lays fading copies of the scatter picture over a landed reel, on one layer per reel that is made
 * at first need and then reused. Cleaning empties a layer but keeps it, while hiding leaves its
 * copies in place until the next spin shows them again.
 */
#include "Themes_free/features/ScatterCopies.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace casino {

namespace {

constexpr int kCopiesZ = SpinLayer::kEffectsZ - 1;
/// A copy fades in after this, or later when the landing notice plays.
constexpr double kCopyAfter = 0.46, kCopyAfterNotify = 0.9, kCopyFade = 0.1;

}

void ScatterCopies::adjustBigSymbol(Symbol kind, int reel, const Rows& rows, bool notified) {
    if (kind != "s") return;
    Ref<Node>& layer = bigItemLayer[reel];
    if (!layer) layer = theme.spinLayer->add<Node>({.z = kCopiesZ});
    for (int place : rows) {
        const auto copy = layer->add<Sprite>({.position = theme.getCellPos({reel, place})}, theme.getPic("i_s.png"));
        copy->setOpacity(0);
        // With a landing notice the copy is fully visible after 0.9 + 0.1 = 1 second, otherwise
        // after 0.56.
        copy->run(act::sequence(act::delay(notified ? kCopyAfterNotify : kCopyAfter), act::fadeIn(kCopyFade)));
    }
}

void ScatterCopies::cleanBigItemLayer(int reel) {
    // A reel that never had a copy has no layer yet, and nothing is done.
    if (const Ref<Node> layer = bigItemLayer[reel]) layer->removeAllChildren();
}

void ScatterCopies::onReelStart(int reel) {
    cleanBigItemLayer(reel);
}

void ScatterCopies::onSpinStart() {
    for (const auto& [reel, layer] : bigItemLayer)
        if (layer) layer->setVisible(true);
}

void ScatterCopies::hideFreeSpinNode() {
    for (const auto& [reel, layer] : bigItemLayer)
        cleanBigItemLayer(reel);
}

void ScatterCopies::hideAll() {
    for (const auto& [reel, layer] : bigItemLayer)
        if (layer) layer->setVisible(false);
}

}
