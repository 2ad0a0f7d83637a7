#pragma once

#include "Controllers/Events/EventControlInterface.h"
#include "engine/Node.h"

namespace casino {

class EventClaim7;

/// A dated purchase promotion: while it runs it invites the player to the store on three named days, and at the first
/// login after it the pool that the server kept is claimed.
class EventControl7 : public Singleton<EventControl7, EventControlInterface> {
public:
    static constexpr int kId = 7;
    static constexpr int iconVesselId = 1;
    static constexpr std::string_view iconName = "EventIcon7";

    EventControl7() { id = kId; }

    /// Level 5 and the introduce dialog's art.
    bool legal() const override;

    void handleLogin(const Value& record) override;
    void handleEventStart(const Value& record) override;
    void handleEventStop(const Value& data) override;
    void onEnterLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override { themeCtl.reset(); }

    void showEventStart(const Value& record, Callback<> next = {});
    Ref<Node> showEventLobbyIcon();
    Ref<Node> getLobbyIcon();
    void removeLobbyIcon();
    /// The claim dialog has paid the pool and told the server.
    void markClaimed();

    Ref<ThemeControl> themeCtl;

private:
    /// The pool that the next claim pays; a login that comes before the claim shows queues no second one.
    std::optional<Coins> pendingPool_;
    Ref<EventClaim7> claim_;
    /// The session in which a claim was last collected.
    std::optional<int> claimedIn_;

    bool isShowingTime() const;
};

}
