#pragma once

#include "UI/Stamps/StampScreen.h"

namespace platform {
class Sprite;
}

namespace casino {

class StampNodeEmpty;

/// One slot of a chapter page: the stamp's picture with a NEW mark or its spare count. It wraps a node of the page.
class StampNode {
public:
    StampNode(Ref<Node> slot);

    void setData(int chapter, int index);
    void updateData();
    /// Won within the last day.
    bool isNew() const;

    Ref<Node> node;
    int chapter = 1;
    int index = 1;
    int id = 0;
};

/// The grey stand-in of a stamp that is missing: its stars, gold frame and name.
class StampNodeEmpty final : public LayoutNode {
public:
    StampNodeEmpty() : LayoutNode("stamp/csd/short_stamp") {}

    void setData(int chapter, int index, std::optional<int> season = {});
    void updateData();
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;

    int season_ = 1;
    int chapter_ = 1;
    int index_ = 1;
};

/// One chapter of the shown season with its 12 stamps and its prize.
class StampPage final : public StampScreen {
public:
    StampPage() : StampScreen("stamp/csd/main_stamp12") {}

    void show();
    void setData(int chapter);
    void changePage(int chapter) { setData(range_.clamp(chapter)); }
    void updateData();
    void showStamp(int index);
    void hide() override;

    int chapter() const { return chapter_; }

private:
    void loadControls() override;

    int chapter_ = 1;
    stamps::PageRange range_{1, 12};
    List<StampNode> nodes_;
    List<Ref<StampNodeEmpty>> emptyNodes_;
};

}
