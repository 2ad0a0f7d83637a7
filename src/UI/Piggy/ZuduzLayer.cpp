/*
 * Gives the piggy bank's layers a common entrance, exit and clip loader, and builds the unlock and
 * help layers on them. A layer comes in through appear(), which plays its timeline up to a given
 * frame, and leaves by frames 100 to 110. The help layer is a child of the layer that opens it, so
 * it skips appear().
 */
#include "UI/Piggy/ZuduzLayer.h"

#include "Controllers/Piggy/ZuduzControl.h"
#include "UI/Screen.h"

namespace casino {

Ref<Clip> addPiggyClip(Node& parent, ClipAnimation clip) {
    clip.path = fmt::format("zuduz/spine/{}/spine", clip.path);
    // The given position counts from the parent's centre: {0, -36} lands 36 below it.
    clip.position += parent.size().center();
    return addSpineAnimation(parent, clip);
}

ZuduzLayer::ZuduzLayer(std::string_view name) : LayoutNode(fmt::format("zuduz/csb/{}", name)) {}

void ZuduzLayer::init() {
    LayoutNode::init();
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
}

void ZuduzLayer::appear(int lastFrame) {
    Scene::current()->addNode(this, kFrontZ);
    setVisible(false);
    // The mask and the timeline wait too, so no opening frame is lost while the layer is hidden.
    after(0.2, [this, lastFrame] {
        setVisible(true);
        showMask(0.2);
        runTimeLine(0, lastFrame);
    });
}

void ZuduzLayer::hide() {
    closeByTimeLine(100, 110);
}

void ZuduzLayer::showHelpLayer() {
    add<ZuduzHelpLayer>({.z = 1, .name = "help"});
}

void ZuduzUnlockLayer::loadControls() {
    const ZuduzControl& piggyBank = ZuduzControl::getInstance();
    // The time alone is not enough, as the super picture comes from a pack that must have been
    // downloaded.
    const bool isSuper = piggyBank.superTimeLeft() > 0 && piggyBank.isDownLoadSuperSuc();
    setText("label_coins", COIN_PARSER(coins_));
    setPicture("zhu", isSuper ? "zuduzSuper/res/zhu.png" : "zuduz/res/zhu.png");
    onClick("btn_gotit", [this] { hide(); });
    onClick("btn_i/btn_close", [this] { showHelpLayer(); });
}

void ZuduzUnlockLayer::show() {
    appear(40);
    const Ref<Node> base = control("zhudi");
    base->setOpacity(50);
    base->run(act::sequence(act::delay(0.8), act::fadeIn(0.4)));
    const auto burst = [base] { addPiggyClip(*base, {.path = "jinbi", .position = {0, -36}}); };
    // Bursts come at 2 s, 7 s, 12 s and so on.
    run(act::forever(act::delay(2), call(burst), act::delay(3)));
}

void ZuduzHelpLayer::loadControls() {
    showMask(0.2);
    runTimeLine(0, 40);
    for (const char* button : {"btn_close1/btn_close", "btn_gotit"})
        onClick(button, [this] { hide(); });
}

}
