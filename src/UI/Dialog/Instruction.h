#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// A looping pointer that shows a new player where to tap. Every touch passes through it.
class Instruction final : public LayoutNode {
public:
    Instruction();

    static bool canShow();
    /// The pointer built last, until it is hidden.
    static Ref<Instruction> instance();
    /// Hides that pointer, if there is one.
    static void dismiss();
    /// A pointer's place over the lobby footer, corrected for the footer's generation and the screen.
    static Vec2 overLobbyFooter(Vec2 place);

    /// By default in the current scene. The caller places it.
    void show(Ref<Node> parent = {});

private:
    void addLayoutNodeEventListener() override {}
};

}
