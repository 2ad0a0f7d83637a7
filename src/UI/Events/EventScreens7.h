#pragma once

#include "Controllers/Events/EventIconControl.h"
#include "UI/Events/BuyBadgePulse.h"
#include "UI/common/LayoutNode.h"

namespace casino {

class EventControl7;

/// Invites the player to the store on the event's three days; a player who has paid already sees the other panel.
class EventIntroduce7 final : public LayoutNode {
public:
    EventIntroduce7(EventControl7& control, Value record, Callback<> next = {});

    static bool canShow();
    /// The labels of the three days from `current_date` (yyyymmdd) on, as "Nov 30th".
    static List<std::string> dayLabels(std::int64_t currentDate);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void onExit() override;
    bool hasPaid() const;
    void addDayLabels();
    void refreshTime();
    void initEvents();
    void confirm();

    EventControl7& control_;
    Value record_;
    Ref<Node> panel_;
    BuyBadgePulse pulse_{
        [this] {
            return BuyBadgePulse::Badge{panel_->descendant("goto"), panel_->descendant("goto")->descendant("goto3")};
        },
        BuyBadgePulse::Shows::Always};
    bool closed_ = false;
};

/// Pays the pool that the event left, at the first login after it.
class EventClaim7 final : public LayoutNode {
public:
    EventClaim7(EventControl7& control, Value record, Callback<> next = {});

    static std::string poolText(std::optional<Coins> pool);

    void show();
    void hide() override;
    /// Open, and its pool not yet collected.
    bool awaitsCollect() const { return !confirmed_ && !isHiding; }

private:
    void loadControls() override;
    void onExit() override;
    void confirm();

    EventControl7& control_;
    Value record_;
    bool confirmed_ = false;
    bool paid_ = false;
};

/// The event's countdown in the lobby's holder; a tap opens the introduce dialog.
class EventLobbyIcon7 final : public LayoutNode, public SelfTouchToggle, public PressedFace {
public:
    EventLobbyIcon7(EventControl7& control, Value record);

    void show();
    void setSelfTouchEnable(bool on) override;
    void standReleased(bool released) override;
    void hide() override;
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void refreshTime();

    EventControl7& control_;
    bool pressed_ = false;
};

}
