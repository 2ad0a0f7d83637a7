#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class ThemeControl;

/// The menu under the header's settings button in a machine: the settings and the machine's pay table.
class HeaderPaytable final : public LayoutNode {
public:
    explicit HeaderPaytable(ThemeControl& control);

    void expand();
    void fold();

private:
    void loadControls() override;
    void addLayoutNodeEventListener() override {}

    Ref<ThemeControl> control_;
    Ref<TouchListener> outside_;
};

}
