#pragma once

#include "Prelude.h"
#include "engine/Node.h"

// TODO(ranking): the ranking's screens are not built yet, and until they are the ranking stays closed.

namespace casino {

/// The ranking's preview, which covers a machine while it loads.
class ThemeRankUI : public Node {
public:
    static bool isAvailable() { return false; }

    void updateBtnView() {}
    void updateView() {}
    bool isTopType() const { return false; }
    void hide() { removeFromParent(); }

    std::int64_t builtAt = unixTime();
};

/// The ball that shows the progress toward the cup goal.
class ThemeRankIcon : public Node {
public:
    void updateProgress() {}
    void updateNewProgress() {}
    void updateGoal(std::string_view /*goal*/) {}
    void enableBtn(bool /*enabled*/) {}
};

/// Shows the player's climb after a cup mission.
class MissionCompleteUI : public Node {
public:
    void show() {}
};

}
