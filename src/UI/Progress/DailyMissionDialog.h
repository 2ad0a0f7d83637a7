#pragma once

#include "UI/Dialog/LoadingDialog.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// How a mission's card and its reward box look.
enum class MissionCard { Locked = 1, Playing = 2, Finished = 3, Collected = 4 };

/// What the dialog gives each of its three cards: the current one also carries the mission's numbers.
struct MissionCardData {
    int index = 1;
    MissionCard status = MissionCard::Locked;
    int type = 0;
    int targetN = 0;
    Coins targetX = 0;
    int progressN = 0;
    Coins progressX = 0;
};

/// One mission's card, a part of the dialog's layout.
class DailyMissionNode {
public:
    DailyMissionNode(Ref<Node> card, int index);

    void setTaskTitleIndex(int index);
    void updateData(const MissionCardData& card);

private:
    Ref<Node> card_;
};

/// The reward box under a card, with the mission's progress and the collect button.
class DailyMissionStatusNode {
public:
    DailyMissionStatusNode(LayoutNode& dialog, Ref<Node> box, int index);

    void changeState(MissionCard state);
    void updateData(const MissionCardData& card);

private:
    void drawLook(MissionCard state);

    Ref<Node> box_;
    int index_;
    std::optional<MissionCard> state_;
};

/// The day's three missions with their rewards and clock, and below them the week's points and chest.
class DailyMissionDialog final : public LayoutNode, public LoadingMask {
public:
    explicit DailyMissionDialog(Callback<> onClose = {});

    /// Stays away while the mission has no end time.
    void show();
    void updateData();
    void tick();
    void hide() override;
    /// Puts the overlay up until the reply, a lost connection or the time-out takes it down.
    void awaitReply();

private:
    void loadControls() override;
    void startIdleAnimations();
    void drawWeek(int points);
    void drawCards();

    std::vector<DailyMissionNode> cards_;
    std::vector<DailyMissionStatusNode> boxes_;
    Ref<Node> glow_;
};

/// The rules page.
class DailyMissionInfo final : public LayoutNode {
public:
    DailyMissionInfo();

    void show();

private:
    void loadControls() override;
};

}
