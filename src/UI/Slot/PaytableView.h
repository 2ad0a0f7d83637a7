#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

class ThemeControl;

/// A machine's pay table, one page at a time.
class PaytableView final : public LayoutNode {
public:
    explicit PaytableView(ThemeControl& control);

    /// What a footer's pay-table button does.
    static void open(ThemeControl& control);

    void show();
    void hide() override;

private:
    void loadPics();
    void initEvent();
    void showTab(int page);

    Ref<ThemeControl> ctl_;
    List<Ref<Node>> panels_;
    int page_ = 1;
};

}
