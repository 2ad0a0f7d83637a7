/*
 * Decides which art generation and folder are in force and builds the pieces of a footer that
 * depend on them. A footer takes one FooterArt from current, loads its layout and then passes that
 * layout back to the add and adjust methods. setSpinLook stands apart from the struct, so a caller
 * can give it a picture folder of its own.
 */
#include "UI/Slot/FooterArt.h"

#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "Model/Theme/Effects.h"
#include "UI/Screen.h"

namespace casino {

FooterArt FooterArt::current() {
    if (!LoginControl::getInstance().newerScreens.slotFooter) return {false, "footer/"};
    // The second generation reads from "footer/" if GAME_ID is at least 4 or the flag picture
    // exists there; otherwise its art comes from "newfooter/".
    const bool shipped = edition().GAME_ID >= 4 || files().exists("footer/" + edition().FLAG_PIC_NAME);
    return {true, shipped ? "footer/" : "newfooter/"};
}

Ref<NumberFont> FooterArt::addBetLabel(Node& layout) const {
    auto label = layout.add<NumberFont>({.position = {157, 30}, .name = "betLabel"}, 3, 0, NumberStyle::Short, "$");
    // The label is hidden rather than left out because Footer::getBetLabelScenePos still reads its
    // position.
    label->setVisible(!isSecondGeneration);
    return label;
}

Ref<NumberFont> FooterArt::addTotalBetLabel(Node& layout) const {
    if (isSecondGeneration)
        return layout.add<NumberFont>({.position = {148.5, 48}, .scale = 1.2, .name = "totalBet"}, 2, 0);
    return layout.add<NumberFont>({.position = {355, 50}, .name = "totalBet"}, 4, 0, NumberStyle::Short, "$");
}

void FooterArt::adjustLayout(Node& layout) const {
    if (!isSecondGeneration) return;
    // A background with any other vertical anchor stays where the layout put it.
    if (const Ref<Node> background = layout.child("Sprite_1"); background->anchor().y == 0) {
        background->setAnchor(anchors::bottom);
        background->setX(quor::resSize.width / 2);
    }
    layout.child("guang")->setVisible(false);
    layout.child("guang2")->setVisible(false);
}

Ref<Sprite> FooterArt::addSpinLight(Node& spinButton) const {
    if (!isSecondGeneration) return {};
    const Vec2 position = edition().HeaderType == 1 ? spinButton.size().center() : Vec2{83.5, 36};
    Ref<Sprite> light = addSelfFrameAnimation(spinButton, {.pattern = folder + "spinAction/%d.png",
                                                           .count = 35,
                                                           .position = position,
                                                           .end = FrameEnd::Loop,
                                                           .blend = Blend::Additive})
                            .node;
    light->setName("SpinLight");
    return light;
}

void setSpinLook(Button& button, std::string_view folder, SpinLook look) {
    const char* name = look == SpinLook::Spin ? "spin" : look == SpinLook::Stop ? "stop" : "autospin";
    const auto picture = [&](std::string_view state) { return fmt::format("{}{}{}.png", folder, name, state); };
    // The Spin look alone names a disabled picture. Stop in "footer/footer/" gives
    // "footer/footer/stop.png" and "footer/footer/stop_press.png".
    button.setPictures(picture(""), picture("_press"), look == SpinLook::Spin ? picture("_disable") : "");
}

}
