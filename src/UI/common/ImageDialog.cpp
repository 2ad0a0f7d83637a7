/*
 * Builds a modal dialog from a mask, a touch listener and a `root` that starts at scale 0, which
 * `show` grows to full size in 0.4 seconds.
 */
#include "UI/common/ImageDialog.h"

#include "Utils/Effects.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Engine.h"

namespace casino {

void ImageDialog::init() {
    quor::addMaskLayer(this, mask_.fadeTime, mask_.opacity);
    addTouchListener({.whenHidden = true});
    root = add<Node>({.scale = 0, .name = "root"});
    initLayout();
}

void ImageDialog::show() {
    const Ref<Node> scene = engine().runningScene() ? engine().runningScene() : quor::scene();
    if (!scene) return;
    scene->addChild(this, kZOrder);
    root->run(act::sequence(act::scaleTo(0.3, 1.06), act::scaleTo(0.1, 1)));
}

void ImageDialog::hide(bool fire) {
    // The event runs before the dialog leaves its parent.
    if (fire) event_.take()();
    removeFromParent();
}

}
