#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// The offer that follows a collected hourly bonus.
// TODO(promotions): not built yet; shows nothing.
class TopOffDialog : public LayoutNode {
public:
    void show() {}
};

}
