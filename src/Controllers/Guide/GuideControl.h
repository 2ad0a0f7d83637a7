#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

enum class GuideType { StartGuide, NewUserTask, task1 };
enum class GuideMsg { EnterTheme, OverSpin, CloseFbDialog };

/// The new player's guide.
// TODO(guide): not built yet; behaves as a closed feature.
class GuideControl : public Singleton<GuideControl> {
public:
    bool isOpen() const { return false; }
    void setUID(std::int64_t userId) {}
    bool isOverGuide(GuideType step) const { return true; }
    void overGuide(GuideType step) {}
    void setTypeParent(GuideType type, Ref<Node> parent) {}
    void notify(GuideMsg message) {}
};

}
