#include "UI/Promotion/FourSaleIcon.h"

#include "Controllers/Promotion/PromotionControl.h"
#include "UI/Screen.h"

namespace casino {

FourSaleIcon::FourSaleIcon() : LayoutNode("fourSaleDialog/timeUI") {}

void FourSaleIcon::loadControls() {
    root = onClick("btn_sale", [] { PromotionControl::getInstance().manualShowFourSaleDialog(); });
}

void FourSaleIcon::onEnter() {
    root->setOpacity(0);
    root->run(act::fadeIn(0.5));
}

}
