#pragma once

// What the quest's screens share: the panel that a layout draws, where their layouts lie, and their depths.

#include "UI/common/LayoutNode.h"
#include "Utils/Stage.h"

#include <string>
#include <string_view>

namespace casino::quest_panel {

inline constexpr double kPanelScale = 0.5;
inline constexpr int kDialogZ = 35;
inline constexpr int kCoinFrames = 23;

/// A quest screen as its layout draws it; each opener binds what it needs.
class QuestPanel final : public LayoutNode {
public:
    explicit QuestPanel(std::string_view layout) : LayoutNode(layout) {}
    void open(int z = kDialogZ) {
        node->place({.position = quor::layoutCenter(), .scale = kPanelScale});
        addToScene(z);
        showBiggerMask(0.2);
    }
};

inline std::string artLayout(std::string_view name) {
    return fmt::format("act_wr/csd/{}.csb", name);
}

inline std::string lobbyLayout(std::string_view name) {
    return fmt::format("act_wr_lobby/csd/{}.csb", name);
}

}
