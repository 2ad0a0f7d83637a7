#include "UI/Promotion/FourSaleIcon.h"

#include "Controllers/Promotion/PromotionControl.h"
#include "UI/Screen.h"

namespace casino {

FourSaleIcon::FourSaleIcon() : LayoutNode("fourSaleDialog/timeUI") {}

void FourSaleIcon::loadControls() {
    // The icon stands on the lobby's footer, at the screen's lower edge: a taller screen's lift would raise it over
    // the machines' tiles.
    node->setY(0);
    root = onClick("btn_sale", [] { PromotionControl::getInstance().manualShowFourSaleDialog(); });
}

void FourSaleIcon::onEnter() {
    root->setOpacity(0);
    root->run(act::fadeIn(0.5));
}

}
