/*
 * Builds the pointer from its layout and records it in a singleton, so that static calls can reach
 * the latest one. Construct it, set its position, then call show(), which attaches it and loops
 * its animation.
 */
#include "UI/Dialog/Instruction.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "instruction/MainScene";

struct LastPointer : Singleton<LastPointer> {
    Ref<Instruction> pointer;
};

}

Instruction::Instruction() : LayoutNode(kLayout) {
    LastPointer::getInstance().pointer = this;
}

bool Instruction::canShow() {
    return hasLayout(kLayout);
}

Ref<Instruction> Instruction::instance() {
    return LastPointer::getInstance().pointer;
}

void Instruction::dismiss() {
    if (const auto pointer = instance()) pointer->hide();
}

Vec2 Instruction::overLobbyFooter(Vec2 place) {
    // Place y 100, the newer footer and a winFixY() of 10 give 100 - 20 - 10 = 70.
    const double introductOffectY = LoginControl::getInstance().newerScreens.lobbyFooter ? -20 : 0;
    return place + Vec2{0, introductOffectY - quor::winFixY()};
}

void Instruction::show(Ref<Node> parent) {
    (parent ? parent : quor::scene())->addChild(this);
    loopTimeLine(0, 80);
}

}
