/*
 * Gives celebration dialogs a shared course: join the content layer, play from the art, then end
 * through finish(). Without a layout the dialog is shifted by winFixY(), so children meant for the
 * screen's bottom must subtract its y.
 */
#include "UI/Dialog_effect/CelebrationDialog.h"

#include "ThemeControls/ThemeControl.h"
#include "UI/Screen.h"
#include "Utils/Motion.h"

namespace casino {

// The base is built first, so the layout path is read before the art is moved into its member.
CelebrationDialog::CelebrationDialog(ThemeControl& control, CelebrationArt celebrationArt, Callback<> ended,
                                     std::string_view layout)
    : LayoutNode(layout.empty() ? "" : celebrationArt.path(layout)), themeCtr(control), art(std::move(celebrationArt)),
      endCallFunc_(std::move(ended)) {
    setName("celebration");
    if (layout.empty()) setY(quor::winFixY());
}

void CelebrationDialog::addToContent(int z) {
    Scene::current()->addNode(this, z);
}

Ref<Label> CelebrationDialog::addFaintLabel(NodeArg parent, const Placement& placement, std::string_view font,
                                            std::string_view text) {
    Ref<Label> label = parent->add<Label>(placement, text, Font{art.path(font)});
    label->setOpacity(0);
    return label;
}

void CelebrationDialog::finish() {
    endCallFunc_.take()();
    // Named outright to bypass a derived hide(), which may itself have scheduled this finish.
    LayoutNode::hide();
}

void CelebrationDialog::finishAfter(double seconds) {
    after(seconds, [this] { finish(); });
}

void CelebrationDialog::shake(double duration, int amplitude) {
    quor::shakeScene({.duration = duration, .amplitude = amplitude, .stepTime = 0.05});
}

}
