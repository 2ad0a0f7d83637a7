#pragma once

// Where the new player's quest's art lies, and how its screens go over the scene.

#include "UI/common/LayoutNode.h"

#include <string>
#include <string_view>

namespace casino::event29_art {

inline constexpr std::string_view kMain = "freshQuest/";

inline std::string roundPicture(int step) {
    return fmt::format("{}res1/round{}.png", kMain, step);
}

/// Shows a layout over the current scene and runs its timeline.
template <class T>
void showOverScene(T& screen, int from, int to) {
    screen.addToScene(LayoutNode::kFrontZ);
    screen.runTimeLine(from, to);
}

}
