#include "Themes_free/features/ChestAside.h"

#include "Controllers/Ads/AdsTreasureBoxControl.h"
#include "Model/Theme/Theme.h"

namespace casino {

// Hides the video chest while a feature needs its place and shows it again afterwards. hidden_
// holds the chest from giveWay until comeBack, and is set just when this object did the hiding, so
// a chest hidden by others is not brought back here.
Ref<Node> ChestAside::chest() const {
    const Ref<Node> box = AdsTreasureBoxControl::getInstance().adsBox;
    // The entry makes the box a moment before it joins the machine.
    return box && (!box->parent() || box->parent() == &theme) ? box : nullptr;
}

void ChestAside::giveWay() {
    const Ref<Node> box = chest();
    if (!box || !box->isVisible()) return;
    box->setVisible(false);
    hidden_ = box;
}

void ChestAside::comeBack() {
    // Cleared first, so a second call does nothing; a chest since replaced or moved elsewhere is
    // dropped without being shown.
    const Ref<Node> box = std::exchange(hidden_, {});
    if (box && box == chest()) box->setVisible(true);
}

void ChestAside::adjustTheme(Value& reply) {
    if (rules_.duringFreeSpins && reply["free_spins"]) giveWay();
}

void ChestAside::enterFreeSpin() {
    if (rules_.duringFreeSpins) giveWay();
}

void ChestAside::hideFreeSpinNode() {
    if (rules_.duringFreeSpins) comeBack();
}

}
