/*
 * Draws a spinner with a text below it and lets an owner show or hide it; the shade chosen at
 * construction decides which dialog type a request creates.
 */
#include "UI/Dialog/LoadingDialog.h"

#include "Utils/Fonts.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace casino {

void LoadingDialog::initLayout() {
    setName("LoadingDialog");
    root->setPosition(quor::layoutCenter());
    root->setCascadeOpacity(true);
    root->add<Sprite>("loading_back.png");
    root->add<Sprite>("loading.png")->run(act::forever(act::rotateBy(1, 360)));
    FONTS::addLabel(root, {.position = {0, -80}}, 7, text_, 30);
}

void LoadingMask::showLoading(std::string_view text) {
    // Closes the former dialog first; otherwise its handle would be overwritten and hideLoading()
    // could no longer reach it.
    hideLoading();
    const Owned<LoadingDialog> dialog = shade_ == Shade::Dark
                                            ? create<LoadingDialog>(text)
                                            : Owned<LoadingDialog>(create<LoadingDialogWithLighterBG>(text));
    dialog->show();
    dialog_ = dialog;
}

void LoadingMask::hideLoading() {
    if (dialog_) dialog_->hide();
    dialog_.reset();
}

}
