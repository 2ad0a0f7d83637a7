#pragma once

#include "UI/Header/HeaderLook.h"
#include "engine/Node.h"

namespace platform {
class Label;
}

namespace casino {

/// What the experience activities hang under the header's bar, and their tips about the next level.
class SeasonBadges final : public Node {
public:
    /// The tips are added to `header`.
    SeasonBadges(ExpSeason season, Node& header, Node& diamond);

    /// The folder of an activity's art.
    static std::string folderOf(ExpActivity activity);

    /// Queues each activity's tip among the lobby's pop-ups, once a run.
    void queueTips();
    /// `onClosed` runs once the tip has gone.
    void showTip(ExpActivity activity, Callback<> onClosed = {});

private:
    void init() override;
    void addDiamondBadge();
    void christmasDayActivity();
    void addThanksgivingBadge();
    void setChristmasTimer(int seconds);
    void queueTip(ExpActivity activity);

    ExpSeason season_;
    Ref<Node> header_;
    Ref<Node> diamond_;
    Ref<Label> timer_;
    Ref<Node> christmasActTip_;
};

}
