/*
 * Shows either the notice that a tournament has ended or the prize of a finished one, from a
 * single layout that holds both groups. show() fills the group that the data asks for and hides
 * the other, and the three buttons all close the dialog.
 */
#include "UI/Progress/TourLayoutDialog.h"

#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "tournaments/dialog/tourDialog";
// Twenty frames at 60 a second, about 0.33 s: the mask darkens while the opening frames 0 to 20
// play.
constexpr double kFadeIn = 20 / 60.0;

void addText(Node& group, Vec2 position, double size, std::string_view text, double wrap, double lineHeight = 0) {
    const Ref<Label> label = FONTS::addLabel(group, {.position = position}, 12, text, size);
    label->setMaxLineWidth(wrap);
    label->setAlignment(TextAlign::Center);
    // A line height of 0 keeps the label's own.
    if (lineHeight > 0) label->setLineHeight(lineHeight);
}

}

TourLayoutDialog::TourLayoutDialog() : LayoutNode(kLayout) {}

void TourLayoutDialog::loadControls() {
    root = control("beituo");
    onRelease("close", [this] { hide(); });
    onRelease("claim", [this] { hide(); });
    onRelease("ok", [this] { hide(); });
}

void TourLayoutDialog::show(Data data) {
    if (!Scene::current()) return;
    event = std::move(data.event);
    const Ref<Node> group = control(data.wellDone ? "welldone" : "congratulation");
    setShown(data.wellDone ? "congratulation" : "welldone", false);
    const Vec2 middle = group->size().center();
    if (data.wellDone) {
        addText(*group, middle + Vec2{0, 40}, 20, data.txt, 400, 30);
        // The note belongs to the end notice and may be empty; the prize form shows the coins in
        // its place.
        if (!data.note.empty()) addText(*group, middle + Vec2{0, -20}, 15, data.note, 500);
    } else {
        addText(*group, middle + Vec2{0, 45}, 20, data.txt, 400, 25);
        addText(*group, middle + Vec2{0, -5}, 30, COIN_PARSER(data.coins), 500);
    }
    runTimeLine(0, 20);
    // The opening plays once, then frames 20 to 260 repeat for as long as the dialog stands.
    after(frameSeconds(20), [this] { loopTimeLine(20, 260); });
    addToScene();
    showMask(kFadeIn);
}

}
